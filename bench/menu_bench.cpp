// How long the menu takes from the moment its load is asked for to the end of its first frame,
// headless: building its several hundred objects, every component's awake and start (the settings
// read and applied, the labels filled). The player waits this long every time a level ends, so it
// must stay well under a tenth of a second (target: 100 ms).
//
//   BM_MenuFirstVisit   a new run of the app: the scene file is read and parsed too
//   BM_MenuReturn       back from a level in the same run: the parsed scene is reused

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "menu/menu_types.h"
#include "parking/parking_types.h"
#include "platform/local_ad_network.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"

namespace {

std::unique_ptr<zv::Engine> make_engine() {
    zv::reset_cross_scene_flags();
    zv::EngineConfig config;
    config.asset_dir = ZORVANT_ASSET_DIR;
    config.generated_dir = ZORVANT_GENERATED_DIR;
    auto engine = std::make_unique<zv::Engine>(config, nullptr);
    engine->add_system(std::make_unique<zv::VehiclePackage>());
    engine->add_system<zv::AdNetwork>(std::make_unique<zv::LocalAdNetwork>(*engine));
    zv::register_menu_types(*engine);
    zv::register_parking_types(*engine);  // the parking panel's level buttons
    engine->scenes().load_build_list();
    // Past the first run, as every later visit is.
    engine->prefs().set_int("New_Game1", 1);
    return engine;
}

// Asks for the menu and runs frames until its components have had their first frame.
void load_menu(zv::Engine& engine) {
    engine.scenes().load("Menu");
    const int before = engine.scenes().loads_done();
    while (engine.scenes().loads_done() == before) engine.frame();
    engine.frame();
}

void BM_MenuFirstVisit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = make_engine();
        state.ResumeTiming();
        load_menu(*engine);
        benchmark::DoNotOptimize(engine->scene().objects().size());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MenuFirstVisit)->Unit(benchmark::kMillisecond);

void BM_MenuReturn(benchmark::State& state) {
    auto engine = make_engine();
    load_menu(*engine);
    for (auto _ : state) {
        load_menu(*engine);
        benchmark::DoNotOptimize(engine->scene().objects().size());
    }
}
BENCHMARK(BM_MenuReturn)->Unit(benchmark::kMillisecond);

}  // namespace
