/*
 * Builds the store keys whose names depend on a number or on scene data, and gives the start value
 * of a delivery level's lock. Each builder joins a fixed prefix to the number and wraps the text
 * in a PrefKey, which fixes the value's type. Nothing here touches the store: callers read or
 * write through the returned key.
 */
#include "state/key_catalogue.h"

#include <cassert>

namespace zv::key {

namespace {
// Levels come in blocks of seven; the second block was added later under its own key names.
constexpr int kLevelsPerBlock = 7;
// Five blocks of seven, the last one starting at level 29.
constexpr int kLevelCount = 35;
}  // namespace

// A negative number (only a damaged scene gives one) keeps its sign: it names a key no one else
// uses instead of stopping the game.
std::string numbered_name(std::string_view prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

PrefKey<int> delivery_level(int level) {
    assert(level >= 1 && level <= kLevelCount);
    // Level 8 gives "Level_s1" and level 14 gives "Level_s7"; level 15 goes back to the plain
    // form, "Level_15".
    if (level > kLevelsPerBlock && level <= 2 * kLevelsPerBlock)
        return PrefKey<int>(numbered_name("Level_s", level - kLevelsPerBlock));
    return PrefKey<int>(numbered_name("Level_", level));
}

int delivery_level_start_value(int level) {
    assert(level >= 1 && level <= kLevelCount);
    // Position within the block, counted from 0: level 8 gives 7 % 7 = 0 and is open, level 9
    // gives 1 and is locked.
    return (level - 1) % kLevelsPerBlock == 0 ? kUnlocked : kLocked;
}

PrefKey<int> season_open(int season) {
    // The text is always true, so it does not affect the check and only shows up in the failure
    // message.
    assert(season >= 2 && season <= 4 && "season 1 has no lock flag");
    return PrefKey<int>("Seson_" + std::to_string(season) + "_open");
}

// The name is used exactly as given, with no prefix or check.
PrefKey<int> lock_flag(std::string name) { return PrefKey<int>(std::move(name)); }

PrefKey<int> LevelDone(int build_index) {
    return PrefKey<int>(numbered_name("LevelDone", build_index));
}

PrefKey<int> LV_P(int level_id) { return PrefKey<int>(numbered_name("LV_P", level_id)); }
PrefKey<int> ParkingMesto(int level_id) {
    return PrefKey<int>(numbered_name("ParkingMesto", level_id));
}
PrefKey<float> PTime(int level_id) { return PrefKey<float>(numbered_name("PTime", level_id)); }
PrefKey<int> LevelParking(int number) {
    return PrefKey<int>(numbered_name("LevelParking", number));
}

PrefKey<int> uipos(int button_id) { return PrefKey<int>(numbered_name("uipos", button_id)); }
PrefKey<float> SizeUI(int button_id) { return PrefKey<float>(numbered_name("SizeUI", button_id)); }
PrefKey<float> hud_position(std::string name) { return PrefKey<float>(std::move(name)); }

PrefKey<int> KeyMain(int action) { return PrefKey<int>(numbered_name("KeyMain", action)); }
PrefKey<int> KeyAlt(int action) { return PrefKey<int>(numbered_name("KeyAlt", action)); }
PrefKey<int> KeyPad(int action) { return PrefKey<int>(numbered_name("KeyPad", action)); }

PrefKey<int> LEVEL(int number) { return PrefKey<int>(numbered_name("LEVEL", number)); }
PrefKey<int> LEVEL_PARKING_numbered(int number) {
    return PrefKey<int>(numbered_name("LEVEL_PARKING", number));
}

}  // namespace zv::key
