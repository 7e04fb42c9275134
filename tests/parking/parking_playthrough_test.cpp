// Parking as a player meets it, from a fresh save: the menu, the parking panel, level 1, the start
// button and the countdown, the autopilot parking the real truck, the finish panel, and the menu
// again with the result stored; then every parking build index loads.

#include <gtest/gtest.h>

#include "app/app_setup.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "parking/game_manager_parking.h"
#include "parking/manager_parking.h"
#include "parking/select_level_parking2.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// Stands apart from ParkingTest on purpose of its content: no fake truck or fixture level is
// added, so the scenes come from the asset and generated directories.
class ParkingPlaythrough : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_cross_scene_flags();
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        options.generated_dir = ZORVANT_GENERATED_DIR;
        engine = make_engine(options);
    }
    void TearDown() override {
        engine.reset();
        reset_cross_scene_flags();
    }
    // Assumes 60 frames a second. Adding 0.5 before the cast rounds to nearest: 1.2 seconds
    // becomes 72.5 and runs 72 frames.
    void seconds(double s) { engine->run_frames(static_cast<int>(s * 60.0 + 0.5)); }
    Object* find(const std::string& name) const { return engine->scene().find(name, true); }
    // Goes through the UI's own click, so a button that can't be clicked fails the test, with the
    // reason from click in the message.
    void tap(const std::string& name) {
        Object* o = find(name);
        ASSERT_NE(o, nullptr) << name;
        std::string why;
        ASSERT_TRUE(engine->system<UiModel>().click(*o, &why)) << name << ": " << why;
    }
    // The scene changes at the end of the first frame and its components start in the second. The
    // name check catches a load that was accepted but didn't take effect.
    void load(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().load(scene));
        engine->run_frames(2);
        ASSERT_EQ(engine->scene().name(), scene) << engine->scenes().last_error();
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(ParkingPlaythrough, FromAFreshSaveTheMenuLeadsToLevelOneAndTheResultIsStored) {
    load("Menu");
    // The fallback of -1 tells a missing key from a stored 0, so this also proves that the menu
    // wrote the default.
    const int coins = engine->prefs().get_int("Money_all", -1);
    ASSERT_EQ(coins, 0) << "the first run's defaults";
    tap("ButtonStartGame");
    seconds(0.5);
    tap("ButtonModeParking");
    seconds(0.5);
    EXPECT_EQ(find("ParkingLevelButton_1")->get_component<UiImage>()->picture, 0) << "level 1 open";
    tap("ParkingLevelButton_1");
    // The level button loads its scene about a second after the tap, so the wait is a little
    // longer than that.
    seconds(1.2);
    ASSERT_EQ(engine->scene().name(), "ParkingScene1");
    seconds(0.2);
    auto* record = find("GAMEMANAGERPARKING")->get_component<GAME_MANAGER_PARKING>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CurrentLevelParkingID, 1);
    EXPECT_TRUE(UiModel::visible(*find("StartParkingPanel")));

    tap("ParkingStartButton");
    engine->system<Autopilot>().set_enabled(true);
    auto* controller = find("CANVAS_GAME")->get_component<ManagerParking>();
    // The limit is 3600 frames, one minute at 60 frames a second, and it includes the countdown.
    // The loop ends early once the finish flag is set.
    for (int frame = 0; frame < 60 * 60 && !flags::ManagerParking.FINISH_PARKING_MANAGER; ++frame)
        engine->frame();
    ASSERT_TRUE(flags::ManagerParking.FINISH_PARKING_MANAGER) << "the autopilot parked";
    // Copied now because the controller belongs to this scene, while the stored time is compared
    // after the menu has replaced it. The reward below is copied for the same reason.
    const float run_time = controller->TimeLVparking;
    // Every later expectation of first place, its reward and the gold picture depends on the run
    // being within this limit.
    EXPECT_LE(run_time, record->Time1_Mesto1);
    seconds(1.6);  // the panel, and the reward's count
    EXPECT_TRUE(UiModel::visible(*find("ParkingFinishPanel")));
    EXPECT_TRUE(UiModel::visible(*find("ParkingPosition1")));
    EXPECT_EQ(find("ParkingRewardValue")->get_component<UiLabel>()->text,
              std::to_string(record->Money_Nagrada1));
    const int reward = record->Money_Nagrada1;

    tap("ParkingMenuButton");
    seconds(1.2);
    ASSERT_EQ(engine->scene().name(), "Menu");
    EXPECT_FALSE(flags::ManagerParking.PARKING_MODE_GAME) << "the menu's load clears parking mode";
    // In the LV_P keys 0 means open, so finishing level 1 has unlocked level 2.
    EXPECT_EQ(engine->prefs().get_int("LV_P2", -1), 0);
    EXPECT_EQ(engine->prefs().get_int("ParkingMesto1", -1), 1);
    EXPECT_FLOAT_EQ(engine->prefs().get_float("PTime1", -1.0f), run_time);
    EXPECT_EQ(engine->prefs().get_int("Money_all", -1), coins + reward);
    tap("ButtonStartGame");
    seconds(0.5);
    tap("ButtonModeParking");
    seconds(0.5);
    EXPECT_EQ(find("ParkingLevelButton_1")->get_component<UiImage>()->picture, 2)
        << "the gold medal shows";
    Object* two = find("ParkingLevelButton_2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->get_component<SELECT_LEVEL_PARKING2>()->CLOSED, 0) << "level 2 opened";
    EXPECT_EQ(two->get_component<UiImage>()->picture, 0);
}

TEST_F(ParkingPlaythrough, EveryParkingBuildIndexLoads) {
    SceneManager& scenes = engine->scenes();
    int levels = 0;
    // Index 30 is the parking scene and 33 to 62 are the levels, numbered index minus 32: 33 is
    // ParkingLevel_1 and 62 is ParkingLevel_30.
    for (int index = 30; index <= 62; ++index) {
        const std::string name = scenes.name_at(index);
        if (index == 31 || index == 32) continue;  // free ride and the mountain
        ASSERT_FALSE(name.empty()) << "no scene at build index " << index;
        // Cleared before each load so that parking mode left by one scene can't affect how the
        // next one starts.
        flags::ManagerParking.PARKING_MODE_GAME = false;
        ASSERT_TRUE(scenes.load(index)) << index;
        engine->run_frames(2);
        EXPECT_EQ(scenes.last_error(), "") << index << " " << name;
        if (index >= 33) {
            EXPECT_EQ(name, "ParkingLevel_" + std::to_string(index - 32));
            EXPECT_NE(find("GAMEMANAGERPARKING"), nullptr) << name;
            ++levels;
        }
    }
    EXPECT_EQ(scenes.name_at(30), "ParkingScene1");
    // Guards the loop itself: 33 to 62 inclusive is 30 levels.
    EXPECT_EQ(levels, 30);
}

}  // namespace
}  // namespace zv
