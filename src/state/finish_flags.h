#pragma once

// The delivery level's finish (Finish).
// Cross-scene flags, read and written as flags::Finish.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct FinishFlags {
    // 1: the delivery level is finished. Written by the finish sensor, cleared by the level
    // set-up, the level controller, the load sensor and the leaving sequences.
    int Finish_level = 0;

    bool operator==(const FinishFlags&) const = default;
};

}  // namespace zv
