#pragma once

// How a camera sees: x to the right, y up, looking along its object's +Z, as the editors scene
// data comes from show it (so an object's right() is on the right of the screen). The view is the
// camera's rigid transform inverted (its scale ignored) with z turned to OpenGL's -Z.

#include "engine/math.h"

namespace zv {

class Camera;

struct CameraView {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    float aspect = 1.0f;
    float vertical_fov = 60.0f;  // degrees
};

// `far_limit` shortens the far clip (the draw distance).
CameraView camera_view(const Camera& camera, float aspect, float far_limit);

}  // namespace zv
