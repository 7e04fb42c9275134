// The truck on Bullet's raycast vehicle: a 10 t box on four wheels on a flat height field.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics/bullet_physics.h"
#include "physics_test_util.h"

namespace zv {
namespace {

using test::body_desc;
using test::box_shape;
using test::kStep;
using test::position_of;
using test::run;
using Type = BodyDesc::Type;

constexpr float kMass = 10000.0f;
constexpr float kGravity = 9.81f;
constexpr float kRadius = 0.55f;
constexpr float kRest = 0.5f;
constexpr float kConnectionY = -0.3f;  // below the chassis' centre of mass
constexpr float kStiffness = 250000.0f;
// Wheels: 0 front left, 1 front right, 2 rear left, 3 rear right (+X is the truck's left).
constexpr int kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3;

WheelDesc truck_wheel(int index) {
    WheelDesc w;
    const bool left = index % 2 == 0;
    const bool front = index < 2;
    w.connection = glm::vec3(left ? 1.05f : -1.05f, kConnectionY, front ? 2.8f : -2.8f);
    w.radius = kRadius;
    w.rest_length = kRest;
    w.stiffness = kStiffness;
    w.front = front;
    return w;
}

VehicleDesc truck_wheels() {
    VehicleDesc d;
    for (int i = 0; i < 4; ++i) d.wheels.push_back(truck_wheel(i));
    return d;
}

// A flat 32 x 600 m height field at y = 0 running along +Z, the truck near its start.
class Truck : public ::testing::Test {
  protected:
    void SetUp() override { build(wheels()); }
    virtual VehicleDesc wheels() const { return truck_wheels(); }

    void build(const VehicleDesc& wheels) {
        ShapeDesc ground;
        ground.kind = ShapeDesc::Kind::Heightfield;
        ground.user = 1;
        ground.columns = 17;
        ground.rows = 301;
        ground.cell_size = 2.0f;
        ground.heights.assign(17 * 301, 0.0f);
        physics.add_body(body_desc(Type::Static, {ground}, {0, 0, 290}));
        BodyDesc chassis_desc = body_desc(Type::Dynamic, {box_shape({1.25f, 0.6f, 4.0f}, 2)},
                                          {0, kRadius + kRest - kConnectionY, 0}, kMass);
        // Air drag of a truck at town speeds is about half a percent of its speed per second.
        chassis_desc.linear_damping = 0.005f;
        chassis = physics.add_body(chassis_desc);
        truck = physics.add_vehicle(chassis, wheels);
        ASSERT_NE(truck, kNoVehicle);
    }

    void settle() { run(physics, 240); }

    void set_engine(std::initializer_list<int> wheels, float newtons) {
        for (int i : wheels) physics.set_wheel_engine_force(truck, i, newtons);
    }

    // Steps until `done` or `limit` seconds; returns the time taken.
    float run_until(const std::function<bool()>& done, float limit) {
        int steps = 0;
        while (!done() && static_cast<float>(steps) * kStep < limit) {
            physics.step(kStep);
            physics.drain_events();
            ++steps;
        }
        return static_cast<float>(steps) * kStep;
    }

    glm::vec3 forward() const {
        glm::vec3 p;
        glm::quat q;
        physics.get_transform(chassis, p, q);
        return q * glm::vec3(0, 0, 1);
    }

    std::vector<std::string> warnings;
    BulletPhysics physics{[this](std::string_view line) { warnings.emplace_back(line); }};
    BodyId chassis = kNoBody;
    VehicleId truck = kNoVehicle;
};

TEST_F(Truck, SettlesAtItsRideHeightWithoutBottomingOrBouncing) {
    // Dropped from unloaded suspension: each spring takes a quarter of the weight.
    const float sag = kMass * kGravity / (4.0f * kStiffness);
    const float ride_height = kRadius + (kRest - sag) - kConnectionY;

    float lowest = 1e9f, highest_after_dip = -1e9f, shortest_spring = 1e9f;
    std::vector<ContactEvent> events;
    for (int i = 0; i < 360; ++i) {
        physics.step(kStep);
        for (const ContactEvent& e : physics.drain_events()) events.push_back(e);
        const float y = position_of(physics, chassis).y;
        if (y < lowest) {
            lowest = y;
            highest_after_dip = y;
        }
        highest_after_dip = std::max(highest_after_dip, y);
        for (int w = 0; w < 4; ++w)
            shortest_spring =
                std::min(shortest_spring, physics.wheel_state(truck, w).suspension_length);
    }
    EXPECT_NEAR(position_of(physics, chassis).y, ride_height, 0.01f);
    EXPECT_GT(shortest_spring, kRest - truck_wheel(0).max_travel + 0.1f)
        << "close to bottoming out";
    EXPECT_TRUE(events.empty()) << "the chassis touched the ground";
    EXPECT_LT(highest_after_dip - ride_height, 0.02f) << "bounced back up past its ride height";

    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 120; ++i) {
        physics.step(kStep);
        low = std::min(low, position_of(physics, chassis).y);
        high = std::max(high, position_of(physics, chassis).y);
    }
    EXPECT_LT(high - low, 0.002f) << "still bouncing after three seconds";
    for (int w = 0; w < 4; ++w) {
        const WheelState s = physics.wheel_state(truck, w);
        EXPECT_TRUE(s.in_contact) << w;
        EXPECT_NEAR(s.suspension_force, kMass * kGravity / 4.0f, 0.02f * kMass * kGravity / 4.0f)
            << w;
        // The hub sits one radius above the ground, under its connection point.
        glm::vec3 hub;
        glm::quat spin;
        physics.wheel_world_transform(truck, w, hub, spin);
        EXPECT_NEAR(hub.y, kRadius, 0.01f) << w;
        EXPECT_NEAR(hub.x, truck_wheel(w).connection.x, 0.01f) << w;
        EXPECT_NEAR(s.contact_point.y, 0.0f, 1e-3f) << w;
    }
}

TEST_F(Truck, WheelRaysPassThroughTriggers) {
    // A parking zone under the truck must not hold it up.
    physics.add_body(body_desc(Type::Static, {box_shape({5, 1, 8}, 9)}, {0, 0.5f, 0}, 0, true));
    settle();
    const float sag = kMass * kGravity / (4.0f * kStiffness);
    EXPECT_NEAR(position_of(physics, chassis).y, kRadius + (kRest - sag) - kConnectionY, 0.01f);
}

TEST_F(Truck, RearDriveReachesFiftyInBelievableTime) {
    settle();
    set_engine({kRearLeft, kRearRight}, 6000.0f);  // 12 kN at the road, 1.2 m/s^2 unloaded by drag
    const float seconds =
        run_until([&] { return physics.vehicle_speed_kmh(truck) >= 50.0f; }, 30.0f);
    RecordProperty("zero_to_fifty_s", std::to_string(seconds));
    // A loaded 10 t truck takes 10-15 s; the ideal is 11.6 s, drag adds a little.
    EXPECT_GT(seconds, 11.0f);
    EXPECT_LT(seconds, 13.5f);

    const float speed = physics.linear_velocity(chassis).z;
    for (int w = 0; w < 4; ++w) {
        const WheelState s = physics.wheel_state(truck, w);
        EXPECT_NEAR(s.rotation_speed, speed / kRadius, 0.02f * speed / kRadius) << w;
        EXPECT_FLOAT_EQ(s.skid, 1.0f) << "the tyres slipped at a gentle 1.2 m/s^2";
    }
    EXPECT_NEAR(std::abs(forward().x), 0.0f, 0.01f) << "pulled to one side";
}

TEST_F(Truck, BrakesFromSixtyInBelievableDistance) {
    settle();
    physics.set_linear_velocity(chassis, {0, 0, 60.0f / 3.6f});
    physics.step(kStep);
    const float start = position_of(physics, chassis).z;
    for (int w = 0; w < 4; ++w) physics.set_wheel_brake(truck, w, 13750.0f);  // 55 kN: 5.5 m/s^2

    const float seconds = run_until([&] { return physics.vehicle_speed_kmh(truck) < 0.1f; }, 10.0f);
    const float distance = position_of(physics, chassis).z - start;
    RecordProperty("sixty_to_zero_m", std::to_string(distance));
    // v^2 / 2a = 25.3 m; a loaded truck on dry road needs 25-35 m.
    EXPECT_NEAR(distance, 25.3f, 1.5f);
    EXPECT_NEAR(seconds, 3.0f, 0.3f);

    // Held by the brakes it neither creeps nor rolls back (beyond rocking back on its springs).
    const float stopped_at = position_of(physics, chassis).z;
    run(physics, 240);
    EXPECT_NEAR(position_of(physics, chassis).z, stopped_at, 0.03f);
    EXPECT_NEAR(physics.vehicle_speed_kmh(truck), 0.0f, 0.05f);
}

struct DriveCase {
    std::string name;
    std::vector<int> driven;
    float min_kmh;  // after 4 s at 6 kN per driven wheel
    float max_kmh;
    int turn;  // sign of the yaw rate: +1 left, -1 right, 0 straight
};

void PrintTo(const DriveCase& c, std::ostream* os) { *os << c.name; }

class DrivenWheels : public Truck, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DrivenWheels, OnlyWheelsWithEngineForcePush) {
    const DriveCase& c = GetParam();
    settle();
    for (int w : c.driven) physics.set_wheel_engine_force(truck, w, 6000.0f);
    run(physics, 480);

    const float speed = physics.vehicle_speed_kmh(truck);
    EXPECT_GE(speed, c.min_kmh);
    EXPECT_LE(speed, c.max_kmh);
    const float heading = std::atan2(forward().x, forward().z);  // positive: turned left
    if (c.turn == 0) {
        EXPECT_NEAR(heading, 0.0f, 0.002f);
    } else {
        EXPECT_GT(heading * static_cast<float>(c.turn), 0.002f) << heading;
    }
}

// Two wheels give 12 kN: 1.2 m/s^2 for 4 s, 17 km/h.
INSTANTIATE_TEST_SUITE_P(
    Truck, DrivenWheels,
    ::testing::Values(DriveCase{"Rear", {kRearLeft, kRearRight}, 16.0f, 18.0f, 0},
                      DriveCase{"Front", {kFrontLeft, kFrontRight}, 16.0f, 18.0f, 0},
                      DriveCase{"All", {0, 1, 2, 3}, 32.0f, 36.0f, 0},
                      DriveCase{"None", {}, -0.01f, 0.01f, 0},
                      // Pushing one side only turns the truck the other way.
                      DriveCase{"LeftSide", {kFrontLeft, kRearLeft}, 15.0f, 18.0f, -1},
                      DriveCase{"RightSide", {kFrontRight, kRearRight}, 15.0f, 18.0f, +1}),
    [](const auto& p) { return p.param.name; });

TEST_F(Truck, PositiveSteeringTurnsLeft) {
    settle();
    physics.set_linear_velocity(chassis, {0, 0, 20.0f / 3.6f});
    for (int w : {kFrontLeft, kFrontRight}) physics.set_wheel_steering(truck, w, 0.2f);
    physics.step(kStep);

    // A wheel mesh is modelled in the chassis' frame, axle along X: it rolls along axle x up.
    glm::vec3 hub;
    glm::quat front, rear;
    physics.wheel_world_transform(truck, kFrontLeft, hub, front);
    physics.wheel_world_transform(truck, kRearLeft, hub, rear);
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 front_rolls = glm::cross(front * glm::vec3(1, 0, 0), up);
    const glm::vec3 rear_rolls = glm::cross(rear * glm::vec3(1, 0, 0), up);
    const float chassis_heading = std::atan2(forward().x, forward().z);
    EXPECT_NEAR(std::atan2(front_rolls.x, front_rolls.z) - chassis_heading, 0.2f, 0.01f)
        << "steered 0.2 rad left";
    EXPECT_NEAR(std::atan2(rear_rolls.x, rear_rolls.z) - chassis_heading, 0.0f, 0.01f);
    // One step at 5.6 m/s turns a 0.55 m wheel 0.084 rad, the top going forward.
    EXPECT_NEAR((rear * up).z, std::sin(20.0f / 3.6f * kStep / kRadius), 0.015f);

    run(physics, 240);
    EXPECT_GT(std::atan2(forward().x, forward().z), 0.3f);
    EXPECT_GT(physics.angular_velocity(chassis).y, 0.0f);
}

// Wheel data as a truck file might have it: axles pointing either way, or nonsense.
class TruckWithOddWheels : public Truck {
  protected:
    VehicleDesc wheels() const override {
        VehicleDesc d = truck_wheels();
        d.wheels[kFrontLeft].axle = glm::vec3(1, 0, 0);  // mirrored: fine, no message
        d.wheels[kRearLeft].axle = glm::vec3(0, 0, 1);   // along the direction of travel: reported
        d.wheels[kRearRight].stiffness = std::nanf("");  // reported, the default used
        return d;
    }
};

TEST_F(TruckWithOddWheels, StillDrivesForwardAndSaysWhatItFixed) {
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("wheel 2: axle"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("wheel 3: stiffness"), std::string::npos) << warnings[1];

    settle();
    EXPECT_NEAR(std::abs(forward().x), 0.0f, 0.01f);
    set_engine({0, 1, 2, 3}, 3000.0f);  // 12 kN for 2 s: 8.6 km/h
    run(physics, 240);
    EXPECT_GT(physics.vehicle_speed_kmh(truck), 8.0f);
    EXPECT_GT(physics.linear_velocity(chassis).z, 0.0f);
    for (int w = 0; w < 4; ++w) EXPECT_GT(physics.wheel_state(truck, w).rotation_speed, 0.0f) << w;
}

TEST_F(Truck, RemovingOrDisablingTheChassisTakesTheVehicleAlong) {
    settle();
    physics.set_enabled(chassis, false);
    run(physics, 10);
    physics.set_enabled(chassis, true);
    set_engine({kRearLeft, kRearRight}, 6000.0f);
    run(physics, 120);
    EXPECT_GT(physics.vehicle_speed_kmh(truck), 3.0f) << "drives again once back in the world";

    physics.remove_body(chassis);
    EXPECT_FALSE(physics.has_vehicle(truck));
    run(physics, 10);
}

}  // namespace
}  // namespace zv
