#pragma once

// Water zones (WaterSpalshes): as DirtModeFlags, for water.
// Cross-scene flags, read and written as flags::WaterSpalshes.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct WaterSpalshesFlags {
    int WaterON = 0;
    int WaterON2 = 0;
    int WaterON3 = 0;
    int WaterON4 = 0;
    float PoswatY = 0.0f;  // height of the last water zone entered

    bool operator==(const WaterSpalshesFlags&) const = default;
};

}  // namespace zv
