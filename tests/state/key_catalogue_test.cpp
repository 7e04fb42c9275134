/*
 * Pins the exact names, start values and fallbacks of the preference keys. A saved setting is
 * found by its name, so a changed spelling would leave the old value unread. The expected names
 * are therefore written out as literals and not built from the catalogue. The last test passes
 * values through a store in memory to check the typed reads and writes.
 */
#include "state/key_catalogue.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(KeyCatalogue, BuiltKeysArePrefixAndPlainDecimal) {
    struct Case {
        // Owns its text, so it outlives the temporary key that each row builds.
        std::string built;
        const char* expected;
    };
    // Numbers are written without padding, and 0 is a valid one. For seasons the number goes in
    // the middle: 2 gives Seson_2_open.
    const Case cases[] = {
        {key::LV_P(12).name(), "LV_P12"},
        {key::LV_P(1).name(), "LV_P1"},
        {key::uipos(0).name(), "uipos0"},
        {key::uipos(17).name(), "uipos17"},
        {key::SizeUI(4).name(), "SizeUI4"},
        {key::ParkingMesto(30).name(), "ParkingMesto30"},
        {key::PTime(7).name(), "PTime7"},
        {key::LevelParking(21).name(), "LevelParking21"},
        {key::LEVEL(41).name(), "LEVEL41"},
        {key::LEVEL_PARKING_numbered(14).name(), "LEVEL_PARKING14"},
        {key::LEVEL_PARKING.name(), "LEVEL_PARKING"},
        {key::season_open(2).name(), "Seson_2_open"},
        {key::season_open(4).name(), "Seson_4_open"},
        {key::numbered_name("LV_P", 100), "LV_P100"},
        {key::KeyMain(0).name(), "KeyMain0"},
        {key::KeyAlt(11).name(), "KeyAlt11"},
        {key::KeyPad(9).name(), "KeyPad9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

// Levels come in blocks of seven. The second block counts from one again with an s, so level 8 is
// Level_s1 and level 14 is Level_s7, while level 15 goes back to its plain number. The first level
// of each block, 1, 8, 15, 22 and 29, starts unlocked.
TEST(KeyCatalogue, DeliveryLevelsUseTheSecondBlocksOwnNames) {
    struct Case {
        int level;
        const char* key;
        int start_value;
    };
    const Case cases[] = {
        {1, "Level_1", kUnlocked},   {2, "Level_2", kLocked},     {7, "Level_7", kLocked},
        {8, "Level_s1", kUnlocked},  {9, "Level_s2", kLocked},    {14, "Level_s7", kLocked},
        {15, "Level_15", kUnlocked}, {21, "Level_21", kLocked},   {22, "Level_22", kUnlocked},
        {28, "Level_28", kLocked},   {29, "Level_29", kUnlocked}, {35, "Level_35", kLocked},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key::delivery_level(c.level).name(), c.key) << c.level;
        EXPECT_EQ(key::delivery_level_start_value(c.level), c.start_value) << c.level;
    }
}

// Players' saves hold these spellings; a well-meant "fix" of one would lose that setting.
TEST(KeyCatalogue, OddSpellingsAreKeptAsSavesHaveThem) {
    EXPECT_EQ(key::LIGHT_SUN_SHADWOSSS.name(), "LIGHT_SUN_SHADWOSSS");
    EXPECT_EQ(key::LIGHT_SUN_REFLECTTT.name(), "LIGHT_SUN_REFLECTTT");
    EXPECT_EQ(key::Quality_graphicsss.name(), "Quality_graphicsss");
    EXPECT_EQ(key::Sounds_ONN_OFFF.name(), "Sounds_ONN_OFFF");
    EXPECT_EQ(key::EFEECTS_COLOR_CORRECTION.name(), "EFEECTS_COLOR_CORRECTION");
    EXPECT_EQ(key::EFEECTS_FAST_BLOOMS.name(), "EFEECTS_FAST_BLOOMS");
    EXPECT_EQ(key::Volumerradio.name(), "Volumerradio");
    EXPECT_EQ(key::Seson_2_open.name(), "Seson_2_open");
    // These two names are easily taken for one, but they are separate entries and must not be
    // merged.
    EXPECT_NE(key::Money_all.name(), key::Moneyall.name());
}

TEST(KeyCatalogue, TypedKeysReadTheirOwnTypeAndFallBackWhenAbsent) {
    MemoryPreferenceStore store;
    EXPECT_FLOAT_EQ(key::AudioSoundVolume.read(store, 1.0f), 1.0f);
    EXPECT_EQ(key::LV_P(3).read(store, kLocked), kLocked);

    // A stored 0.0 must be read back as 0.0. Treating zero as absent would return the fallback of
    // 1.0.
    key::AudioSoundVolume.write(store, 0.0f);
    key::LV_P(3).write(store, kUnlocked);
    EXPECT_FLOAT_EQ(key::AudioSoundVolume.read(store, 1.0f), 0.0f);
    EXPECT_EQ(key::LV_P(3).read(store, kLocked), kUnlocked);
    // The same key written through the raw store is the same entry.
    EXPECT_EQ(store.get_int("LV_P3", kLocked), kUnlocked);
}

}  // namespace
}  // namespace zv
