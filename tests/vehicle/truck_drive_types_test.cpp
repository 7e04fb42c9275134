// Which wheels the engine drives: the physics is wrapped so the test sees exactly what the truck
// asks of each wheel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "physics/bullet_physics.h"
#include "truck_fixture.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

// Bullet, remembering the last engine force and brake set on every wheel, and the strongest
// push each wheel was given since the last forget().
class RecordingPhysics final : public PhysicsBackend {
  public:
    // Keyed by wheel number alone; the vehicle id is not kept, so the records make sense for a
    // scene with one vehicle.
    std::map<int, float> engine_force;
    std::map<int, float> strongest_push;
    std::map<int, float> brake;

    // Leaves the last force and brake in place. A wheel with no entry afterwards reads as 0, since
    // indexing the map creates it with that value.
    void forget() { strongest_push.clear(); }

    // Calls that the tests don't measure go straight on to Bullet, so the truck drives as it would
    // without the recorder.
    BodyId add_body(const BodyDesc& d) override { return real_.add_body(d); }
    void remove_body(BodyId id) override { real_.remove_body(id); }
    bool has_body(BodyId id) const override { return real_.has_body(id); }
    void set_transform(BodyId id, const glm::vec3& p, const glm::quat& q) override {
        real_.set_transform(id, p, q);
    }
    void get_transform(BodyId id, glm::vec3& p, glm::quat& q) const override {
        real_.get_transform(id, p, q);
    }
    void get_render_transform(BodyId id, float a, glm::vec3& p, glm::quat& q) const override {
        real_.get_render_transform(id, a, p, q);
    }
    void set_linear_velocity(BodyId id, const glm::vec3& v) override {
        real_.set_linear_velocity(id, v);
    }
    glm::vec3 linear_velocity(BodyId id) const override { return real_.linear_velocity(id); }
    void set_angular_velocity(BodyId id, const glm::vec3& w) override {
        real_.set_angular_velocity(id, w);
    }
    glm::vec3 angular_velocity(BodyId id) const override { return real_.angular_velocity(id); }
    void apply_central_impulse(BodyId id, const glm::vec3& i) override {
        real_.apply_central_impulse(id, i);
    }
    void apply_force(BodyId id, const glm::vec3& f, const glm::vec3& r) override {
        real_.apply_force(id, f, r);
    }
    void set_mass(BodyId id, float m) override { real_.set_mass(id, m); }
    void set_enabled(BodyId id, bool e) override { real_.set_enabled(id, e); }
    void set_gravity(const glm::vec3& g) override { real_.set_gravity(g); }
    void step(float dt) override { real_.step(dt); }
    std::vector<ContactEvent> drain_events() override { return real_.drain_events(); }
    std::optional<RayHit> ray_cast(const glm::vec3& a, const glm::vec3& b) const override {
        return real_.ray_cast(a, b);
    }
    VehicleId add_vehicle(BodyId c, const VehicleDesc& d) override {
        return real_.add_vehicle(c, d);
    }
    void remove_vehicle(VehicleId id) override { real_.remove_vehicle(id); }
    bool has_vehicle(VehicleId id) const override { return real_.has_vehicle(id); }
    void set_wheel_engine_force(VehicleId id, int wheel, float n) override {
        engine_force[wheel] = n;
        // Keeps the largest size whatever the direction: 800, then -1200, then 0 leave 1200 here
        // and 0 in engine_force. A push that lasts for a single call is thus still seen.
        strongest_push[wheel] = std::max(strongest_push[wheel], std::abs(n));
        real_.set_wheel_engine_force(id, wheel, n);
    }
    void set_wheel_brake(VehicleId id, int wheel, float n) override {
        brake[wheel] = n;
        real_.set_wheel_brake(id, wheel, n);
    }
    void set_wheel_steering(VehicleId id, int wheel, float r) override {
        real_.set_wheel_steering(id, wheel, r);
    }
    void wheel_world_transform(VehicleId id, int wheel, glm::vec3& p, glm::quat& q) const override {
        real_.wheel_world_transform(id, wheel, p, q);
    }
    WheelState wheel_state(VehicleId id, int wheel) const override {
        return real_.wheel_state(id, wheel);
    }
    float vehicle_speed_kmh(VehicleId id) const override { return real_.vehicle_speed_kmh(id); }

  private:
    BulletPhysics real_;
};

class TruckDriveTypes : public TruckTest {
  protected:
    void SetUp() override {
        TruckTest::SetUp();
        // The engine from the base fixture is destroyed before a second one is built around the
        // recording physics.
        engine.reset();
        // The app's wiring, as make_engine does it, around the recording physics.
        EngineConfig config;
        config.asset_dir = ZORVANT_ASSET_DIR;
        auto physics = std::make_unique<RecordingPhysics>();
        // Taken before the move, which leaves physics empty. The engine is handed ownership, so
        // spy must not be used once that engine is gone.
        spy = physics.get();
        engine = std::make_unique<Engine>(config, nullptr, std::move(physics));
        register_game_types(*engine);
        engine->scenes().load_build_list();
    }

    RecordingPhysics* spy = nullptr;
};

struct DriveTypeCase {
    std::string name;
    int drive_type;
    // Indexed by the same wheel numbers 0 to 3 that the physics calls use.
    std::vector<bool> driven;  // front left, front right, rear left, rear right
};

void PrintTo(const DriveTypeCase& c, std::ostream* os) { *os << c.name; }

class EachDriveType : public TruckDriveTypes,
                      public ::testing::WithParamInterface<DriveTypeCase> {};

TEST_P(EachDriveType, PushesOnlyItsWheelsAndMovesTheTruck) {
    const DriveTypeCase& c = GetParam();
    load_scene(flat_ground());
    settle();
    // Set while driving, as the level's drive-mode button does.
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(0.5f);
    car().drive_type = c.drive_type;
    // One frame under the new drive type replaces the forces set under the old one; only then is
    // the record cleared. In the other order a wheel that is no longer driven could keep a push
    // from before the switch.
    engine->frame();
    spy->forget();
    run_seconds(3.0f);
    for (int w = 0; w < 4; ++w) {
        if (c.driven[w]) {
            EXPECT_GT(spy->strongest_push[w], 1000.0f) << "wheel " << w;
        } else {
            // Exactly zero over the whole three seconds, not just at the end, because
            // strongest_push keeps the largest push since forget().
            EXPECT_EQ(spy->strongest_push[w], 0.0f) << "wheel " << w;
        }
    }
    EXPECT_GT(car().speed, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Truck, EachDriveType,
    ::testing::Values(DriveTypeCase{"Front", 0, {true, true, false, false}},
                      DriveTypeCase{"Rear", 1, {false, false, true, true}},
                      DriveTypeCase{"All", 2, {true, true, true, true}},
                      // Nonsense from a damaged scene: the truck's own rear drive.
                      DriveTypeCase{"Unknown", 7, {false, false, true, true}}),
    [](const auto& p) { return p.param.name; });

TEST_F(TruckDriveTypes, BrakingTakesTheEngineOffEveryWheel) {
    load_scene(flat_ground());
    settle();
    // With all four wheels driven beforehand, every wheel has a force to lose; with front or rear
    // drive two of them would read 0 anyway.
    car().drive_type = CarController::kAllWheelDrive;
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(3.0f);
    // Both pedals: the brakes win, as on a real truck.
    input().queue_key("Space", true);
    run_seconds(0.5f);
    for (int w = 0; w < 4; ++w) {
        // Uses the last force set, not the strongest push, which would still hold the acceleration
        // from before the braking.
        EXPECT_EQ(spy->engine_force[w], 0.0f) << "wheel " << w;
        EXPECT_GT(spy->brake[w], 5000.0f) << "wheel " << w;
    }
}

}  // namespace
}  // namespace zv
