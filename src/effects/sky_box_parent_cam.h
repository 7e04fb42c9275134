#pragma once

// Keeps the sky dome centred on the game camera: when the scene starts it finds "MainCameraGame"
// (created by the level set-up), and after every frame's updates it moves to the camera's
// position, leaving its own rotation alone. Without the camera it stays where it is.

#include "engine/component.h"

namespace zv {

class SkyBox_parent_cam : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Cam;  // the game camera; a camera set in the scene is kept when none is found

    void start() override;
    void late_update() override;
};

}  // namespace zv
