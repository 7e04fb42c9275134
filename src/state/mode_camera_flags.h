#pragma once

// The cab and multi-view camera (MODE_CAMERA).
// Cross-scene flags, read and written as flags::MODE_CAMERA.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct MODE_CAMERAFlags {
    int CAMERA_MODE1 = 0;  // tap count of the camera button, 0 to 11
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    float pos_z = 0.0f;
    float rot_y = 0.0f;

    bool operator==(const MODE_CAMERAFlags&) const = default;
};

}  // namespace zv
