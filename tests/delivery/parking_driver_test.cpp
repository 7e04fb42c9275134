// The autopilot's parking driver on a plan of its own, with a simple truck that obeys the scripted
// inputs as a truck would (a negative throttle drives it backwards, the steering turns it about
// its rear axle): it waits for the countdown in a parking run, drives forward to the way point,
// backs into the bay and holds there.

#include <gtest/gtest.h>

#include <cmath>

#include "delivery/autopilot.h"
#include "delivery/delivery_types.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// Its origin is its rear axle, 4 m behind the front one; 35 degrees at full lock.
class BicycleTruck : public CarController {
  public:
    float speed = 0.0f;  // m/s along its nose, negative backwards
    float speed_kmh() const override { return std::fabs(speed) * 3.6f; }
    void update() override {
        float dt = static_cast<float>(engine().time().delta());
        DriveInput in = control_enabled
                            ? engine().system<InputModel>().scripted_drive.value_or(DriveInput{})
                            : DriveInput{};
        speed += in.throttle * 1.0f * dt;
        float brake = in.brake * 4.0f * dt;
        speed = std::fabs(speed) <= brake ? 0.0f : speed - std::copysign(brake, speed);
        float yaw_rate = speed * std::tan(glm::radians(35.0f * in.steer)) / 4.0f;
        Object& o = object();
        o.set_rotation(glm::angleAxis(yaw_rate * dt, Vec3(0, 1, 0)) * o.rotation());
        o.set_position(o.position() + o.forward() * speed * dt);
    }
};

class ParkingDriverTest : public ::testing::Test {
  protected:
    ParkingDriverTest() : engine(EngineConfig{}, nullptr) {
        reset_cross_scene_flags();
        register_delivery_types(engine);
        engine.frame();
        pilot = &engine.system<Autopilot>();
        truck = engine.scene().create_object("Kamaz");
        car = truck->add_component<BicycleTruck>();
        // Its body: 8 m long, its middle 2 m ahead of the rear axle.
        auto* body = truck->add_component<Collider>();
        body->size = Vec3(2.5f, 2.0f, 8.0f);
        body->center = Vec3(0.0f, 1.0f, 2.0f);
        for (int i = 0; i < 4; ++i) {
            Object* wheel = engine.scene().create_object("Koleso" + std::to_string(i + 1), truck);
            wheel->set_local_position({i % 2 ? 1.0f : -1.0f, 0.0f, i < 2 ? 4.0f : 0.0f});
        }
        // A plan: forward past the bay, then back into it, as at a loading dock (parked, the truck
        // faces -z).
        const Quat facing_back = glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0));
        Object* plan = engine.scene().create_object("Parking_plan");
        Object* bay = engine.scene().create_object("Bay", plan);
        bay->set_position({0, 0, 30});
        bay->set_rotation(facing_back);
        bay->set_local_scale({5, 1, 13});
        Object* leg1 = engine.scene().create_object("Leg_1_forward", plan);
        leg1->set_position({13, 0, 12});
        leg1->set_rotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
        Object* leg2 = engine.scene().create_object("Leg_2_reverse", plan);
        leg2->set_position({0, 0, 30});
        leg2->set_rotation(facing_back);
    }
    Engine engine;
    Autopilot* pilot = nullptr;
    Object* truck = nullptr;
    BicycleTruck* car = nullptr;
};

TEST_F(ParkingDriverTest, WaitsForTheCountdownThenParksForwardAndBackAndHolds) {
    flags::ManagerParking.PARKING_MODE_GAME = true;
    pilot->set_enabled(true);
    engine.run_frames(60);
    EXPECT_EQ(car->speed, 0.0f) << "no driving before GO";
    EXPECT_EQ(pilot->parking().state(), ParkingDriver::State::Waiting);

    flags::ManagerParking.StartParking_On = true;
    float most_backwards = 0.0f;
    bool parked = false;
    for (int f = 0; f < 120 * 60 && !parked; ++f) {
        engine.frame();
        most_backwards = std::min(most_backwards, car->speed);
        parked = pilot->parking().state() == ParkingDriver::State::Holding;
    }
    ASSERT_TRUE(parked) << "truck at " << truck->position().x << " " << truck->position().z;
    EXPECT_LT(most_backwards, -0.5f) << "the last leg was driven backwards";
    // The truck's middle in the bay, facing out of it.
    Vec3 middle = truck->position() + truck->forward() * 2.0f;
    EXPECT_LT(std::fabs(middle.x), 0.35f) << middle.x;
    EXPECT_LT(std::fabs(middle.z - 30.0f), 0.5f) << middle.z;
    EXPECT_LT(truck->forward().z, -0.995f);
    engine.run_frames(120);
    EXPECT_EQ(car->speed, 0.0f) << "it holds";
    EXPECT_EQ(pilot->last_input().brake, 1.0f);
}

TEST_F(ParkingDriverTest, OutsideAParkingRunItGoesAtOnceAndOffItHandsBack) {
    pilot->set_enabled(true);
    engine.run_frames(120);
    EXPECT_GT(car->speed, 0.2f) << "no countdown to wait for";
    pilot->set_enabled(false);
    engine.system<InputModel>().scripted_drive.reset();
    engine.run_frames(5);
    EXPECT_FALSE(engine.system<InputModel>().scripted_drive.has_value());
}

TEST_F(ParkingDriverTest, AFinishedOrLostRunHoldsTheTruck) {
    pilot->set_enabled(true);
    engine.run_frames(120);
    flags::ManagerParking.GAME_OVER_PARKING_MANAGER = true;
    engine.run_frames(2);
    EXPECT_EQ(pilot->parking().state(), ParkingDriver::State::Holding);
    EXPECT_EQ(pilot->last_input().brake, 1.0f);
    EXPECT_EQ(pilot->last_input().throttle, 0.0f);
}

}  // namespace
}  // namespace zv
