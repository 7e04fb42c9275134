#pragma once

// A zone that loses the level when the truck's first wheel, the object "Koleso1", enters it: it
// hides ShadowProjector, freezes the truck camera where it is (disables it) and sets game_over.
// Anything else entering (other wheels, the truck's body) is ignored. Needs a trigger Collider.
//
// Scene fields:
//   ShadowProjector   object, may be unset: hidden on a loss
// Found when the scene starts: the scene's TruckCamera (on "MainCameraGame").

#include "engine/component.h"

namespace zv {

class TruckCamera;

class Triger_die : public Component {
  public:
    ObjectHandle ShadowProjector;

    void start() override;
    void on_trigger_enter(Object& other) override;

    // The truck camera found when the scene started, while it lives.
    TruckCamera* truck_camera() const;

  private:
    ObjectHandle camera_object_;
};

}  // namespace zv
