// The two save resets and the progress shortcuts, against the saved game's table: what each one
// changes, what it keeps, what it saves.

#include <gtest/gtest.h>

#include "engine/ui_model.h"
#include "menu/menu_types.h"
#include "menu/menu_zv.h"
#include "menu_run.h"
#include "saved_game_tables.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using Stored = std::variant<int, float>;

// The alternative held by the variant picks the setter, so the tables must write 1.0f for a float
// key and 1 for an int key: a variant comparison treats int 1 and float 1.0f as different values.
// Nothing is saved here; a caller that needs the values on disk calls save() afterwards.
void write(PreferenceStore& prefs, const tables::Values& values) {
    for (auto& [key, value] : values) {
        if (auto* i = std::get_if<int>(&value))
            prefs.set_int(key, *i);
        else
            prefs.set_float(key, std::get<float>(value));
    }
}

// Looks at the live entries, not the file, so it also sees writes that have not been saved. An
// absent key comes back as the int -999, a value no test here expects, so a missing key fails the
// comparison and prints recognisably.
Stored read(const PreferenceStore& prefs, const std::string& key) {
    auto it = prefs.entries().find(key);
    if (it == prefs.entries().end()) return Stored(-999);
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return Stored(*i);
    return Stored(std::get<float>(it->second));
}

// A career well under way: every key the resets may touch holds something other than its start.
tables::Values played_settings() {
    // Each value keeps the type its key has in the reset tables. MelkieObjMap is 0 because the
    // settings reset writes 1 there, while TARGET_FPS is 0 so that the full reset, which leaves it
    // out, can be told from the first run, which writes 1.
    return {{"uipos3", 1},
            {"SizeUI4", 2.0f},
            {"SizeUI7", 0.8f},
            {"ResetTimeCamPos", 7},
            {"TARGET_FPS", 0},
            {"ViewDistance", 5},
            {"ScreenResolution", 4},
            {"AudioMusicVolume", 0.0f},
            {"MusicMenuVolume", 0.2f},
            {"SoundAllVolume", 0.3f},
            {"CarEngineVolume", 0.4f},
            {"SOUND_ENGINE_TRUCK", 0},
            {"QUALITY_TextureSize", 3},
            {"V_SYNCS", 2},
            {"MelkieObjMap", 0},
            {"QUALITYSET", 5},
            {"QualityTextures", 2},
            {"Perevods", 1},
            {"LV_P5", 0},
            {"ParkingMesto3", 2},
            {"PTime2", 31.5f},
            {"ParkingSeason2", 0},
            {"LevelParking3", 0},
            {"MirrorBokovoeZerkalo", 1},
            {"GEARS_ONOFF", 1},
            {"startgdpr", 1},
            {"Show_menu_gdpr", 0}};
}

// What the settings reset keeps.
tables::Values played_progress() {
    // None of these keys is in the settings reset's table, so the same list serves as seed and as
    // expectation. The full reset does write most of them, but not the radio keys, ReShow, ADS or
    // Rus_Eng_translations.
    return {{"Money_all", 12500},
            {"Level_2", 0},
            {"Level_s3", 0},
            {"Level_20", 0},
            {"Level_33", 0},
            {"Seson_2_open", 0},
            {"Seson_3_open", 0},
            {"GDPR_SDK", 1},
            {"Controls", 2},
            {"CAMERA_MODE1", 5},
            {"GRASS_ON_OFFS", 1},
            {"LIGHT_SUN_SHADWOSSS", 0},
            {"LIGHT_SUN_REFLECTTT", 1},
            {"POSTEFFECTS_ON", 1},
            {"POST_EFFECTS_BLOOM_ON", 1},
            {"Quality_graphicsss", 1},
            {"Sounds_ONN_OFFF", 0},
            {"EFEECTS_COLOR_CORRECTION", 1},
            {"RadioStanciaALL", 2},
            {"Volumerradio", 0.3f},
            {"PLAY_RADIO", 1},
            {"ReShow", 2},
            {"ADS", 2},
            {"Rus_Eng_translations", 1}};
}

// Brings each test to the open delete question with a played save both in memory and on disk. The
// member order matters: run is built from save, so save has to be declared first.
class SaveResets : public ::testing::Test {
  protected:
    SaveResets() : run(save) {
        run.first_run_to_menu();
        // Written after the first run, whose defaults would otherwise replace these values.
        write(run.prefs(), played_settings());
        write(run.prefs(), played_progress());
        run.prefs().save();
        // The menu takes stored values over when it starts, so without this reload its flags would
        // still hold the first run's numbers.
        run.load("Menu");
        run.tap_through("ButtonOptions");
        run.tap_through("ButtonDeleteSaves");
        // Reading the count also clears it; this drops the clicks of the navigation above, so a
        // test counts just its own.
        run.clicks_heard();
    }
    SaveFolder save;
    MenuRun run;
};

// The reset is judged on two sides: the file must match the settings table and still hold the
// career, and the reloaded menu must have applied the new values.
TEST_F(SaveResets, TheSettingsResetRewritesSettingsAndParkingAndKeepsTheCareer) {
    ASSERT_TRUE(run.visible("DeleteQuestion"));
    ASSERT_TRUE(run.click("ButtonResetSettings"));
    EXPECT_EQ(run.clicks_heard(), 1);
    run.frames(2);
    ASSERT_EQ(run.scene(), "Menu");
    // What it saved, before the menu's reload.
    auto disk = save.on_disk();
    // at() throws on a missing key, so a row the reset failed to write fails the test instead of
    // being skipped.
    for (auto& [key, value] : tables::settings_reset()) EXPECT_EQ(disk.at(key), value) << key;
    for (auto& [key, value] : played_progress())
        EXPECT_EQ(disk.at(key), value) << key << " is kept";
    // It asks for consent again at the next start; until then the reloaded menu records none.
    EXPECT_EQ(run.menu().GDPR_GET, 0);

    // The menu started again with the reset settings.
    EXPECT_EQ(run.menu().View_Distance, 2);
    EXPECT_FLOAT_EQ(run.engine().display().lod_bias, 1.75f);
    EXPECT_EQ(run.engine().display().quality_level, 3);
    // Step 10 is the full native size. The played step 4 would have given 70 percent, 1344 by 756,
    // so this shows the reset value was applied and not merely stored.
    EXPECT_EQ(run.engine().display().resolution, (Resolution{1920, 1080}));
    EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 12500);
    // The English caption depends on Perevods going from the played 1 back to 0.
    EXPECT_EQ(run.text("ButtonStartGame"), "START GAME");
    EXPECT_TRUE(run.visible("MainPanel"));
}

// Unlike the settings reset, this one also clears money, levels and seasons. The keys it leaves
// alone are checked afterwards, because a rerun of the first-run defaults would give a similar
// store.
TEST_F(SaveResets, TheFullResetStartsTheCareerAgainWithoutRerunningTheFirstRun) {
    ASSERT_TRUE(run.click("ButtonDeleteYes"));
    EXPECT_EQ(run.clicks_heard(), 0) << "the full reset plays no click";
    run.frames(2);
    ASSERT_EQ(run.scene(), "Menu");
    auto disk = save.on_disk();
    for (auto& [key, value] : tables::full_reset()) EXPECT_EQ(disk.at(key), value) << key;
    // Keys it does not write.
    EXPECT_EQ(read(run.prefs(), "TARGET_FPS"), Stored(0))
        << "the first-run defaults did not run again";
    EXPECT_EQ(read(run.prefs(), "New_Game1"), Stored(1));
    for (const char* key :
         {"Rus_Eng_translations", "RadioStanciaALL", "Volumerradio", "PLAY_RADIO", "ReShow", "ADS"})
        EXPECT_EQ(disk.at(key), played_progress().at(key)) << key;

    EXPECT_EQ(flags::Menu_zv.MY_MONEY_ALL, 0);
    EXPECT_EQ(flags::Menu_zv.Seson_2_open_status, 1);
    EXPECT_EQ(run.menu().GDPR_GET, 0);
    EXPECT_FALSE(run.ads().last_consent);
    // This goes with closed seasons, stored as 1; once the seasons are opened, a menu start gives
    // 1500 instead.
    EXPECT_EQ(run.menu().MplusRW, 100);
}

// Compares the live entries, so even an unsaved write made by opening or leaving the question
// would show.
TEST_F(SaveResets, NoLeavesEverythingAsItWas) {
    run.tap_through("ButtonDeleteNo");
    EXPECT_TRUE(run.visible("optionsPanel"));
    for (auto& [key, value] : played_settings()) EXPECT_EQ(read(run.prefs(), key), value) << key;
}

// --- shortcuts ---

TEST(ProgressShortcuts, FiveThousandCoinsAreSavedAndShownWithinFortyFrames) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    run.menu().Open_S1();
    EXPECT_EQ(save.on_disk().at("Money_all"), Stored(5000));
    // The money label is not promised at once, so the test allows forty frames for it to catch up
    // with the store.
    run.frames(40);
    EXPECT_EQ(run.text("MainMoney"), "$ 5000");
}

TEST(ProgressShortcuts, OpenedSeasonsFollowAtTheNextMenuStart) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    run.menu().Open_S1234();
    // In these keys 0 means open and 1 closed. The shortcut saves the 0 immediately, while the
    // status flag keeps its 1 until a menu start reads the store again.
    EXPECT_EQ(save.on_disk().at("Seson_4_open"), Stored(0));
    EXPECT_EQ(flags::Menu_zv.Seson_4_open_status, 1) << "not before the menu starts again";
    run.load("Menu");
    EXPECT_EQ(flags::Menu_zv.Seson_4_open_status, 0);
    EXPECT_EQ(run.menu().MplusRW, 1500);
}

TEST(ProgressShortcuts, AllParkingLevelsOpenInMemoryOnlyUntilTheNextSave) {
    SaveFolder save;
    MenuRun run(save);
    run.first_run_to_menu();
    run.menu().OPEN_ALL_LEVELS_PARKING();
    for (int id = 1; id <= 30; ++id)
        EXPECT_EQ(run.prefs().get_int("LV_P" + std::to_string(id), -1), 0);
    // The first run saved 1 for level 30, and the file still has it although memory now says 0.
    EXPECT_EQ(save.on_disk().at("LV_P30"), Stored(1));
    run.menu().Open_S1();  // any later save makes them durable
    EXPECT_EQ(save.on_disk().at("LV_P30"), Stored(0));
}

// Calls mfdfs() on a bare component, with no menu scene, so only the values set here decide the
// result. Store keys and status flags are checked separately, since the two can end up different.
TEST(ProgressShortcuts, CoinThresholdsCreateMissingLevelKeysAndKeepPresentOnes) {
    // The flags are global and outlive an engine, so they are cleared both before and after the
    // test to keep its coins and levels out of its neighbours.
    reset_cross_scene_flags();
    Engine engine(EngineConfig{}, nullptr);
    register_menu_types(engine);
    auto* menu = engine.scene().create_object("Menu_zv")->add_component<Menu_zv>();
    // With all 35 statuses closed beforehand, any 0 found later was put there by mfdfs().
    for (int level = 1; level <= 35; ++level) flags::Menu_zv.Level_open_status(level) = 1;
    engine.prefs().set_int("Level_3", 1);
    flags::Menu_zv.MY_MONEY_ALL = 20000;
    const int saves = engine.prefs().save_count();
    menu->mfdfs();
    EXPECT_EQ(engine.prefs().get_int("Level_2", -1), 0) << "absent: becomes 0";
    EXPECT_EQ(engine.prefs().get_int("Level_3", -1), 1) << "present: kept";
    EXPECT_EQ(engine.prefs().get_int("Level_s2", -1), 0) << "exactly at its 20000";
    EXPECT_FALSE(engine.prefs().has_key("Level_s3")) << "27000 not reached";
    // Level 3 opens here although its key stayed 1: an existing key is not rewritten, but the flag
    // still follows the coins. Level 9 is the one stored as Level_s2, level 10 as Level_s3.
    for (int level : {2, 3, 4, 5, 6, 7, 9})
        EXPECT_EQ(flags::Menu_zv.Level_open_status(level), 0) << level;
    for (int level : {1, 8, 10, 16}) EXPECT_EQ(flags::Menu_zv.Level_open_status(level), 1) << level;
    EXPECT_EQ(engine.prefs().save_count(), saves) << "not saved";
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
