// Cost of one 1/120 s physics step in a loaded level: a height-field ground, 500 static props, 20
// loose boxes, the truck (a 10 t box) with a 1 t load on it, the truck either resting on its box or
// riding on four raycast wheels. Each iteration does what the engine does every step: step, drain
// the events, read back the moving bodies.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_level.h"
#include "physics/bullet_physics.h"

namespace {

using zv::BodyDesc;
using zv::BodyId;
using zv::ShapeDesc;
using namespace zv::bench_level;  // the level both physics benchmarks build

constexpr float kStep = 1.0f / 120.0f;

ShapeDesc box(glm::vec3 half, zv::ShapeUser user) {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.half_extents = half;
    s.user = user;
    return s;
}

struct Level {
    zv::BulletPhysics physics;
    std::vector<BodyId> loose;
    BodyId truck = zv::kNoBody;
    BodyId load = zv::kNoBody;
    zv::VehicleId vehicle = zv::kNoVehicle;

    explicit Level(bool on_wheels) {
        zv::ShapeUser user = 1;
        ShapeDesc ground;
        ground.kind = ShapeDesc::Kind::Heightfield;
        ground.user = user++;
        ground.rows = kGroundSamples;
        ground.columns = kGroundSamples;
        ground.cell_size = kGroundCell;
        ground.heights = ground_heights();
        BodyDesc ground_body;
        ground_body.shapes.push_back(ground);
        physics.add_body(ground_body);

        for (const Prop& p : scattered_props(500)) {
            BodyDesc prop;
            prop.shapes.push_back(box(0.5f * p.size, user++));
            prop.position = p.position;
            prop.rotation = glm::angleAxis(p.turn * glm::two_pi<float>(), glm::vec3(0, 1, 0));
            physics.add_body(prop);
        }

        for (const glm::vec3& spot : crate_spots()) {
            BodyDesc crate;
            crate.type = BodyDesc::Type::Dynamic;
            crate.mass = 40.0f;
            crate.shapes.push_back(box(glm::vec3(0.4f), user++));
            crate.position = spot;
            loose.push_back(physics.add_body(crate));
        }

        BodyDesc truck_body;
        truck_body.type = BodyDesc::Type::Dynamic;
        truck_body.mass = 10000.0f;
        truck_body.shapes.push_back(box({1.25f, 0.75f, 4.0f}, user++));
        truck_body.linear_damping = 0.005f;
        truck_body.position =
            glm::vec3(0.0f, ground_height(0, 0) + (on_wheels ? 1.4f : 0.8f), 0.0f);
        truck = physics.add_body(truck_body);
        if (on_wheels) {
            zv::VehicleDesc wheels;
            for (int i = 0; i < 4; ++i) {
                zv::WheelDesc w;
                w.connection = glm::vec3(i % 2 ? -1.05f : 1.05f, -0.3f, i < 2 ? 2.8f : -2.8f);
                w.radius = 0.55f;
                w.front = i < 2;
                wheels.wheels.push_back(w);
            }
            vehicle = physics.add_vehicle(truck, wheels);
            for (int w = 0; w < 4; ++w)
                physics.set_wheel_brake(vehicle, w, 20000.0f);  // parked on the hill
        }

        BodyDesc load_body;
        load_body.type = BodyDesc::Type::Dynamic;
        load_body.mass = 1000.0f;
        load_body.shapes.push_back(box({1.0f, 0.5f, 1.5f}, user++));
        load_body.position = truck_body.position + glm::vec3(0.0f, 1.3f, -1.5f);
        load = physics.add_body(load_body);

        for (int i = 0; i < 240; ++i) step();  // settle
        if (on_wheels) {
            for (int w = 0; w < 4; ++w) physics.set_wheel_brake(vehicle, w, 0.0f);
        }
    }

    // Holds about 25 km/h round a circle some 44 m across.
    void drive() {
        const float force = physics.vehicle_speed_kmh(vehicle) < 25.0f ? 12000.0f : 0.0f;
        for (int w : {2, 3}) physics.set_wheel_engine_force(vehicle, w, force);
    }

    void step() {
        physics.step(kStep);
        benchmark::DoNotOptimize(physics.drain_events());
        glm::vec3 p;
        glm::quat q;
        for (BodyId id : loose) physics.get_transform(id, p, q);
        physics.get_transform(truck, p, q);
        physics.get_transform(load, p, q);
        benchmark::DoNotOptimize(p);
    }
};

// After settling: the crates have gone to sleep, as they mostly are in play.
void BM_StepSettled(benchmark::State& state) {
    Level level(false);
    for (auto _ : state) level.step();
    state.SetLabel("per 1/120 s step");
}
BENCHMARK(BM_StepSettled)->Unit(benchmark::kMicrosecond);

// Worst case: every crate kept hopping and the truck sliding with its load, so nothing sleeps and
// contacts start and end all the time.
void BM_StepAllAwake(benchmark::State& state) {
    Level level(false);
    int n = 0;
    for (auto _ : state) {
        if (n % 30 == 0) {
            for (std::size_t i = 0; i < level.loose.size(); ++i) {
                level.physics.apply_central_impulse(
                    level.loose[i], glm::vec3(0.0f, 120.0f, (i % 2) ? 20.0f : -20.0f));
            }
        }
        const float side = (n / 240) % 2 ? -1.0f : 1.0f;
        level.physics.apply_force(level.truck, glm::vec3(0.0f, 0.0f, side * 90000.0f),
                                  glm::vec3(0.0f));
        ++n;
        level.step();
    }
    state.SetLabel("per 1/120 s step");
}
BENCHMARK(BM_StepAllAwake)->Unit(benchmark::kMicrosecond);

// The game's usual case: the truck on its wheels driving circles with its load, the crates at rest.
void BM_StepTruckDriving(benchmark::State& state) {
    Level level(true);
    for (int w : {0, 1}) level.physics.set_wheel_steering(level.vehicle, w, 0.25f);
    for (auto _ : state) {
        level.drive();
        level.step();
    }
    state.SetLabel("per 1/120 s step");
}
BENCHMARK(BM_StepTruckDriving)->Unit(benchmark::kMicrosecond);

// Everything at once: the truck driving and every crate hopping.
void BM_StepTruckDrivingAllAwake(benchmark::State& state) {
    Level level(true);
    for (int w : {0, 1}) level.physics.set_wheel_steering(level.vehicle, w, 0.25f);
    int n = 0;
    for (auto _ : state) {
        if (n++ % 30 == 0) {
            for (std::size_t i = 0; i < level.loose.size(); ++i) {
                level.physics.apply_central_impulse(
                    level.loose[i], glm::vec3(0.0f, 120.0f, (i % 2) ? 20.0f : -20.0f));
            }
        }
        level.drive();
        level.step();
    }
    state.SetLabel("per 1/120 s step");
}
BENCHMARK(BM_StepTruckDrivingAllAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
