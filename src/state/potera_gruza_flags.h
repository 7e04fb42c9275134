#pragma once

// The load sensor (potera_gruza).
// Cross-scene flags, read and written as flags::potera_gruza.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct potera_gruzaFlags {
    int seletc_gruz_random = 0;

    bool operator==(const potera_gruzaFlags&) const = default;
};

}  // namespace zv
