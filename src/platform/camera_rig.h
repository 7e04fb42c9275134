#pragma once

// What drives a level's game camera "MainCameraGame": the vehicle package's truck camera, or one of
// the game's camera rigs (the chase camera and the cab camera in src/cameras/). Whichever rig a
// scene carries, the driving HUD's camera button and the die zone reach it through this, and the
// truck's cab parts (CabView) follow whether it sits in the cab.

#include "engine/component.h"

namespace zv {

class Scene;

class CameraRig : public Component {
  public:
    // The player's camera button: the next view of the rig's cycle.
    virtual void next_camera_view() = 0;
    // Whether the camera sits in the driver's cab now.
    virtual bool in_cab_view() const = 0;

    // The scene's rig: the first live one, else the first at all (a rig the die zone stopped);
    // nullptr when the scene has none.
    static CameraRig* of_scene(const Scene& scene);
};

}  // namespace zv
