/*
 * Checks what a level's set-up does on entry, from making the truck, camera and interface to
 * drawing the reward and applying stored options. The tests edit the level's JSON, register it
 * with add_level, enter it and read the outcome from scene objects, the cross-scene flags and the
 * engine's own state. JSON, preferences and mode flags have to be in place before entry, because
 * the set-up acts on them then. Stored preferences outlive an entry, so within a test an earlier
 * value stays in force until it is overwritten.
 */
#include "delivery/level_manager_zmk1.h"

#include <optional>
#include <set>
#include <string>

#include "delivery_test_fixture.h"
#include "engine/light.h"
#include "engine/scene_manager.h"
#include "platform/sky.h"
#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;
using LevelSetup = DeliveryLevelTest;

// Returns a reference into data, so assignments through it edit the level in place. It finds the
// set-up component by position, which is why tests append extra objects with push_back: one
// inserted at the front would shift the index.
json& setup_fields(json& data) { return data["objects"][0]["components"][0]; }

TEST_F(LevelSetup, ADeliveryLevelGetsTheTruckAtItsStartTheCameraAndTheInterface) {
    json data = level_data("Level_s1");
    data["objects"][1]["position"] = {3, 0, 7};
    data["objects"][1]["rotation"] = {0, 90, 0};
    add_level(kLevel, kLevelIndex, data);
    enter_level();

    Object* kamaz = find("Kamaz");
    ASSERT_NE(kamaz, nullptr);
    EXPECT_FLOAT_EQ(kamaz->position().x, 3.0f);
    EXPECT_FLOAT_EQ(kamaz->position().z, 7.0f);
    EXPECT_NEAR(to_euler_degrees(kamaz->rotation()).y, 90.0f, 1e-3f);
    Object* camera = find("MainCameraGame");
    ASSERT_NE(camera, nullptr);
    // The camera's place does not follow the truck's start: x 3 and z 7 above leave it at z -10.
    EXPECT_FLOAT_EQ(camera->position().y, 5.0f);
    EXPECT_FLOAT_EQ(camera->position().z, -10.0f);
    EXPECT_NE(find("CANVAS_GAME"), nullptr);

    EXPECT_EQ(flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic, "Level_s1");
    EXPECT_EQ(flags::LEVEL_MANAGER_ZMK1.NumberLevel, kLevelIndex);
    EXPECT_EQ(flags::GAME_PAUSE_zv.Game_mode, 1);
    EXPECT_TRUE(truck().control_enabled);
}

TEST_F(LevelSetup, ALevelEnteredWithoutAModeGetsNoTruckAndNoFinish) {
    flags::Menu_zv.DostavkaSeasonsMode = false;
    enter_level();
    EXPECT_EQ(find("Kamaz"), nullptr);
    EXPECT_FALSE(find("FinishPoint")->active_self());
    EXPECT_NE(find("CANVAS_GAME"), nullptr);
}

// Without a truck there is nothing to warn about when none was to be made; with the delivery mode
// set and the truck's template missing, every component that needs the truck says so.
TEST_F(LevelSetup, AMissingTruckIsReportedOnlyWhenTheModeMakesOne) {
    struct Case {
        bool delivery;
        const char* truck_template;
        bool reported;
    };
    for (const Case& c : {Case{false, "TestKamaz", false}, Case{true, "TestKamaz", false},
                          Case{true, "NoSuchTruck", true}}) {
        flags::Menu_zv.DostavkaSeasonsMode = c.delivery;
        json data = level_data();
        setup_fields(data)["Truck_Player"] = c.truck_template;
        add_level(kLevel, kLevelIndex, data);
        engine->log().clear_recent();
        enter_level();
        // 200 frames are more than the 150 between periodic checks, so at least one multiple of
        // 150 falls inside them wherever the frame count stood on entry.
        run_frames(200);
        bool said = false;
        // "NoSuchTruck" does not contain "Kamaz", so a message that merely echoed the template's
        // name would not count as a report.
        for (const std::string& line : engine->log().recent())
            if (line.find("Kamaz") != std::string::npos) said = true;
        EXPECT_EQ(said, c.reported) << c.delivery << " " << c.truck_template;
        // Stricter than the word search: a quiet case may log nothing at all. front() is evaluated
        // only when the expectation fails, and then there is a line to show.
        if (!c.reported) {
            EXPECT_TRUE(engine->log().recent().empty()) << engine->log().recent().front();
        }
    }
}

TEST_F(LevelSetup, TheRewardNeverReachesMaxMoneyAndIsDrawnAgainOnEveryLoad) {
    json data = level_data();
    setup_fields(data)["Min_money"] = 100;
    setup_fields(data)["Max_money"] = 104;
    add_level(kLevel, kLevelIndex, data);
    std::set<int> seen;
    // The upper bound is exclusive, so 100 to 103 are the four possible rewards. With even draws,
    // 60 entries miss one of them about once in eight million runs.
    for (int i = 0; i < 60; ++i) {
        enter_level();
        const int reward = flags::LEVEL_MANAGER_ZMK1.Money_Level_current;
        EXPECT_GE(reward, 100);
        EXPECT_LT(reward, 104);
        // The component and the cross-scene flag have to hold the same draw, not one each.
        EXPECT_EQ(level_setup().Money_Level, reward);
        seen.insert(reward);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LevelSetup, ARewardRangeThatWouldLowerTheCoinTotalIsRefusedWithAMessage) {
    json data = level_data();
    setup_fields(data)["Min_money"] = 300;
    setup_fields(data)["Max_money"] = 200;
    add_level(kLevel, kLevelIndex, data);
    // load() succeeds even for this level; the refusal shows in last_error() once a frame has run.
    ASSERT_TRUE(engine->scenes().load(kLevel));
    engine->frame();
    EXPECT_NE(engine->scenes().last_error().find("Max_money"), std::string::npos)
        << engine->scenes().last_error();
    EXPECT_EQ(find("Kamaz"), nullptr);
}

// The check runs on frames that are multiples of 150 since the app started. The level controller
// is held paused here so that only the set-up reacts to the flags.
TEST_F(LevelSetup, TheOutcomeCheckEvery150FramesTakesControlAwayAndALossWins) {
    struct Case {
        int game_over;
        int finished;
        bool control_after;
        int finish_after;
        int game_over_after;
    };
    // With both flags set the loss stands and Finish_level is cleared to 0, so a lost run cannot
    // also count as finished.
    const Case cases[] = {
        {1, 0, false, 0, 1},
        {0, 1, false, 1, 0},
        {1, 1, false, 0, 1},
        {0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        enter_level();
        // Starting on a multiple puts the next check exactly 150 frames away: from frame 300,
        // control is still on at 449 and goes at 450. The flags are set after this, so the check
        // on the starting frame does not see them.
        run_to_multiple_of(LEVEL_MANAGER_ZMK1::kOutcomeCheckPeriod);
        flags::GAME_PAUSE_zv.PAUSED_GAME = 1;
        flags::GAME_PAUSE_zv.game_over = c.game_over;
        flags::Finish.Finish_level = c.finished;
        run_frames(LEVEL_MANAGER_ZMK1::kOutcomeCheckPeriod - 1);
        EXPECT_TRUE(truck().control_enabled) << "no check before the 150th frame";
        run_frames(1);
        EXPECT_EQ(truck().control_enabled, c.control_after);
        EXPECT_EQ(flags::Finish.Finish_level, c.finish_after);
        EXPECT_EQ(flags::GAME_PAUSE_zv.game_over, c.game_over_after);
    }
}

TEST_F(LevelSetup, StoredSwitchesRemoveGrassAndLevelSoundOnlyWhereTheSceneHasThem) {
    struct Case {
        int grass;
        bool scene_manages_grass;
        float sound;
        bool grass_kept;
        bool sound_kept;
    };
    // In the third row grass is switched off, but the set-up has no Grass_level, so an object of
    // the same name stays.
    const Case cases[] = {
        {0, true, 1.0f, false, true},
        {1, true, 1.0f, true, true},
        {0, false, 1.0f, true, true},
        {1, true, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        json data = level_data();
        data["objects"].push_back({{"name", "Grass_Objects"}});
        if (c.scene_manages_grass) setup_fields(data)["Grass_level"] = "Grass_Objects";
        add_level(kLevel, kLevelIndex, data);
        engine->prefs().set_int("GRASS_ON_OFFS", c.grass);
        engine->prefs().set_float("AudioSoundVolume", c.sound);
        enter_level();
        EXPECT_EQ(find("Grass_Objects") != nullptr, c.grass_kept)
            << c.grass << " " << c.scene_manages_grass;
        // The set-up's reference to the grass it removed reads as unset, not as the gone object.
        if (c.scene_manages_grass) {
            EXPECT_EQ(level_setup().Grass_level.get() != nullptr, c.grass_kept) << c.grass;
        }
        EXPECT_EQ(find("Sounds_level") != nullptr, c.sound_kept) << c.sound;
        EXPECT_EQ(flags::Menu_zv.GRASS_ON_OFF, c.grass);
    }
}

TEST_F(LevelSetup, StoredLightingQualityAndFrameRateAreApplied) {
    json data = level_data();
    // Starts inactive, so finding it active later proves that the set-up switched it on.
    data["objects"].push_back({{"name", "Light_Reflect"}, {"active", false}});
    setup_fields(data)["LightSunReflect"] = "Light_Reflect";
    add_level(kLevel, kLevelIndex, data);
    PreferenceStore& prefs = engine->prefs();
    prefs.set_int("LIGHT_SUN_SHADWOSSS", 0);
    prefs.set_int("LIGHT_SUN_REFLECTTT", 1);
    prefs.set_int("QUALITYSET", 1);
    prefs.set_int("TARGET_FPS", 0);
    enter_level();
    EXPECT_EQ(find("Light_Sun")->get_component<Light>()->shadows, 0);
    EXPECT_TRUE(find("Light_Reflect")->active_self());
    EXPECT_EQ(engine->display().quality_level, 1);
    EXPECT_EQ(engine->display().target_fps, 30);

    prefs.set_int("LIGHT_SUN_REFLECTTT", 0);
    prefs.set_int("QUALITYSET", 42);  // a damaged save
    prefs.set_int("TARGET_FPS", 7);   // neither 30 nor 60: the rate stays
    enter_level();
    // find() also returns inactive objects, so null means the light was removed, not just switched
    // off.
    EXPECT_EQ(find("Light_Reflect"), nullptr);
    EXPECT_EQ(engine->display().quality_level, 5);
    // The flag keeps the raw 42 while the display gets 5, so the two may differ after a damaged
    // save.
    EXPECT_EQ(flags::Menu_zv.QUALITY, 42);
    // The 30 comes from the first entry, so this check depends on the two entries running in this
    // order.
    EXPECT_EQ(engine->display().target_fps, 30);
}

// The graphics page's camera-return step reaches the level camera the set-up makes; with none
// stored, or a damaged one, the camera keeps its template's 2 s.
TEST_F(LevelSetup, TheStoredCameraReturnStepReachesTheLevelCamera) {
    struct Case {
        std::optional<int> stored;
        float seconds;
    };
    // The case with nothing stored has to come first, since no later step erases the preference.
    for (const Case& c : {Case{std::nullopt, 2.0f}, Case{0, 1.0f}, Case{3, 6.0f}, Case{10, 9999.0f},
                          Case{42, 2.0f}}) {
        if (c.stored) engine->prefs().set_int("ResetTimeCamPos", *c.stored);
        enter_level();
        Object* camera = find("MainCameraGame");
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->get_component<TruckCamera>()->orbit_return_time, c.seconds)
            << (c.stored ? std::to_string(*c.stored) : "none");
    }
}

TEST_F(LevelSetup, AParkingLevelStartsTheTruckAtTheParkingPointInDaylight) {
    json data = level_data();
    data["objects"].push_back({{"name", "StartPossPlayerParking"}, {"position", {-20, 0, 40}}});
    data["objects"].push_back({{"name", "Sky"}, {"components", {{{"type", "Sky"}}}}});
    setup_fields(data)["skydome"] = "Sky";
    add_level("ParkingScene1", 9, data);
    flags::Menu_zv.DostavkaSeasonsMode = false;
    flags::ManagerParking.PARKING_MODE_GAME = true;
    std::set<int> hours;
    // Only the two ends of the range are checked, and both must turn up. With nine whole hours
    // drawn evenly, 80 entries miss 9 or 17 about once in 6000 runs.
    for (int i = 0; i < 80; ++i) {
        enter("ParkingScene1");
        EXPECT_FLOAT_EQ(find("Kamaz")->position().x, -20.0f);
        const float hour = level_setup().randomHourParking;
        EXPECT_EQ(find("Sky")->get_component<Sky>()->hour, hour);
        hours.insert(static_cast<int>(hour));
        EXPECT_EQ(hour, static_cast<float>(static_cast<int>(hour))) << "a whole hour";
    }
    // The set is sorted, so its first and last elements are the earliest and latest hours drawn.
    EXPECT_EQ(*hours.begin(), 9);
    EXPECT_EQ(*hours.rbegin(), 17);
}

}  // namespace
}  // namespace zv
