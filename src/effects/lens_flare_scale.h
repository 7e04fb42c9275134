#pragma once

// Dims the object's lens flare with distance: brightness = size / sqrt(distance to the main
// camera), so the default 3 gives 3 at 1 unit, 1 at 9 units and 0.3 at 100 units.
//
// The main camera is the camera on an object tagged "MainCamera", else the game camera
// "MainCameraGame", else the first live camera that draws to the screen. Without any camera, or
// without a lens flare on the object, nothing changes.

#include "engine/component.h"

namespace zv {

class Camera;

class LensFlareScale : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float size = 3.0f;

    void update() override;

  private:
    Camera* main_camera();
    ObjectHandle camera_;  // the camera found last, looked up again once it is gone or inactive
};

}  // namespace zv
