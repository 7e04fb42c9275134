// What the level tells the player when a run ends: why it was lost, on the game-over panel, in
// either language; and on the finish panel the reward counting up to what is paid, the time the
// run took and the state the load arrived in.

#include "delivery/outcome_report.h"

#include "delivery/finish.h"
#include "delivery/game_pause_zv.h"
#include "delivery/potera_gruza.h"
#include "delivery/triger_die.h"
#include "delivery_test_fixture.h"
#include "engine/preference_store.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;

class OutcomeReportTest : public DeliveryLevelTest {
  public:
    void lose_the_load() { drop_the_load(8.0f); }
    void drive_into_the_river() { enter_zone("RiverZone"); }
    void drive_over_the_edge() { enter_zone("CliffZone"); }

  protected:
    // The level with two die zones, one in a river and one below a drop, as the level tool makes
    // them.
    void SetUp() override {
        DeliveryLevelTest::SetUp();
        json data = level_data();
        data["objects"].push_back(
            {{"name", "RiverZone"}, {"components", {{{"type", "Triger_die"}, {"Reason", 2}}}}});
        data["objects"].push_back(
            {{"name", "CliffZone"}, {"components", {{{"type", "Triger_die"}, {"Reason", 3}}}}});
        add_level(kLevel, kLevelIndex, data);
    }

    void enter_in(int language) {
        engine->prefs().set_int("Perevods", language);
        enter_level();
    }
    std::string text(const std::string& name) const {
        return find(name)->get_component<UiLabel>()->text;
    }
    void drop_the_load(float metres_behind) {
        find("Gruz")->set_position(Vec3(0.0f, 1.0f, -metres_behind));
        run_to_multiple_of(potera_gruza::kCheckPeriod);
    }
    void enter_zone(const std::string& zone) {
        find(zone)->get_component<Triger_die>()->on_trigger_enter(*find("Koleso1"));
    }
    // The finish point moved under the standing truck's finish box, and the next check.
    void finish() {
        find("FinishPoint")->set_position(Vec3(0.0f, 0.0f, 5.0f));
        run_to_multiple_of(Finish::kCheckPeriod);
        run_frames(1);
        ASSERT_TRUE(visible("FinishPanel"));
    }
};

TEST_F(OutcomeReportTest, EachWayOfLosingADeliveryRunSaysWhyInBothLanguages) {
    struct Way {
        const char* name;
        void (OutcomeReportTest::*lose)();
        const char* english;
        const char* russian;
    };
    const Way ways[] = {
        {"the load falls off", &OutcomeReportTest::lose_the_load, "The load fell off",
         "Груз упал с кузова"},
        {"a river", &OutcomeReportTest::drive_into_the_river, "The truck went into the water",
         "Грузовик съехал в воду"},
        {"a drop", &OutcomeReportTest::drive_over_the_edge, "The truck went over the edge",
         "Грузовик сорвался с обрыва"},
    };
    for (const Way& way : ways)
        for (int language : {0, 1}) {
            enter_in(language);
            ASSERT_FALSE(visible("GameOverReason")) << "nothing to tell while driving";
            (this->*way.lose)();
            run_frames(1);
            ASSERT_TRUE(visible("GameOverPanel")) << way.name;
            EXPECT_TRUE(visible("GameOverReason")) << way.name;
            EXPECT_EQ(text("GameOverReason"), language == 0 ? way.english : way.russian)
                << way.name << ", language " << language;
            EXPECT_EQ(text("GameOverTitle"), language == 0 ? "GAME OVER!" : "ИГРА ОКОНЧЕНА!");
        }
}

TEST_F(OutcomeReportTest, TheFirstCauseOfALossIsTheOneTold) {
    enter_in(0);
    drive_into_the_river();
    drop_the_load(8.0f);  // the truck sinks and the load floats away from it
    run_frames(1);
    EXPECT_EQ(text("GameOverReason"), "The truck went into the water");

    // A new run of the level starts with nothing to tell.
    enter_in(0);
    EXPECT_EQ(flags::GAME_PAUSE_zv.GameOverReason, 0);
    drop_the_load(8.0f);
    run_frames(1);
    EXPECT_EQ(text("GameOverReason"), "The load fell off");
}

// A loss nothing explains (a flag set by hand, a damaged value) shows the panel without a reason.
TEST_F(OutcomeReportTest, ALossWithoutAReasonShowsNoReasonLine) {
    for (int reason : {0, 99}) {
        enter_in(0);
        flags::GAME_PAUSE_zv.game_over = 1;
        flags::GAME_PAUSE_zv.GameOverReason = reason;
        run_frames(1);
        EXPECT_TRUE(visible("GameOverPanel"));
        EXPECT_FALSE(visible("GameOverReason")) << reason;
    }
}

TEST_F(OutcomeReportTest, TheFinishPanelCountsTheRewardUpToWhatIsPaidAndPaysItOnce) {
    enter_in(0);
    engine->prefs().set_int("Money_all", 1000);
    run_seconds(65.0);
    finish();
    EXPECT_EQ(text("FinishTimeValue"), "01:05");
    EXPECT_LT(find("CANVAS_GAME")->get_component<OutcomeReport>()->shown_reward(), kReward);

    // Counting: somewhere between nothing and the reward, and paying nothing yet.
    run_seconds(0.4);
    const std::string counting = text("FinishRewardValue");
    EXPECT_NE(counting, "$ 0");
    EXPECT_NE(counting, "$ 250");
    EXPECT_EQ(engine->prefs().get_int("Money_all", 0), 1000);

    run_seconds(1.2);
    EXPECT_EQ(text("FinishRewardValue"), "$ 250");
    run_seconds(3.0);
    EXPECT_EQ(text("FinishRewardValue"), "$ 250") << "the count ends where it ends";
    EXPECT_EQ(text("FinishReward"), "REWARD");
    EXPECT_EQ(text("FinishTime"), "TIME");
    EXPECT_EQ(text("FinishLoad"), "LOAD");

    auto& ui = engine->system<UiModel>();
    ASSERT_TRUE(ui.click(*find("FinishOkButton")));
    ui.click(*find("FinishOkButton"));
    run_seconds(4.2);
    EXPECT_EQ(scene_name(), "Menu");
    EXPECT_EQ(engine->prefs().get_int("Money_all", 0), 1000 + kReward);
}

TEST_F(OutcomeReportTest, TheRunsTimeLeavesThePausesOut) {
    enter_in(1);
    run_seconds(10.0);
    controller().PauseEscape();
    run_seconds(30.0);
    controller().PauseEscape();
    run_seconds(5.0);
    finish();
    EXPECT_EQ(text("FinishTimeValue"), "00:15");
    EXPECT_EQ(text("FinishTime"), "ВРЕМЯ");
}

// The truck stands at the origin and the load sits 2.24 m from it, with the sensor's limit at 5 m.
TEST_F(OutcomeReportTest, TheFinishPanelTellsTheStateTheLoadArrivedIn) {
    struct Case {
        float behind;  // m behind the truck the load has slid to
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {2.1f, "Intact", "Цел"},
        {3.5f, "Shifted", "Сместился"},
        {4.6f, "Nearly lost", "Почти упал"},
    };
    for (const Case& c : cases)
        for (int language : {0, 1}) {
            enter_in(language);
            find("Gruz")->set_position(Vec3(0.0f, 1.0f, -c.behind));
            finish();
            EXPECT_TRUE(visible("FinishLoadRow"));
            EXPECT_EQ(text("FinishLoadValue"), language == 0 ? c.english : c.russian) << c.behind;
        }
}

TEST_F(OutcomeReportTest, ALevelWithoutALoadHasNoLoadLine) {
    json data = level_data();
    data["objects"].erase(5);  // the load
    add_level(kLevel, kLevelIndex, data);
    enter_in(0);
    finish();
    EXPECT_FALSE(visible("FinishLoadRow"));
    EXPECT_TRUE(visible("FinishRewardValue"));
}

}  // namespace
}  // namespace zv
