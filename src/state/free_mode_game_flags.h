#pragma once

// Free ride (FreeModeGame).
// Cross-scene flags, read and written as flags::FreeModeGame.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct FreeModeGameFlags {
    bool FreeMode = false;  // set by free ride; nothing depends on it

    bool operator==(const FreeModeGameFlags&) const = default;
};

}  // namespace zv
