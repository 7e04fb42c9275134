#pragma once

// Dirt zones (DirtMode): 1 while wheel "Koleso1" … "Koleso4" is inside one.
// Cross-scene flags, read and written as flags::DirtMode.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct DirtModeFlags {
    int DirtON = 0;
    int DirtON2 = 0;
    int DirtON3 = 0;
    int DirtON4 = 0;

    bool operator==(const DirtModeFlags&) const = default;
};

}  // namespace zv
