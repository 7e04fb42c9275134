// A delivery level headless, logic and physics together, with the autopilot driving: the cost of
// one frame (target at most 0.5 ms on one core) and of loading the level (at most 100 ms).

#include <benchmark/benchmark.h>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace {

using namespace zv;

std::unique_ptr<Engine> level_engine(const char* level) {
    reset_run_state();
    AppOptions options;
    options.headless = true;
    auto engine = make_engine(options);
    flags::Menu_zv.DostavkaSeasonsMode = true;
    engine->scenes().load(level);
    engine->run_frames(3);
    return engine;
}

void BM_LevelFrameWhileDriving(benchmark::State& state, const char* level) {
    auto engine = level_engine(level);
    if (engine->scenes().current_name() != level) {
        state.SkipWithError("level not in this build");
        return;
    }
    engine->system<Autopilot>().set_enabled(true);
    engine->run_frames(120);  // under way
    for (auto _ : state) engine->frame();
}
BENCHMARK_CAPTURE(BM_LevelFrameWhileDriving, Level_1, "Level_1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWhileDriving, Level_7, "Level_7")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWhileDriving, Level_14, "Level_14")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWhileDriving, Level_gora, "Level_gora")
    ->Unit(benchmark::kMicrosecond);
// A season-4 level (Level_7 has the largest scene file of all).
BENCHMARK_CAPTURE(BM_LevelFrameWhileDriving, Level_22, "Level_22")->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state, const char* level) {
    auto engine = level_engine("Menu");
    for (auto _ : state) {
        engine->scenes().load(level);
        engine->frame();  // the load happens at the end of this frame
        engine->frame();  // and its components start
    }
}
BENCHMARK_CAPTURE(BM_LevelLoad, Level_1, "Level_1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, Level_14, "Level_14")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, Level_22, "Level_22")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelLoad, FREE_MODE, "FREE_MODE")->Unit(benchmark::kMillisecond);

}  // namespace
