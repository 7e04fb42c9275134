#pragma once

// The steering keys (Control_rul).
// Cross-scene flags, read and written as flags::Control_rul.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct Control_rulFlags {
    int Vlevo = 0;   // 1 while A is held
    int Vpravo = 0;  // 1 while D is held
    int Vlevo_ver = 0;
    int Vpravo_ver = 0;

    bool operator==(const Control_rulFlags&) const = default;
};

}  // namespace zv
