// A parking level headless: the parking scene "ParkingScene1" loaded with a level added to it (its
// interface, the truck, the level's scene; target at most 100 ms), and one frame of logic and
// physics while the autopilot parks (target at most 0.5 ms on one core).

#include <benchmark/benchmark.h>

#include <string>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "parking/manager_parking.h"
#include "state/cross_scene_flags.h"

namespace {

using namespace zv;

constexpr const char* kParkingScene = "ParkingScene1";

// What a level button hands over.
void choose(const std::string& level) {
    flags::ManagerParking.PARKING_MODE_GAME = true;
    flags::SELECT_LEVEL_PARKING2.name_level_parking = level;
}

std::unique_ptr<Engine> fresh_engine() {
    reset_run_state();
    AppOptions options;
    options.headless = true;
    return make_engine(options);
}

bool enter(Engine& engine, const std::string& level) {
    choose(level);
    engine.scenes().load(kParkingScene);
    engine.frame();  // the load happens at the end of this frame, the level with it
    engine.frame();  // and its components start
    return engine.scene().name() == kParkingScene && engine.scene().find("GAMEMANAGERPARKING");
}

// The first visit of a run: the scene files are read and parsed on the way.
void BM_ParkingLoadFirstVisit(benchmark::State& state, const char* level) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = fresh_engine();
        engine->scenes().load("Menu");
        engine->run_frames(2);
        state.ResumeTiming();
        if (!enter(*engine, level)) {
            state.SkipWithError("the parking level is not in this build");
            return;
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ParkingLoadFirstVisit, ParkingLevel_1, "ParkingLevel_1")
    ->Unit(benchmark::kMillisecond);
// The largest level scene of the thirty.
BENCHMARK_CAPTURE(BM_ParkingLoadFirstVisit, ParkingLevel_30, "ParkingLevel_30")
    ->Unit(benchmark::kMillisecond);

// Later visits and restarts: the parsed scene data is kept.
void BM_ParkingLoadAgain(benchmark::State& state, const char* level) {
    auto engine = fresh_engine();
    if (!enter(*engine, level)) {
        state.SkipWithError("the parking level is not in this build");
        return;
    }
    for (auto _ : state) enter(*engine, level);
}
BENCHMARK_CAPTURE(BM_ParkingLoadAgain, ParkingLevel_1, "ParkingLevel_1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParkingLoadAgain, ParkingLevel_30, "ParkingLevel_30")
    ->Unit(benchmark::kMillisecond);

// A frame while the run is on and the autopilot drives into the bay.
void BM_ParkingFrameWhileParking(benchmark::State& state, const char* level) {
    auto engine = fresh_engine();
    if (!enter(*engine, level)) {
        state.SkipWithError("the parking level is not in this build");
        return;
    }
    engine->run_frames(12);  // the parking controller has started
    Object* canvas = engine->scene().find("CANVAS_GAME");
    ManagerParking* controller = canvas ? canvas->get_component<ManagerParking>() : nullptr;
    if (!controller || !controller->started()) {
        state.SkipWithError("the parking controller did not start");
        return;
    }
    controller->CloseStartMenuParking();
    engine->run_frames(130);  // past "GO!"
    engine->system<Autopilot>().set_enabled(true);
    engine->run_frames(60);  // under way
    for (auto _ : state) {
        engine->frame();
        // A long measurement parks and starts over, so every frame measured is a driving one.
        if (flags::ManagerParking.FINISH_PARKING_MANAGER) {
            state.PauseTiming();
            enter(*engine, level);
            engine->run_frames(12);
            engine->scene()
                .find("CANVAS_GAME")
                ->get_component<ManagerParking>()
                ->CloseStartMenuParking();
            engine->run_frames(190);
            state.ResumeTiming();
        }
    }
}
BENCHMARK_CAPTURE(BM_ParkingFrameWhileParking, ParkingLevel_1, "ParkingLevel_1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParkingFrameWhileParking, ParkingLevel_30, "ParkingLevel_30")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
