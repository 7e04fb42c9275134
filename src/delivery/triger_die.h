#pragma once

// A zone that loses the level when the truck's first wheel, the object "Koleso1", enters it: it
// hides ShadowProjector, freezes the game camera where it is (disables the truck camera, or the
// camera rig the level carries instead) and sets game_over. Anything else entering (other wheels,
// the truck's body) is ignored. Needs a trigger Collider.
//
// Scene fields:
//   ShadowProjector   object, may be unset: hidden on a loss
//   Reason            what the game-over panel tells: 2 the truck went into the water (deep
//                     lakes and rivers, and any zone that does not say), 3 it went over the edge
//                     (below drops, in pits and gorges, out of the world)
// Found when the scene starts: the scene's camera rig (on "MainCameraGame").

#include "engine/component.h"

namespace zv {

class CameraRig;

class Triger_die : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle ShadowProjector;
    int Reason = 2;

    void start() override;
    void on_trigger_enter(Object& other) override;

    // The camera rig found when the scene started, while it lives.
    CameraRig* camera() const;

  private:
    ObjectHandle camera_object_;
};

}  // namespace zv
