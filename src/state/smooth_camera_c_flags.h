#pragma once

// The chase camera (SmoothCameraC).
// Cross-scene flags, read and written as flags::SmoothCameraC.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct SmoothCameraCFlags {
    int CAMERA_MODE1 = 0;  // view number, copy of "CAMERA_MODE1"
    // Pivot offset and yaw of the current view.
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    float pos_z = 0.0f;
    float rot_y = 0.0f;
    bool StartTarget = false;

    bool operator==(const SmoothCameraCFlags&) const = default;
};

}  // namespace zv
