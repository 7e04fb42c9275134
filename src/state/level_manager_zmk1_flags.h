#pragma once

// The level set-up (LEVEL_MANAGER_ZMK1).
// Cross-scene flags, read and written as flags::LEVEL_MANAGER_ZMK1.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

#include <string>

namespace zv {

struct LEVEL_MANAGER_ZMK1Flags {
    // Store key of the level that completing the current level unlocks.
    std::string NameNextLevelOpenStatic;
    // The current level's reward in coins, drawn when the level scene starts.
    int Money_Level_current = 0;
    // Build index of the current level scene: 7, 14 and 21 open seasons 2, 3 and 4.
    int NumberLevel = 0;

    bool operator==(const LEVEL_MANAGER_ZMK1Flags&) const = default;
};

}  // namespace zv
