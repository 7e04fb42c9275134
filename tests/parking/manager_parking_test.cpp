// A parking run through the real parking scene and its interface, on a fixture level of our own:
// the start panel, the countdown, the timer and its penalties, places by time, game over, the
// finish panel and what leaving it stores.

#include "parking/manager_parking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/audio_source.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "parking/collider_enter_parking.h"
#include "parking_fixture.h"
#include "platform/ad_network.h"
#include "platform/sky.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;

// Scene names of the two fixture levels. SetUp registers a scene under each, and a level's record
// names the next level by such a name.
constexpr const char* kLevel4 = "FixtureParking_4";
constexpr const char* kLevel5 = "FixtureParking_5";

// Times and rewards are left at the record's defaults. The tests below see them as 30, 45 and 60 s
// for the places, 90 s for the end of the run, and 300, 200 and 100 coins.
LevelRecord level_4() {
    LevelRecord r;
    r.id = 4;
    r.next = kLevel5;
    return r;
}

// Every time and reward differs from level 4's, so numbers left over from the level before show
// up: 50 s is second place here but third there.
LevelRecord level_5() {
    LevelRecord r;
    r.id = 5;
    r.times[0] = 40.0f, r.times[1] = 55.0f, r.times[2] = 75.0f, r.times[3] = 110.0f;
    r.rewards[0] = 500, r.rewards[1] = 350, r.rewards[2] = 150;
    r.next = "FixtureParking_6";
    return r;
}

// Drives the real parking scene and its interface with a stand-still truck. The helpers set the
// clock, report fence touches and place the truck, so a test picks the outcome of a run without
// having to drive it.
class ParkingRun : public ParkingTest {
  protected:
    void SetUp() override {
        // The base class comes first, because the lines below use the engine it provides.
        ParkingTest::SetUp();
        // The rules do not need the real truck: the fake one stands where it is put.
        json fake = *engine->templates().find("FakeKamaz");
        // Registered under the real truck's name, so that a scene asking for "Kamaz" gets the fake
        // one. A test that needs the real truck registers it again before it opens a level.
        engine->templates().add("Kamaz", fake);
        // Leaving a level only has to end in a scene of this name, so an empty one will do.
        add_scene("Menu", json::parse(R"({"objects": []})"));
        add_scene(kLevel4, level_scene(level_4()));
        add_scene(kLevel5, level_scene(level_5()));
        // Starting from 1000 makes a payment easy to read: 1300 is one first-place reward, 1600
        // would be two.
        engine->prefs().set_int("Money_all", 1000);
        // No advert is available by default, so none comes between the scenes; the advert tests
        // switch this to ForcedLoaded.
        engine->find_system<AdNetwork>()->set_availability(AdNetwork::Availability::ForcedNone);
    }

    // What a level button hands over, then the parking scene until its controller has started.
    void open_level(const std::string& level) {
        // Both flags have to be set before the scene is entered, as the scene reads from them
        // which level to add.
        flags::ManagerParking.PARKING_MODE_GAME = true;
        flags::SELECT_LEVEL_PARKING2.name_level_parking = level;
        enter("ParkingScene1");
        run_seconds(0.15);
    }
    // Looks the controller up on each call. Loading the scene again builds a new one, so a
    // reference must not be kept across a restart or the next level.
    ManagerParking& controller() const {
        Object* canvas = find("CANVAS_GAME");
        EXPECT_NE(canvas, nullptr);
        return *canvas->get_component<ManagerParking>();
    }
    // Goes through the interface model, so a button that cannot be pressed fails the test and the
    // reason is printed. A missing object is reported too and is not passed on to the model.
    bool click(const std::string& name) {
        Object* o = find(name);
        EXPECT_NE(o, nullptr) << name;
        std::string why;
        bool done = o && engine->system<UiModel>().click(*o, &why);
        EXPECT_TRUE(done) << name << ": " << why;
        return done;
    }
    bool visible(const std::string& name) const {
        Object* o = find(name);
        // A misspelt name is a failure of its own; otherwise each EXPECT_FALSE(visible(...)) would
        // pass for an object that does not exist.
        EXPECT_NE(o, nullptr) << name;
        return o && UiModel::visible(*o);
    }
    std::string text(const std::string& name) const {
        return find(name)->get_component<UiLabel>()->text;
    }

    // The start button and the countdown to "GO!".
    void start_driving() {
        click("ParkingStartButton");
        // "GO!" still shows 1.8 s after the tap, with the truck held; at 2.0 s the run is on.
        run_seconds(2.0);
        // A failed ASSERT in a helper returns from the helper only; the calling test carries on.
        ASSERT_TRUE(flags::ManagerParking.StartParking_On);
    }
    // A fence piece touched, as the truck's counter hears it.
    void touch_fence(const std::string& piece) {
        auto* counter = find("Kamaz")->get_component<ColliderEnter_Parking>();
        ASSERT_NE(counter, nullptr);
        // The touch is handed straight to the truck's counter, with no physical contact. The two
        // frames after it let the touch take effect and also move the clock on by 2/60 s.
        counter->on_collision_enter(Collision{find(piece)});
        run_frames(2);
    }
    // Puts the truck into the bay and takes away its motion. The body's velocity and the fake
    // truck's own speed are separate values, so both are cleared, and three frames follow for the
    // finish to be noticed.
    void park_in_bay() {
        Object* kamaz = find("Kamaz");
        kamaz->set_position(Vec3(0.0f, 0.05f, kBayZ));
        engine->physics().body_of(*kamaz);
        kamaz->get_component<Rigidbody>()->set_velocity(Vec3(0.0f));
        truck().speed = 0.0f;
        run_frames(3);
    }
    // The fallback -99 is a value these tests do not expect the game to store, so reading it back
    // means that the key was not written at all, not even with 0.
    int stored_int(const std::string& key, int fallback = -99) {
        return engine->prefs().get_int(key, fallback);
    }
    float stored_float(const std::string& key) { return engine->prefs().get_float(key, -99.0f); }
};

// --- the start panel and the countdown -----------------------------------------------------------

TEST_F(ParkingRun, TheStartPanelShowsTheLevelsOwnTimesRewardsAndBestTime) {
    engine->prefs().set_float("PTime4", 67.9f);
    // The button's data and the record disagree: the record is the level's truth.
    flags::ManagerParking.CurNagradaZa1Mesto = 1;
    flags::ManagerParking.IDlevelParking = 9;
    // Opened after the flags were given wrong values on purpose: the level number 9 must turn into
    // 4 and the first reward of 1 into 300.
    open_level(kLevel4);
    EXPECT_TRUE(visible("StartParkingPanel"));
    EXPECT_FALSE(visible("Game_Hud")) << "no driving buttons before the start";
    EXPECT_EQ(text("ParkingPlace1Time"), "00:30");
    EXPECT_EQ(text("ParkingPlace2Time"), "00:45");
    EXPECT_EQ(text("ParkingPlace3Time"), "01:00");
    EXPECT_EQ(text("ParkingPlace1Reward"), "300");
    EXPECT_EQ(text("ParkingPlace2Reward"), "200");
    EXPECT_EQ(text("ParkingPlace3Reward"), "100");
    // The best time of 67.9 s reads 01:07: the fraction is cut off, not rounded up to 01:08.
    EXPECT_EQ(text("ParkingStartBestTime"), "01:07");
    EXPECT_EQ(flags::ManagerParking.IDlevelParking, 4);
    EXPECT_EQ(flags::ManagerParking.TimeParking_mesto2, 45.0f);
    EXPECT_FALSE(truck().control_enabled);
}

// No "PTime4" is stored in this test. A missing time must not read 00:00, which would look like an
// unbeatable result.
TEST_F(ParkingRun, ALevelWithNoBestTimeYetShowsNoneRatherThanZero) {
    open_level(kLevel4);
    EXPECT_EQ(text("ParkingStartBestTime"), "--:--");
    EXPECT_EQ(text("ParkingBestResultValue"), "--:--")
        << "the finish panel's best beside the run's time";
}

TEST_F(ParkingRun, TheCountdownRunsThreeTwoOneGoAndOnlyThenTheTruckDrivesAndTheTimerRuns) {
    open_level(kLevel4);
    click("ParkingStartButton");
    struct Step {
        double at;  // seconds after the tap
        const char* label;
        bool drives;
    };
    double now = 0.0;
    // An empty label means that the text is not checked at that moment, and a null one that the
    // countdown must be gone. The moments are counted from the tap, so the loop runs only the
    // difference to the previous one, for example 0.25 s from 0.15 to 0.4.
    for (Step s : {Step{0.15, "", false}, Step{0.4, "3", false}, Step{0.9, "2", false},
                   Step{1.4, "1", false}, Step{1.8, "GO!", false}, Step{2.0, nullptr, true}}) {
        run_seconds(s.at - now);
        now = s.at;
        // Control of the truck and the running of the level have to switch together; otherwise the
        // truck could move before the clock does, or the clock run while the truck is held.
        EXPECT_EQ(truck().control_enabled, s.drives) << "at " << s.at;
        EXPECT_EQ(flags::ManagerParking.StartParking_On, s.drives) << "at " << s.at;
        if (s.label && *s.label) {
            EXPECT_EQ(text("ParkingCountdown"), s.label) << "at " << s.at;
        }
        if (!s.label) {
            EXPECT_FALSE(visible("ParkingCountdown"));
        }
    }
    EXPECT_FALSE(visible("StartParkingPanel"));
    EXPECT_TRUE(visible("Game_Hud"));
    EXPECT_LT(controller().TimeLVparking, 0.3f) << "the timer starts at GO";
    run_seconds(5.0);
    // The start lies between 1.8 and 2.0 s after the tap, so the clock reads between 5.0 and 5.2 s
    // here, and the tolerance covers both ends.
    EXPECT_NEAR(controller().TimeLVparking, 5.2f, 0.25f);
}

// With the real truck: the throttle held from the start panel on moves it only after "GO!".
TEST_F(ParkingRun, TheCountdownHoldsTheRealTruckWhateverTheThrottle) {
    std::ifstream truck_file(std::string(ZORVANT_ASSET_DIR) + "/templates/Kamaz.json");
    // Must come before the level is opened, because the truck is made from the template registered
    // at that time.
    engine->templates().add("Kamaz", json::parse(truck_file));  // back to the game's own truck
    json level = level_scene(level_4());
    for (json& o : level["objects"])
        if (o["name"] == "Ground") o["components"][0]["friction"] = 0.8;
    // Replaces the scene that SetUp registered under this name with one whose ground has a
    // friction of 0.8.
    add_scene(kLevel4, level);
    open_level(kLevel4);
    Object* kamaz = find("Kamaz");
    ASSERT_NE(kamaz->get_component<CarController>(), nullptr);
    // Full throttle is held from here on and not released, so it is the countdown alone that keeps
    // the truck in place.
    engine->system<InputModel>().scripted_drive = DriveInput{1.0f, 0.0f, 0.0f};
    // A second on the start panel lets the truck settle on its wheels, so that settling is not
    // mistaken for driving when the position is compared.
    run_seconds(1.0);
    const Vec3 start = kamaz->position();
    click("ParkingStartButton");
    run_seconds(1.8);
    EXPECT_LT(glm::length(kamaz->position() - start), 0.05f) << "the truck moved before GO";
    EXPECT_LT(kamaz->get_component<CarController>()->speed_kmh(), 0.5f);
    // This ends 4.8 s after the tap, nearly 3 s into the run, long enough for the held throttle to
    // show in the speed.
    run_seconds(3.0);
    EXPECT_GT(kamaz->get_component<CarController>()->speed_kmh(), 3.0f) << "and drives after it";
}

TEST_F(ParkingRun, TheTimerCountsScaledSecondsAndStandsStillWhilePaused) {
    open_level(kLevel4);
    start_driving();
    const float before = controller().TimeLVparking;
    // Frames still run while the scale is 0. The clock must be exactly equal afterwards, so even a
    // tiny step per frame would be noticed.
    engine->time().time_scale = 0.0;
    run_seconds(3.0);
    EXPECT_EQ(controller().TimeLVparking, before);
    engine->time().time_scale = 1.0;
    run_seconds(1.0);
    EXPECT_NEAR(controller().TimeLVparking, before + 1.0f, 0.05f);
}

TEST_F(ParkingRun, EveryParkingPanelSpeaksThePlayersLanguage) {
    struct Case {
        int language;
        const char *title, *hint, *first, *next, *again, *game_over;
    };
    for (Case c : {Case{0, "PARKING MODE", "OBSTACLE CLOSED",
                        "Congratulations! You took 1st place!", "NEXT LEVEL", "AGAIN", "GAME OVER"},
                   Case{1, "РЕЖИМ ПАРКОВКИ", "ЗАДЕТО ПРЕПЯТСТВИЕ", "Поздравляю! Вы заняли 1 место!",
                        "СЛЕДУЮЩИЙ УРОВЕНЬ", "ЗАНОВО", "ИГРА ОКОНЧЕНА!"}}) {
        // Each case gets an engine of its own by calling SetUp and TearDown from the loop. The
        // framework also calls them once around the whole test, so both must bear being called
        // repeatedly.
        SetUp();
        // Set before the level is opened, since the panels take their language as the scene
        // starts.
        engine->prefs().set_int("Perevods", c.language);
        open_level(kLevel4);
        EXPECT_EQ(text("ParkingStartTitle"), c.title);
        EXPECT_EQ(text("ParkingObstacleHint"), c.hint);
        EXPECT_EQ(text("ParkingPosition1"), c.first);
        EXPECT_EQ(text("ParkingNextLabel"), c.next);
        EXPECT_EQ(text("ParkingNoPrizeAgainLabel"), c.again);
        EXPECT_EQ(text("ParkingGameOverTitle"), c.game_over);
        EXPECT_FALSE(text("ParkingStartTask").empty());
        TearDown();
    }
}

// --- the table of runs ---------------------------------------------------------------------------

struct RunCase {
    const char* what;
    float seconds;    // on the clock when the truck stands in the bay, before penalties
    int touches;      // fence touches during the run
    bool parks;       // the truck stops in the bay
    // Counted from 0, to match the message, the medal picture and the reward list; 3 is the
    // message for a finish without a prize.
    int place_shown;  // 0..3 place message shown on the finish panel; -1 none
    bool game_over;
    float stored_time;  // "PTime4" after leaving by the menu button (0 none)
    // Counted from 1 with 0 for no place, so a run shown as place 1 is stored as 2.
    int stored_place;   // "ParkingMesto4"
    int coins;          // added to "Money_all"
    // 0 is open and 1 is locked; each run starts with it locked.
    int next_lock;      // "LV_P5"
};

TEST_F(ParkingRun, RunsTurnIntoPlacesGameOversAndStoredResults) {
    // The limits are not all alike: exactly 30 s is still first and exactly 45 s still second, but
    // exactly 60 s gets no prize. A fence touch costs first place even when the time is good
    // enough: 20 s and a 3 s penalty make 23 s, under 30, and yet it is second.
    const RunCase runs[] = {
        {"a quick clean park", 20.0f, 0, true, 0, false, 20.0f, 1, 300, 0},
        {"exactly the first-place time", 30.0f, 0, true, 0, false, 30.0f, 1, 300, 0},
        {"a first-place time with a fence touched", 20.0f, 1, true, 1, false, 23.0f, 2, 200, 0},
        {"second place", 40.0f, 0, true, 1, false, 40.0f, 2, 200, 0},
        {"exactly the second-place time", 45.0f, 0, true, 1, false, 45.0f, 2, 200, 0},
        {"third place", 50.0f, 0, true, 2, false, 50.0f, 3, 100, 0},
        {"at the third-place time: no prize", 60.0f, 0, true, 3, false, 60.0f, 0, 0, 1},
        {"late, before the no-prize time", 80.0f, 0, true, 3, false, 80.0f, 0, 0, 1},
        {"two fence touches", 15.0f, 2, false, -1, true, 0.0f, 0, 0, 1},
        {"the no-prize time reached", 90.0f, 0, false, -1, true, 0.0f, 0, 0, 1},
    };
    for (const RunCase& r : runs) {
        SetUp();
        // The next level is locked and the stored result is zero beforehand, so that the checks at
        // the end can tell a result that was written from one left alone.
        engine->prefs().set_int("LV_P5", 1);
        engine->prefs().set_int("ParkingMesto4", 0);
        engine->prefs().set_float("PTime4", 0.0f);
        open_level(kLevel4);
        start_driving();
        // The clock as the drive leaves it, each touch's 3 s on top, then the truck stops in the bay.
        controller().TimeLVparking = r.seconds;
        // The second touch uses another fence piece. The clock was set before the touches, so each
        // penalty is added to the time in the table.
        for (int i = 0; i < r.touches; ++i) touch_fence(i == 0 ? "Fence1" : "Fence2");
        if (r.parks) park_in_bay();
        run_seconds(1.6);  // the game-over panel's second, the reward's count

        EXPECT_EQ(flags::ManagerParking.GAME_OVER_PARKING_MANAGER, r.game_over) << r.what;
        EXPECT_EQ(visible("ParkingGameOverPanel"), r.game_over) << r.what;
        EXPECT_EQ(visible("ParkingFinishPanel"), r.parks && !r.game_over) << r.what;
        for (int place = 0; place < 4; ++place)
            EXPECT_EQ(visible("ParkingPosition" + std::to_string(place + 1)),
                      place == r.place_shown)
                << r.what << ", message " << place;
        // Skipped for lost runs, which have no place message and no finish panel to look at.
        if (r.place_shown >= 0) {
            const int reward[] = {300, 200, 100, 0};
            EXPECT_EQ(text("ParkingRewardValue"), std::to_string(reward[r.place_shown])) << r.what;
            EXPECT_EQ(find("ParkingFinishMedal")->get_component<UiImage>()->picture, r.place_shown)
                << r.what;
            // The buttons depend on the place: first offers the next level and another try, second
            // and third offer the next level without that button, and a finish without a prize has
            // its own button for another try and no next level.
            EXPECT_EQ(visible("ParkingNextButton"), r.place_shown < 3) << r.what;
            EXPECT_EQ(visible("ParkingAgainButton"), r.place_shown == 0) << r.what;
            EXPECT_EQ(visible("ParkingNoPrizeAgainButton"), r.place_shown == 3) << r.what;
            EXPECT_TRUE(visible("ParkingMenuButton") || visible("ParkingNoPrizeMenuButton"))
                << r.what;
        }

        // Leave by the finish panel's menu button, or the game-over panel's.
        click(r.game_over
                  ? "ParkingGameOverMenuButton"
                  : (r.place_shown == 3 ? "ParkingNoPrizeMenuButton" : "ParkingMenuButton"));
        // Results are checked after the scene change, so they cover what leaving the level has
        // written to the preferences.
        run_seconds(1.0);
        EXPECT_EQ(engine->scene().name(), "Menu") << r.what;
        EXPECT_NEAR(stored_float("PTime4"), r.stored_time, 0.05f) << r.what;
        EXPECT_EQ(stored_int("ParkingMesto4"), r.stored_place) << r.what;
        EXPECT_EQ(stored_int("Money_all"), 1000 + r.coins) << r.what;
        EXPECT_EQ(stored_int("LV_P5"), r.next_lock) << r.what;
        TearDown();
    }
}

// The finish panel's reward counts up to the place's reward; leaving pays what the rules say,
// once, whatever the count showed.
TEST_F(ParkingRun, TheFinishPanelsRewardCountsUpToThePlacesReward) {
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    ASSERT_TRUE(visible("ParkingFinishPanel"));
    // Read only a few frames after the panel appeared, when the count has barely begun.
    const int early = std::stoi(text("ParkingRewardValue"));
    EXPECT_LT(early, 300);
    run_seconds(0.5);
    const int counting = std::stoi(text("ParkingRewardValue"));
    EXPECT_GT(counting, early);
    EXPECT_LT(counting, 300);
    // About 1.6 s after the finish the count is complete. The 2 s that follow show that it stops
    // at 300 and does not run past it.
    run_seconds(1.1);
    EXPECT_EQ(text("ParkingRewardValue"), "300");
    run_seconds(2.0);
    EXPECT_EQ(text("ParkingRewardValue"), "300");
    click("ParkingMenuButton");
    // The second tap comes while the first is still leading to the menu. Both are accepted by the
    // interface, but the reward may be paid once: 1000 + 300.
    click("ParkingMenuButton");
    run_seconds(1.0);
    EXPECT_EQ(stored_int("Money_all"), 1300);
}

// The game-over panel says why, under the level's own line about the unmet task. A second touch
// whose penalty carries the clock past the no-prize time ended the run by the fence.
TEST_F(ParkingRun, EachWayOfLosingAParkingRunSaysWhyInBothLanguages) {
    struct Way {
        const char* what;
        float seconds;
        int touches;
        const char* english;
        const char* russian;
    };
    // In the third way the first touch takes 85 s to 88, still below 90, and the second takes it
    // to 91. Both reasons then hold, and the fence must be the one shown.
    const Way ways[] = {
        {"two fence touches", 15.0f, 2, "Second fence touch", "Второе касание ограждения"},
        {"the no-prize time reached", 90.0f, 0, "Out of time", "Время вышло"},
        {"a second touch late in the run", 85.0f, 2, "Second fence touch",
         "Второе касание ограждения"},
    };
    for (const Way& way : ways)
        for (int language : {0, 1}) {
            SetUp();
            engine->prefs().set_int("Perevods", language);
            open_level(kLevel4);
            start_driving();
            // The reason must start out hidden, or the check after the game over would prove
            // nothing.
            EXPECT_FALSE(visible("ParkingGameOverReason"));
            controller().TimeLVparking = way.seconds;
            for (int i = 0; i < way.touches; ++i) touch_fence(i == 0 ? "Fence1" : "Fence2");
            // The panel comes 1 s after the run is lost, so 1.2 s is enough to see it.
            run_seconds(1.2);
            ASSERT_TRUE(visible("ParkingGameOverPanel")) << way.what;
            EXPECT_TRUE(visible("ParkingGameOverReason")) << way.what;
            EXPECT_EQ(text("ParkingGameOverReason"), language == 0 ? way.english : way.russian)
                << way.what << ", language " << language;
            // The general line is the same for each way of losing; only the reason line beneath it
            // differs.
            EXPECT_EQ(text("ParkingGameOverText"),
                      language == 0
                          ? "You have not met the conditions of the assignment! Try again!"
                          : "Вы не выполнили условия задания! Попробуй еще раз!");
            TearDown();
        }
}

// The table's times are set on the timer; this one comes about by the clock and the penalties.
TEST_F(ParkingRun, EachFenceTouchAddsThreeSecondsAndShowsTheHintWithItsCones) {
    open_level(kLevel4);
    start_driving();
    const float before = controller().TimeLVparking;
    touch_fence("Fence1");
    // The 2/60 s are the two frames that touch_fence runs, during which the clock goes on
    // counting.
    EXPECT_NEAR(controller().TimeLVparking, before + 3.0f + 2.0f / 60.0f, 0.01f);
    EXPECT_TRUE(visible("ParkingObstacleHint"));
    EXPECT_TRUE(visible("ParkingCone1"));
    EXPECT_FALSE(visible("ParkingCone2"));
    run_seconds(3.1);
    EXPECT_FALSE(visible("ParkingObstacleHint")) << "the hint shows for 3 s";
    EXPECT_FALSE(flags::ManagerParking.GAME_OVER_PARKING_MANAGER);
    // The first hint has already gone by now. Its disappearance must not clear the count of
    // touches, so this one is still the second.
    touch_fence("Fence2");
    EXPECT_TRUE(visible("ParkingCone2"));
    EXPECT_TRUE(flags::ManagerParking.GAME_OVER_PARKING_MANAGER) << "the second touch ends the run";
}

TEST_F(ParkingRun, TheSecondTouchEndsARunEvenWithTheTruckStandingInTheBay) {
    open_level(kLevel4);
    start_driving();
    // One touch does not end the run, so the truck can still finish, and the finish panel is up
    // before the second touch comes.
    touch_fence("Fence1");
    park_in_bay();
    ASSERT_TRUE(visible("ParkingFinishPanel"));
    touch_fence("Fence2");
    // The finish is withdrawn at once, so that the two outcomes do not hold together; the panels
    // change over after the 1 s delay.
    EXPECT_FALSE(flags::ManagerParking.FINISH_PARKING_MANAGER);
    EXPECT_TRUE(flags::ManagerParking.GAME_OVER_PARKING_MANAGER);
    run_seconds(1.1);
    EXPECT_TRUE(visible("ParkingGameOverPanel"));
    EXPECT_FALSE(visible("ParkingFinishPanel"));
    // The lost run also stops the truck itself, with the brake applied and the engine off.
    EXPECT_FLOAT_EQ(truck().brake_input, 0.8f);
    EXPECT_FALSE(truck().engine_running);
}

TEST_F(ParkingRun, TheMedalFollowsTheTimeAndTheWarningSoundsOnceAtTheThirdPlaceTime) {
    open_level(kLevel4);
    start_driving();
    ManagerParking& c = controller();
    auto medal = [&] { return find("ParkingMedal")->get_component<UiImage>()->picture; };
    auto* warning = find("ParkingTimeOff")->get_component<AudioSource>();
    struct Case {
        float t;
        int picture;
        bool red;
    };
    // The cases go up in time because the clock only ever moves forward in a run, and they sit on
    // both sides of each limit. Red begins with the third-place time, together with the picture
    // for no prize.
    for (Case k : {Case{10.0f, 0, false}, Case{29.9f, 0, false}, Case{31.0f, 1, false},
                   Case{46.0f, 2, false}, Case{60.0f, 3, true}, Case{70.0f, 3, true}}) {
        // The labels are refreshed on every 20th frame: set the clock just before one.
        while ((engine->time().frame + 1) % ManagerParking::kLabelPeriod != 0) engine->frame();
        // The next frame is the one that refreshes the labels, so the clock moves by just 1/60 s
        // before it is read: 29.9 becomes about 29.92 and stays in first place.
        c.TimeLVparking = k.t;
        engine->frame();
        EXPECT_EQ(medal(), k.picture) << k.t;
        EXPECT_EQ(find("ParkingTimerLabel")->get_component<UiLabel>()->color == Color(1, 0, 0, 1),
                  k.red)
            << k.t;
        if (k.t == 60.0f) {
            EXPECT_TRUE(warning->is_playing());
            // Stopped by hand, so that a sound still playing after the 70 s case could only be a
            // second start.
            warning->stop();
        }
    }
    EXPECT_FALSE(warning->is_playing()) << "the warning sounds once";
}

TEST_F(ParkingRun, TheLevelMusicGivesWayToTheFinishOrTheGameOverMusic) {
    auto playing = [&](const char* name) {
        return find(name)->get_component<AudioSource>()->is_playing();
    };
    open_level(kLevel4);
    EXPECT_TRUE(playing("ParkingMusic"));
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    EXPECT_FALSE(playing("ParkingMusic"));
    EXPECT_TRUE(playing("ParkingFinishMusic"));
    EXPECT_FALSE(playing("ParkingGameOverMusic"));

    // The level is opened afresh for the lost run, which replaces the scene and with it the finish
    // music of the first half.
    open_level(kLevel4);
    start_driving();
    touch_fence("Fence1");
    touch_fence("Fence2");
    EXPECT_TRUE(playing("ParkingMusic")) << "the game-over music comes with its panel, 1 s later";
    run_seconds(1.1);
    EXPECT_FALSE(playing("ParkingMusic"));
    EXPECT_TRUE(playing("ParkingGameOverMusic"));
    EXPECT_FALSE(playing("ParkingFinishMusic"));
}

// --- what leaving stores --------------------------------------------------------------------------

TEST_F(ParkingRun, ALaterWorseRunKeepsTheBestTimeAndPlaceButPaysTheStoredPlacesReward) {
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    click("ParkingMenuButton");
    run_seconds(1.0);
    ASSERT_EQ(stored_int("ParkingMesto4"), 1);
    ASSERT_EQ(stored_int("Money_all"), 1300);

    open_level(kLevel4);
    // The second run uses the same engine, so the best time of the first is read back from the
    // preferences.
    EXPECT_EQ(text("ParkingStartBestTime"), "00:20");
    start_driving();
    controller().TimeLVparking = 50.0f;  // third place
    park_in_bay();
    run_seconds(1.6);  // the reward's count
    EXPECT_EQ(text("ParkingRewardValue"), "100") << "the panel shows this run's place";
    click("ParkingMenuButton");
    run_seconds(1.0);
    // 50 s is slower than the stored 20 s and third is worse than first, so both records stay. The
    // payment goes by the stored first place: 1300 + 300 = 1600, although the panel showed 100.
    EXPECT_NEAR(stored_float("PTime4"), 20.0f, 1e-4f);
    EXPECT_EQ(stored_int("ParkingMesto4"), 1);
    EXPECT_EQ(stored_int("Money_all"), 1600) << "paid by the stored best place, not by this run";
}

TEST_F(ParkingRun, AFenceOnAFirstPlaceTimeStoresSecondPlaceOverAStoredFirst) {
    engine->prefs().set_int("ParkingMesto4", 1);
    engine->prefs().set_float("PTime4", 25.0f);
    open_level(kLevel4);
    start_driving();
    touch_fence("Fence1");
    // Set after the touch, so it replaces the 3 s penalty: the run ends at 24 s, faster than the
    // stored 25 s. The touch still counts against the place.
    controller().TimeLVparking = 24.0f;
    park_in_bay();
    click("ParkingMenuButton");
    run_seconds(1.0);
    // A faster run brings its own place along, even a worse one: second replaces the stored first,
    // and the payment is the second-place 200.
    EXPECT_EQ(stored_int("ParkingMesto4"), 2);
    EXPECT_NEAR(stored_float("PTime4"), 24.0f, 1e-4f);
    EXPECT_EQ(stored_int("Money_all"), 1200);
}

TEST_F(ParkingRun, ANoPrizeFinishAfterAStoredPlaceStillOpensTheNextLevelAndPays) {
    engine->prefs().set_int("ParkingMesto4", 3);
    engine->prefs().set_float("PTime4", 55.0f);
    open_level(kLevel4);
    start_driving();
    // 65 s lies past the third-place time of 60 but before the end of the run at 90, so the truck
    // finishes without a prize.
    controller().TimeLVparking = 65.0f;
    park_in_bay();
    EXPECT_EQ(text("ParkingRewardValue"), "0");
    click("ParkingNoPrizeMenuButton");
    run_seconds(1.0);
    EXPECT_NEAR(stored_float("PTime4"), 55.0f, 1e-4f) << "a slower time is not the best";
    EXPECT_EQ(stored_int("ParkingMesto4"), 3);
    // The key was not set in this test, so a 0 here was written on leaving. The stored third place
    // opens the level and pays its 100 coins, though this run earned neither.
    EXPECT_EQ(stored_int("LV_P5"), 0);
    EXPECT_EQ(stored_int("Money_all"), 1100);
}

TEST_F(ParkingRun, ARestartFromTheFinishPanelStoresNothingAndPlaysTheLevelAgain) {
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    const auto before = engine->prefs().entries();
    click("ParkingAgainButton");
    run_seconds(2.0);
    EXPECT_EQ(engine->scene().name(), "ParkingScene1");
    EXPECT_NE(find("GAMEMANAGERPARKING"), nullptr) << "the level is added again";
    EXPECT_TRUE(visible("StartParkingPanel"));
    EXPECT_FALSE(flags::ManagerParking.FINISH_PARKING_MANAGER);
    // Both results read the fallback, so the good run was dropped completely and not stored as
    // zeros.
    EXPECT_EQ(stored_int("ParkingMesto4"), -99);
    EXPECT_EQ(stored_float("PTime4"), -99.0f);
    EXPECT_EQ(stored_int("Money_all"), 1000);
    EXPECT_EQ(stored_int("ADS"), 1) << "a restart counts toward an advert";
    (void)before;
}

TEST_F(ParkingRun, TwoTapsOnTheMenuButtonRecordAndPayOnce) {
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    controller().FINISH_ExitToMenu();
    // Two direct calls and a tap, all before the menu has loaded: the controller itself must
    // remember that it is already leaving, whichever way the request arrives.
    controller().FINISH_ExitToMenu();
    click("ParkingMenuButton");
    run_seconds(1.0);
    EXPECT_EQ(stored_int("Money_all"), 1300);
}

TEST_F(ParkingRun, LeavingALostRunStoresNothing) {
    open_level(kLevel4);
    start_driving();
    touch_fence("Fence1");
    touch_fence("Fence2");
    run_seconds(1.1);
    click("ParkingGameOverMenuButton");
    run_seconds(1.0);
    EXPECT_EQ(engine->scene().name(), "Menu");
    // The keys must be absent and not merely 0, since a lost run may not create a record.
    EXPECT_EQ(stored_int("ParkingMesto4"), -99);
    EXPECT_EQ(stored_float("PTime4"), -99.0f);
    EXPECT_EQ(stored_int("Money_all"), 1000);
}

// --- the next level ------------------------------------------------------------------------------

TEST_F(ParkingRun, TheNextLevelRunsAndRecordsAsItselfSoTheChainOpensLevelAfterLevel) {
    // Both following levels are locked at first, so each 0 read later shows that a result has
    // opened one.
    engine->prefs().set_int("LV_P5", 1);
    engine->prefs().set_int("LV_P6", 1);
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    click("ParkingNextButton");
    // Going on takes longer than going to the menu. The extra 0.2 s afterwards gives the new
    // controller time to start before its values are read.
    run_seconds(2.8);
    ASSERT_EQ(engine->scene().name(), "ParkingScene1");
    run_seconds(0.2);
    EXPECT_EQ(flags::SELECT_LEVEL_PARKING2.name_level_parking, kLevel5);
    EXPECT_EQ(stored_int("LV_P5"), 0);
    // Level 4 is recorded and paid on the way to the next level, without a visit to the menu.
    EXPECT_EQ(stored_int("Money_all"), 1300);
    EXPECT_EQ(flags::ManagerParking.IDlevelParking, 5);
    EXPECT_EQ(flags::ManagerParking.TimeParking_mesto1, 40.0f);
    EXPECT_EQ(text("ParkingPlace1Time"), "00:40");
    EXPECT_EQ(text("ParkingPlace1Reward"), "500");

    start_driving();
    controller().TimeLVparking = 50.0f;  // second place on level 5 (third on level 4)
    park_in_bay();
    run_seconds(1.6);  // the reward's count
    EXPECT_EQ(text("ParkingRewardValue"), "350");
    click("ParkingMenuButton");
    run_seconds(1.0);
    EXPECT_EQ(stored_int("ParkingMesto5"), 2);
    EXPECT_EQ(stored_int("LV_P6"), 0) << "level 5's result opens level 6";
    // 1300 and level 5's second reward of 350. Had level 4's numbers still been in force, 50 s
    // would have been third and paid 100.
    EXPECT_EQ(stored_int("Money_all"), 1650);
    EXPECT_EQ(stored_int("ParkingMesto4"), 1) << "level 4's record is not touched again";
}

TEST_F(ParkingRun, TheNextLevelShowsALoadedInterstitialFirst) {
    engine->find_system<AdNetwork>()->set_availability(AdNetwork::Availability::ForcedLoaded);
    // Adverts are compared with the number shown so far, so the check does not depend on what was
    // counted before the test.
    const int shown = engine->find_system<AdNetwork>()->shown_count();
    open_level(kLevel4);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    click("ParkingNextButton");
    // The two waits bracket the moment: no advert at 0.4 s after the tap, one at 0.6 s.
    run_seconds(0.4);
    EXPECT_EQ(engine->find_system<AdNetwork>()->shown_count(), shown);
    run_seconds(0.2);
    EXPECT_EQ(engine->find_system<AdNetwork>()->shown_count(), shown + 1);
}

TEST_F(ParkingRun, ANextLevelThatIsNotInTheBuildTakesThePlayerToTheMenuWithTheResultStored) {
    // Registers level 5 again with a next level for which there is no scene; the rest of its
    // record is unchanged.
    add_scene(kLevel5, level_scene([] {
                  LevelRecord r = level_5();
                  r.next = "NoSuchLevel";
                  return r;
              }()));
    open_level(kLevel5);
    start_driving();
    controller().TimeLVparking = 20.0f;
    park_in_bay();
    click("ParkingNextButton");
    run_seconds(1.0);
    EXPECT_EQ(engine->scene().name(), "Menu");
    // The result is stored even though the next level cannot be opened, so the player does not
    // lose the run.
    EXPECT_EQ(stored_int("ParkingMesto5"), 1);
    const auto& log = engine->log().recent();
    // Exactly one line: none would hide the fault, and more would mean that the load is tried
    // again and again.
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("NoSuchLevel") != std::string::npos; }),
              1);
}

// --- restarts and adverts ------------------------------------------------------------------------

TEST_F(ParkingRun, EveryThirdRestartWithAdvertShowsAnInterstitialAndTheCountStartsAgain) {
    AdNetwork& ads = *engine->find_system<AdNetwork>();
    ads.set_availability(AdNetwork::Availability::ForcedLoaded);
    const int shown = ads.shown_count();
    open_level(kLevel4);
    // Four restarts are needed to see the count begin again. It goes 1, 2, 0, 1: the third restart
    // shows the advert and clears the count, and the fourth shows no further one.
    for (int restart = 1; restart <= 4; ++restart) {
        start_driving();
        touch_fence("Fence1");
        touch_fence("Fence2");
        run_seconds(1.1);
        click("ParkingGameOverAgainButton");
        run_seconds(1.8);
        ASSERT_EQ(engine->scene().name(), "ParkingScene1");
        // Gives the new controller time to start, as open_level does, so that the next pass can
        // press the start button.
        run_seconds(0.15);
        EXPECT_EQ(stored_int("ADS"), restart == 3 ? 0 : restart % 3) << "restart " << restart;
        EXPECT_EQ(ads.shown_count(), shown + (restart >= 3 ? 1 : 0)) << "restart " << restart;
        EXPECT_EQ(find("Fence1")->tag(), "Ograda") << "a reload brings the fences back";
    }
}

// --- faults in the data --------------------------------------------------------------------------

TEST_F(ParkingRun, ALevelWithoutItsRecordIsOneLogLineAndTheMenu) {
    json level = level_scene(level_4());
    auto& objects = level["objects"];
    // Takes the object that carries the level's record out of the scene and leaves everything else
    // as it was.
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const json& o) { return o["name"] == "GAMEMANAGERPARKING"; }),
                  objects.end());
    add_scene(kLevel4, level);
    open_level(kLevel4);
    run_seconds(1.0);
    EXPECT_EQ(engine->scene().name(), "Menu");
    const auto& log = engine->log().recent();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find("GAMEMANAGERPARKING") != std::string::npos;
                            }),
              1);
    // Nothing may be paid for a level that could not be started.
    EXPECT_EQ(stored_int("Money_all"), 1000);
}

TEST_F(ParkingRun, ALevelSceneThatIsNotInTheBuildIsOneLogLineAndTheMenu) {
    flags::ManagerParking.PARKING_MODE_GAME = true;
    flags::SELECT_LEVEL_PARKING2.name_level_parking = "NoSuchLevel";
    // The flags are set by hand and the scene is loaded directly, as there is no level of this
    // name to wait for.
    ASSERT_TRUE(engine->scenes().load("ParkingScene1"));
    run_seconds(0.5);
    EXPECT_EQ(engine->scene().name(), "Menu");
    // The mode has to be switched off on the way out, or the menu would be entered with a parking
    // run still marked as going on.
    EXPECT_FALSE(flags::ManagerParking.PARKING_MODE_GAME);
    const auto& log = engine->log().recent();
    EXPECT_EQ(std::count_if(
                  log.begin(), log.end(),
                  [](const std::string& l) { return l.find("NoSuchLevel") != std::string::npos; }),
              1);
}

// --- the parking scene's level set-up --------------------------------------------------------------

TEST_F(ParkingRun, TheLevelsSkyGetsADaylightHourAndTheTruckStartsAtTheLevelsStartPoint) {
    json level = level_scene(level_4());
    // Gives the level's sun a sky set to 2 at night, an hour outside the allowed range, so leaving
    // it unchanged fails the test.
    for (json& o : level["objects"])
        if (o["name"] == "Light_Sun") o["components"].push_back({{"type", "Sky"}, {"hour", 2}});
    add_scene(kLevel4, level);
    open_level(kLevel4);
    const float hour = find("Light_Sun")->get_component<Sky>()->hour;
    // A range is checked because the hour is not fixed; any time from 9 to 17 will do.
    EXPECT_GE(hour, 9.0f);
    EXPECT_LE(hour, 17.0f);
    EXPECT_NEAR(find("Kamaz")->position().x, kStartX, 0.05f);
}

}  // namespace
}  // namespace zv
