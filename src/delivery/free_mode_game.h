#pragma once

// Free ride: when the scene starts it sets FreeMode (nothing depends on it), enlarges the sky box
// to the open map and widens the clip range of the camera named "Camera" to match.
//
// Scene fields:
//   SkyBoxes     object: the sky box, scaled to 350
// Found when the scene starts: MainCamera, the Camera of the object named "Camera".

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class Camera;

class FreeModeGame : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr float kSkyBoxScale = 350.0f;
    static constexpr float kNearClip = 0.15f;
    static constexpr float kFarClip = 355.0f;  // just past the sky box

    ObjectHandle SkyBoxes;
    Ref<Camera> MainCamera;

    void start() override;
};

}  // namespace zv
