#pragma once

// The truck's manager (PlayerCarManager).
// Cross-scene flags, read and written as flags::PlayerCarManager.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct PlayerCarManagerFlags {
    // The truck's speed in km/h as last published after a frame's updates.
    float CurrentPlayerSpeedStatic = 0.0f;

    bool operator==(const PlayerCarManagerFlags&) const = default;
};

}  // namespace zv
