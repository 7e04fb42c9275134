// Cost of the physics in a loaded level around the real truck: the Kamaz template with a load of
// crates on its bed driving round a bend on rolling hills, 500 static props and 20 loose crates.
// BM_TruckLevelStep times one 1/120 s step as the engine takes it (bodies synced in and out,
// events dispatched to the wheel sensors); BM_TruckLevelFrame a whole 1/60 s frame (two steps,
// the truck's controller and every other update).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/app_setup.h"
#include "bench_level.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "vehicle/load_bed.h"
#include "vehicle/truck_controller.h"

namespace {

using nlohmann::json;
using namespace zv::bench_level;  // the level both physics benchmarks build

json box_object(const char* name, const glm::vec3& at, const glm::vec3& size, float yaw,
                float mass) {
    json components = json::array({{{"type", "Collider"}, {"size", {size.x, size.y, size.z}}}});
    if (mass > 0.0f) components.push_back({{"type", "Rigidbody"}, {"mass", mass}});
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0.0f, yaw, 0.0f}},
            {"components", components}};
}

json level_scene() {
    json objects = json::array({{{"name", "Ground"},
                                 {"components",
                                  {{{"type", "Collider"},
                                    {"shape", "heightfield"},
                                    {"rows", kGroundSamples},
                                    {"columns", kGroundSamples},
                                    {"cell_size", kGroundCell},
                                    {"heights", ground_heights()}}}}}});
    for (const Prop& p : scattered_props(500)) {
        objects.push_back(box_object("Prop", p.position, p.size, p.turn * 360.0f, 0.0f));
    }
    for (const glm::vec3& spot : crate_spots()) {
        objects.push_back(box_object("Crate", spot, glm::vec3(0.8f), 0.0f, 40.0f));
    }
    objects.push_back({{"name", "Kamaz"},
                       {"template", "Kamaz"},
                       {"position", {0.0f, ground_height(0, 0) + 1.1f, 0.0f}}});
    return {{"objects", objects}};
}

// The driver: full lock and the throttle holding 20 km/h, a circle of about 15 m round the
// middle of the map, clear of the props.
void hold_twenty(zv::Engine& engine) {
    auto* car = engine.scene().find("Kamaz")->get_component<zv::TruckController>();
    const float throttle = std::clamp((20.0f - car->speed) / 8.0f, 0.0f, 1.0f);
    engine.system<zv::InputModel>().scripted_drive = zv::DriveInput{throttle, 1.0f, 0.0f};
}

void drive_frame(zv::Engine& engine) {
    hold_twenty(engine);
    engine.frame();
}

// The level loaded, the load put on the bed, and the truck rolling round a bend at town speed.
std::unique_ptr<zv::Engine> driving_level() {
    zv::AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    auto engine = zv::make_engine(options);
    engine->scenes().add_scene("BenchLevel", level_scene());
    engine->scenes().load("BenchLevel");
    engine->run_frames(2);
    zv::Object* truck = engine->scene().find("Kamaz");
    auto* bed = truck->get_component_in_children<zv::LoadBed>();
    engine->templates().instantiate("Load_Crates", nullptr, bed->above(0.52f),
                                    bed->object().rotation());
    engine->run_frames(120);
    for (int i = 0; i < 600; ++i) drive_frame(*engine);
    return engine;
}

void BM_TruckLevelStep(benchmark::State& state) {
    auto engine = driving_level();
    int steps = 0;
    for (auto _ : state) {
        engine->physics().step_once();
        // Every half second the controller gets a frame, as it would between steps.
        if (++steps % 60 == 0) {
            state.PauseTiming();
            drive_frame(*engine);
            state.ResumeTiming();
        }
    }
    // That it was a truck on the move, not a parked one.
    state.counters["truck_kmh"] =
        engine->scene().find("Kamaz")->get_component<zv::TruckController>()->speed_kmh();
}
BENCHMARK(BM_TruckLevelStep)->Unit(benchmark::kMicrosecond);

void BM_TruckLevelFrame(benchmark::State& state) {
    auto engine = driving_level();
    for (auto _ : state) drive_frame(*engine);
    state.counters["truck_kmh"] =
        engine->scene().find("Kamaz")->get_component<zv::TruckController>()->speed_kmh();
}
BENCHMARK(BM_TruckLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
