// The hint for a stuck truck: it comes after a few seconds of the engine pushing a truck that does
// not move, never for a truck that merely stands, and goes once the truck gets going or the run
// ends. The truck is the fixture's fake, with a settable speed and engine effort.

#include "delivery/stuck_hint.h"

#include "delivery/game_pause_zv.h"
#include "delivery_test_fixture.h"
#include "engine/ui_label.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

class StuckHintTest : public DeliveryLevelTest {
  protected:
    bool hint_shown() const { return visible("StuckHint"); }
    void hold(float effort, float speed_kmh, double seconds) {
        truck().drive_effort = effort;
        truck().speed = speed_kmh;
        run_seconds(seconds);
    }
};

TEST_F(StuckHintTest, ComesAfterPushingWithoutMovingAndNotForATruckThatMerelyStands) {
    struct Case {
        const char* what;
        float effort;
        float speed_kmh;
        double seconds;
        bool hint;
    };
    const Case cases[] = {
        {"against a tree, full throttle", 1.0f, 0.0f, 3.2, true},
        {"against a tree, not yet long", 1.0f, 0.0f, 2.6, false},
        {"crawling in a ditch", 0.6f, 1.5f, 3.2, true},
        {"waiting at a junction", 0.0f, 0.0f, 60.0, false},
        {"a light foot at a standstill", 0.1f, 0.0f, 10.0, false},
        {"driving on", 1.0f, 25.0f, 10.0, false},
    };
    for (const Case& c : cases) {
        enter_level();
        ASSERT_FALSE(hint_shown());
        hold(c.effort, c.speed_kmh, c.seconds);
        EXPECT_EQ(hint_shown(), c.hint) << c.what;
    }
}

TEST_F(StuckHintTest, GoesOnceTheTruckGetsGoingAndStaysWhileTheDriverThinks) {
    enter_level();
    hold(1.0f, 0.0f, 3.5);
    ASSERT_TRUE(hint_shown());
    hold(0.0f, 0.0f, 5.0);  // off the pedal, reading the hint
    EXPECT_TRUE(hint_shown());
    hold(1.0f, 4.0f, 0.2);  // reversing away from the tree
    EXPECT_FALSE(hint_shown());
    // Rocking on the pedal against the tree still adds up.
    for (int i = 0; i < 4; ++i) {
        hold(1.0f, 0.0f, 1.5);
        hold(0.0f, 0.0f, 0.5);
    }
    EXPECT_TRUE(hint_shown());
}

TEST_F(StuckHintTest, NoHintWhenTheTruckCannotBeDrivenOrTheRunIsOver) {
    enter_level();
    truck().control_enabled = false;
    hold(1.0f, 0.0f, 5.0);
    EXPECT_FALSE(hint_shown()) << "the truck is held (parking countdown, a finish)";

    enter_level();
    hold(1.0f, 0.0f, 3.5);
    ASSERT_TRUE(hint_shown());
    flags::GAME_PAUSE_zv.game_over = 1;
    run_frames(1);
    EXPECT_FALSE(find("StuckHint")->active_self());
}

TEST_F(StuckHintTest, APauseDoesNotCountAsPushing) {
    enter_level();
    hold(1.0f, 0.0f, 2.0);
    controller().PauseEscape();
    run_seconds(10.0);
    controller().PauseEscape();
    EXPECT_FALSE(find("StuckHint")->active_self());
    hold(1.0f, 0.0f, 1.2);
    EXPECT_TRUE(hint_shown());
}

TEST_F(StuckHintTest, SpeaksThePlayersLanguage) {
    engine->prefs().set_int("Perevods", 1);
    enter_level();
    EXPECT_EQ(find("StuckHintTitle")->get_component<UiLabel>()->text, "ЗАСТРЯЛИ?");
    EXPECT_EQ(find("StuckHintText")->get_component<UiLabel>()->text,
              "Сдайте назад, чтобы выбраться, или начните заново из меню паузы.");
}

}  // namespace
}  // namespace zv
