// Every delivery level and the mountain are finishable: the autopilot drives each from its start
// to the finish with the load still on board, in bounded time. And the harder levels are not
// trivial: a careless drive (full throttle, straight on) loses the load or ends in a die zone.

#include <gtest/gtest.h>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "delivery/finish.h"
#include "delivery/game_pause_zv.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

struct Outcome {
    bool finished = false;
    bool lost = false;
    double seconds = 0.0;
};

class LevelProof : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        engine = make_engine(options);
        ASSERT_TRUE(engine->scenes().can_load(GetParam()))
            << GetParam() << " is not in the build list or was not generated";
        // As the level's button does: a delivery run.
        flags::Menu_zv.DostavkaSeasonsMode = true;
        ASSERT_TRUE(engine->scenes().load(GetParam()));
        engine->run_frames(3);
        ASSERT_EQ(engine->scenes().last_error(), "");
        ASSERT_NE(engine->scene().find("Kamaz"), nullptr);
    }
    void TearDown() override { reset_run_state(); }

    // Runs until the level is finished or lost, or the time is up.
    Outcome run_for(double limit_seconds) {
        Outcome o;
        const int frames = static_cast<int>(limit_seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            engine->frame();
            if (flags::GAME_PAUSE_zv.game_over == 1) {
                o.lost = true;
                break;
            }
            if (flags::Finish.Finish_level == 1) {
                o.finished = true;
                break;
            }
        }
        o.seconds = engine->time().scene_time;
        return o;
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(LevelProof, TheAutopilotFinishesWithTheLoadOnBoard) {
    engine->system<Autopilot>().set_enabled(true);
    Outcome o = run_for(900.0);
    EXPECT_TRUE(o.finished) << GetParam() << ": not finished after " << o.seconds << " s"
                            << (o.lost ? " (lost)" : "") << ", truck at route point "
                            << engine->system<Autopilot>().route_index();
    EXPECT_FALSE(o.lost);
}

std::vector<std::string> all_levels() {
    std::vector<std::string> names;
    for (int i = 1; i <= 28; ++i) names.push_back("Level_" + std::to_string(i));
    names.push_back("Level_gora");
    return names;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProof, ::testing::ValuesIn(all_levels()));

// A careless driver: follows the road but keeps the throttle down through every bend. On the
// harder levels (seasons 3 and 4) that never delivers, and most of the time the load comes off or
// the truck ends in a die zone before it gets stuck somewhere off the road.
TEST(CarelessDrive, NeverDeliversOnTheHarderLevelsAndMostlyEndsInALoss) {
    int tried = 0, lost = 0;
    for (int i = 15; i <= 28; ++i) {
        const std::string level = "Level_" + std::to_string(i);
        SCOPED_TRACE(level);
        reset_run_state();
        AppOptions options;
        options.headless = true;
        auto engine = make_engine(options);
        ASSERT_TRUE(engine->scenes().can_load(level))
            << level << " is not in the build list or was not generated";
        flags::Menu_zv.DostavkaSeasonsMode = true;
        ASSERT_TRUE(engine->scenes().load(level));
        engine->run_frames(3);
        Autopilot& pilot = engine->system<Autopilot>();
        pilot.tuning().cruise_kmh = 90.0f;
        pilot.tuning().min_kmh = 90.0f;
        pilot.tuning().lateral_accel = 100.0f;
        pilot.tuning().decel = 100.0f;
        pilot.set_enabled(true);
        bool finished = false, gone = false;
        for (int f = 0; f < 240 * 60 && !finished && !gone; ++f) {
            engine->frame();
            gone = flags::GAME_PAUSE_zv.game_over == 1;
            finished = flags::Finish.Finish_level == 1 && !gone;
        }
        ++tried;
        if (gone) ++lost;
        EXPECT_FALSE(finished) << "a careless drive delivered the load";
    }
    reset_run_state();
    EXPECT_GT(2 * lost, tried) << lost << " of " << tried << " careless drives ended in a loss";
}

}  // namespace
}  // namespace zv
