// How long a generated level takes from the moment its load is asked for to the end of its first
// frame, headless, entered as the menu enters it: the ground's height field and meshes, the roads,
// the props from their templates, the truck and the interface, every component's awake and start
// and the physics world built. Target: 100 ms for the heaviest.
//
//   BM_LevelFirstVisit/<level>   a new run of the app: the scene file is read and parsed too; one
//                                benchmark per level of the build list
//   BM_HeaviestLevelRestart      a restart in the same run of the largest scene file: the parsed
//                                scene is reused

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace {

// The generated levels of the build list: delivery levels, free ride and the mountain.
std::vector<std::string> levels() {
    std::ifstream in(std::string(ZORVANT_ASSET_DIR) + "/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> names;
    const auto& scenes = list.at("scenes");
    for (std::size_t i = 1; i < scenes.size(); ++i)
        if (scenes[i].is_string() && (i <= 28 || i == 31 || i == 32))
            names.push_back(scenes[i].get<std::string>());
    return names;
}

std::uintmax_t scene_file_size(const std::string& level) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(
        std::filesystem::path(ZORVANT_GENERATED_DIR) / "scenes" / (level + ".json"), ec);
    return ec ? 0 : size;
}

std::string heaviest_level() {
    std::string best;
    for (const std::string& level : levels())
        if (best.empty() || scene_file_size(level) > scene_file_size(best)) best = level;
    return best;
}

std::unique_ptr<zv::Engine> make_engine() {
    zv::reset_cross_scene_flags();
    zv::AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    options.generated_dir = ZORVANT_GENERATED_DIR;
    auto engine = zv::make_engine(options);
    zv::flags::Menu_zv.DostavkaSeasonsMode = true;
    return engine;
}

void load_level(zv::Engine& engine, const std::string& name) {
    engine.scenes().load(name);
    const int before = engine.scenes().loads_done();
    while (engine.scenes().loads_done() == before) engine.frame();
    engine.frame();
}

void BM_LevelFirstVisit(benchmark::State& state, const std::string& level) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = make_engine();
        state.ResumeTiming();
        load_level(*engine, level);
        benchmark::DoNotOptimize(engine->scene().objects().size());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
[[maybe_unused]] const bool registered = [] {
    for (const std::string& level : levels())
        benchmark::RegisterBenchmark(("BM_LevelFirstVisit/" + level).c_str(), BM_LevelFirstVisit,
                                     level)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

void BM_HeaviestLevelRestart(benchmark::State& state) {
    const std::string level = heaviest_level();
    state.SetLabel(level);
    auto engine = make_engine();
    load_level(*engine, level);
    for (auto _ : state) {
        load_level(*engine, level);
        benchmark::DoNotOptimize(engine->scene().objects().size());
    }
}
BENCHMARK(BM_HeaviestLevelRestart)->Unit(benchmark::kMillisecond);

}  // namespace
