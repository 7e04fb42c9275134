// The truck template on a flat test ground, driven the way the console's `drive` holds the
// controls: acceleration, braking, top speed, reversing, a climb, and the game's switches.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/physics_world.h"
#include "truck_fixture.h"
#include "vehicle/drivetrain.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

float forward_distance(const Vec3& from, const Vec3& to) { return to.z - from.z; }

TEST_F(TruckTest, StandsLevelOnItsWheelsAtItsRideHeight) {
    load_scene(flat_ground());
    settle(3.0f);
    EXPECT_NEAR(truck().position().y, kRideHeight, 0.05f);
    const Vec3 up = truck().up();
    EXPECT_GT(up.y, 0.999f) << "leans " << up.x << " sideways, " << up.z << " forwards";
    EXPECT_LT(car().speed_kmh(), 0.05f);
    // The wheel objects sit on the road under their hubs.
    for (const char* name : {"Koleso1", "Koleso2", "Koleso3", "Koleso4"}) {
        const Object* wheel = truck().find_child(name);
        ASSERT_NE(wheel, nullptr) << name;
        EXPECT_NEAR(wheel->position().y, car().wheel_radius, 0.03f) << name;
    }
}

TEST_F(TruckTest, ReachesFiftyFromStandstillInBelievableTime) {
    load_scene(flat_ground());
    settle();
    drive(1.0f, 0.0f, 0.0f);
    const float seconds = run_until([&] { return car().speed >= 50.0f; }, 30.0f);
    RecordProperty("zero_to_fifty_s", std::to_string(seconds));
    std::printf("0-50 km/h: %.2f s, in gear %d\n", seconds, car().gear);
    // A loaded 10 t truck takes 10 to 15 s; a car-like 5 s would not feel heavy.
    EXPECT_GT(seconds, 9.0f);
    EXPECT_LT(seconds, 15.0f);
    EXPECT_GE(car().gear, 3) << "the automatic changed up on the way";
    EXPECT_NEAR(truck().position().x, 0.0f, 0.3f) << "pulled to one side";
}

TEST_F(TruckTest, StopsFromSixtyInBelievableDistanceAndStaysStopped) {
    load_scene(flat_ground(900.0f));
    settle();
    drive(1.0f, 0.0f, 0.0f);
    ASSERT_LT(run_until([&] { return car().speed >= 60.0f; }, 40.0f), 40.0f);
    const Vec3 start = truck().position();
    drive(0.0f, 0.0f, 1.0f);
    const float seconds = run_until([&] { return car().speed_kmh() < 0.3f; }, 15.0f);
    const float distance = forward_distance(start, truck().position());
    RecordProperty("sixty_to_zero_m", std::to_string(distance));
    std::printf("60-0 km/h: %.1f m in %.2f s\n", distance, seconds);
    // A loaded truck on a dry road needs 25 to 35 m (the brakes take a moment to bite).
    EXPECT_GT(distance, 22.0f);
    EXPECT_LT(distance, 35.0f);
    EXPECT_NEAR(truck().position().x, start.x, 0.3f) << "swerved while braking";
    const Vec3 stopped = truck().position();
    run_seconds(3.0f);
    EXPECT_NEAR(truck().position().z, stopped.z, 0.05f) << "crept on while held by the brakes";
    EXPECT_GE(car().gear, 1) << "the brakes alone never engage reverse";
}

TEST_F(TruckTest, TopSpeedIsAboutNinety) {
    load_scene(flat_ground(4000.0f));
    settle();
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(110.0f);
    const float top = car().speed;
    RecordProperty("top_speed_kmh", std::to_string(top));
    std::printf("top speed: %.1f km/h in gear %d at %.0f rpm\n", top, car().gear, car().rpm);
    EXPECT_GT(top, 82.0f);
    EXPECT_LT(top, 96.0f);
    EXPECT_EQ(car().gear, 6);
}

TEST_F(TruckTest, BrakePedalHeldAtAStandstillEngagesReverseAndBacksUp) {
    load_scene(flat_ground());
    settle();
    const Vec3 start = truck().position();
    drive(-1.0f, 0.0f, 0.0f);
    const float engaged = run_until([&] { return car().gear == Drivetrain::kReverse; }, 3.0f);
    EXPECT_LT(engaged, 1.0f) << "reverse took too long to engage";
    EXPECT_NEAR(truck().position().z, start.z, 0.05f) << "moved before reverse engaged";
    run_seconds(4.0f);
    EXPECT_LT(car().speed, -3.0f);
    EXPECT_LT(truck().position().z, start.z - 2.0f);
    EXPECT_GT(car().speed_kmh(), 3.0f) << "the game's speed counts reversing too";

    // The accelerator brakes the reversing truck, then drives forward once it stands.
    drive(1.0f, 0.0f, 0.0f);
    const float forward = run_until([&] { return car().gear >= 1; }, 6.0f);
    EXPECT_LT(forward, 5.0f);
    run_seconds(3.0f);
    EXPECT_GT(car().speed, 3.0f);
}

TEST_F(TruckTest, ClimbsTwentyPercentFromStandstill) {
    // Level for 20 m, then 20 %; the truck starts on the slope, pitched with it.
    constexpr float kSlope = 0.2f;
    constexpr float kSlopeFrom = -30.0f;
    const float pitch = std::atan(kSlope);
    const float start_z = 0.0f;
    const float surface = kSlope * (start_z - kSlopeFrom);
    load_scene(ground(400.0f, 40.0f, kSlopeFrom, kSlope), json::array(),
               Vec3(0.0f, surface, start_z), Vec3(-pitch * 180.0f / 3.14159265f, 0.0f, 0.0f));
    settle(2.0f);
    const Vec3 start = truck().position();
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(1.0f);
    EXPECT_GT(truck().position().z, start.z - 0.3f) << "rolled back pulling away";
    run_seconds(14.0f);
    const float climbed = truck().position().y - start.y;
    RecordProperty("climb_15s_m", std::to_string(climbed));
    std::printf("20%% climb: %.1f m up in 15 s, %.1f km/h in gear %d\n", climbed, car().speed,
                car().gear);
    EXPECT_GT(climbed, 8.0f);
    EXPECT_GT(car().speed, 10.0f);
    EXPECT_LE(car().gear, 2) << "the automatic stays low on a steep climb";

    // Stopped on the slope, the handbrake holds it.
    drive(0.0f, 0.0f, 1.0f);
    run_until([&] { return car().speed_kmh() < 0.3f; }, 10.0f);
    input().queue_key("H", true);
    drive(0.0f, 0.0f, 0.0f);
    run_seconds(0.5f);
    const Vec3 parked = truck().position();
    run_seconds(3.0f);
    EXPECT_NEAR(truck().position().z, parked.z, 0.1f) << "the handbrake let it roll";
}

// The game's two switches: with control off the player is ignored and the brakes hold the
// truck; with the engine off nothing drives it and its sound stops.
struct SwitchCase {
    std::string name;
    bool control_enabled;
    bool engine_running;
    bool moves;
    bool steers;
    bool sound;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class TruckSwitches : public TruckTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TruckSwitches, GateTheDriverAndTheEngine) {
    const SwitchCase& c = GetParam();
    engine->system<AudioModel>().clips().add("Engine", 2.0);
    load_scene(flat_ground());
    settle();
    car().control_enabled = c.control_enabled;
    car().engine_running = c.engine_running;
    drive(1.0f, 1.0f, 0.0f);
    input().queue_key("Up", true);
    run_seconds(4.0f);
    if (c.moves) {
        EXPECT_GT(car().speed, 10.0f);
    } else {
        EXPECT_LT(car().speed_kmh(), 0.3f);
    }
    if (c.steers) {
        EXPECT_GT(car().steer_angle, 5.0f) << "steered right";
    } else {
        EXPECT_NEAR(car().steer_angle, 0.0f, 0.01f);
    }
    EXPECT_EQ(car().engine_sound->is_playing(), c.sound);
}

INSTANTIATE_TEST_SUITE_P(
    Truck, TruckSwitches,
    ::testing::Values(SwitchCase{"Driving", true, true, true, true, true},
                      SwitchCase{"ControlOff", false, true, false, false, true},
                      SwitchCase{"EngineOff", true, false, false, true, false},
                      SwitchCase{"BothOff", false, false, false, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TruckTest, TakingControlAwayAtSpeedBringsTheTruckToAStop) {
    load_scene(flat_ground());
    settle();
    drive(1.0f, 0.0f, 0.0f);
    run_until([&] { return car().speed >= 40.0f; }, 20.0f);
    car().control_enabled = false;
    const float seconds = run_until([&] { return car().speed_kmh() < 0.3f; }, 10.0f);
    EXPECT_LT(seconds, 5.0f);
    const Vec3 stopped = truck().position();
    run_seconds(2.0f);
    EXPECT_NEAR(truck().position().z, stopped.z, 0.05f);
}

TEST_F(TruckTest, GameBrakeInputStopsTheTruckOverThePlayersThrottle) {
    load_scene(flat_ground());
    settle();
    drive(1.0f, 0.0f, 0.0f);
    run_until([&] { return car().speed >= 30.0f; }, 20.0f);
    car().brake_input = 1.0f;
    EXPECT_LT(run_until([&] { return car().speed_kmh() < 0.3f; }, 10.0f), 4.0f);
}

TEST_F(TruckTest, SteeringLocksLessAtSpeedAndTurnsSmoothly) {
    load_scene(flat_ground(900.0f, 200.0f));
    settle();
    drive(0.0f, 1.0f, 0.0f);
    engine->frame();
    EXPECT_LT(car().steer_angle, 2.0f) << "the wheels jumped to full lock in one frame";
    run_seconds(1.5f);
    const float crawl_lock = car().steer_angle;
    EXPECT_NEAR(crawl_lock, car().max_steer_angle, 0.5f);

    drive(1.0f, 0.0f, 0.0f);
    run_until([&] { return car().speed >= 70.0f; }, 40.0f);
    drive(0.5f, 1.0f, 0.0f);
    run_seconds(1.5f);
    const float fast_lock = car().steer_angle;
    EXPECT_LT(fast_lock, 0.25f * crawl_lock);
    EXPECT_GT(fast_lock, 1.0f);
    EXPECT_GT(truck().up().y, 0.97f) << "a full turn at speed tips the truck";
}

// Two fresh runs with the same inputs end in the same place.
TEST_F(TruckTest, SameInputsGiveTheSameDrive) {
    auto run = [this] {
        load_scene(flat_ground());
        settle();
        drive(1.0f, 0.3f, 0.0f);
        run_seconds(6.0f);
        drive(-1.0f, -0.5f, 0.0f);
        run_seconds(3.0f);
        return truck().position();
    };
    const Vec3 first = run();
    TearDown();
    SetUp();
    const Vec3 second = run();
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Right is +X: a camera looking along the truck shows +X on the right of the screen, so steering
// right must swing the truck's nose towards +X, and left towards -X.
TEST_F(TruckTest, SteeringRightTurnsTheNoseTowardsPlusX) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        load_scene(flat_ground(900.0f, 200.0f));
        settle();
        ASSERT_NEAR(truck().forward().x, 0.0f, 0.05f);
        drive(0.5f, steer, 0.0f);
        run_seconds(4.0f);
        EXPECT_GT(truck().forward().x * steer, 0.2f) << "the nose swung the wrong way";
        EXPECT_GT(truck().position().x * steer, 0.5f);
    }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// What the game reads to tell a stuck truck from a standing one: the engine's effort is high while
// the truck pushes against a wall it cannot move, and nothing while it stands idle or on the
// brakes.
TEST_F(TruckTest, TheEnginesEffortShowsATruckPushingAgainstAWallAndNotOneStanding) {
    const json wall = {
        {"name", "Wall"},
        {"position", {0.0f, 1.5f, 10.0f}},
        {"components", {{{"type", "Collider"}, {"shape", "box"}, {"size", {12.0f, 3.0f, 1.0f}}}}}};
    load_scene(flat_ground(), json::array({wall}));
    settle();
    EXPECT_FLOAT_EQ(car().drive_effort, 0.0f) << "standing idle";
    drive(0.0f, 0.0f, 1.0f);
    run_seconds(1.0f);
    EXPECT_FLOAT_EQ(car().drive_effort, 0.0f) << "on the brakes";

    drive(1.0f, 0.0f, 0.0f);
    run_seconds(4.0f);  // into the wall
    int pushing = 0;
    for (int frame = 0; frame < 180; ++frame) {
        run_seconds(kFrame);
        EXPECT_LT(car().speed_kmh(), 2.0f) << "frame " << frame;
        if (car().drive_effort >= 0.3f) ++pushing;
    }
    EXPECT_GT(pushing, 160) << "of 180 frames against the wall";
    EXPECT_LT(truck().position().z, 10.0f);
    EXPECT_GT(truck().position().z, 2.0f) << "it got to the wall";

    drive(0.0f, 0.0f, 0.0f);
    run_seconds(1.0f);
    EXPECT_FLOAT_EQ(car().drive_effort, 0.0f) << "off the pedal";
}

}  // namespace
}  // namespace zv
