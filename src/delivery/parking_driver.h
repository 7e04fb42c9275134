#pragma once

// The autopilot's driver for parking levels: it reads the level's plan (the object
// "Parking_plan": the bay, and the poses where the legs of the way in end, each leg driven forward
// or in reverse), and drives the truck along it into the bay through the same scripted inputs a
// player's keys give, then stops still inside the bay and holds there.
//
// It plans as it goes: when a run of legs in one direction begins, it lays the shortest path of
// arcs and straights (no tighter than its turning radius) from where the truck's rear axle really
// is through the run's poses, and follows it with the rear axle (steering for the path's bend and
// against the axle's distance and heading off it, forwards and in reverse alike), slowing for
// tight turns and stopping at the run's end, where the
// gearbox changes direction for the next run. In a parking mode run it waits for the countdown
// (the timer running and the truck's control on) before it moves.

#include <vector>

#include "delivery/dubins_path.h"
#include "engine/input_model.h"
#include "engine/math.h"

namespace zv {

class CarController;
class Engine;
class Object;

class ParkingDriver {
  public:
    struct Tuning {
        float turn_radius = 8.5f;  // m, the rear axle's tightest planned circle (the truck: 5.7)
        float max_steer_degrees = 35.0f;  // the truck's front wheels at full lock
        float forward_kmh = 10.0f;
        float reverse_kmh = 5.5f;
        float turning_kmh = 6.5f;  // in the tightest turns
        float reverse_turning_kmh = 4.0f;
        float creep_kmh = 2.2f;        // the last metre of a run
        float decel = 0.6f;            // m/s^2, planned for stopping at a run's end
        float tightest_radius = 5.5f;  // m: the most the steering is asked for
        // How quickly an error from the path is taken out: over about 1 / settle_per_m metres.
        float settle_per_m = 0.45f;
        float preview = 0.4f;  // m ahead where the path's bend is read (the steering lags)
        float preview_per_mps = 0.35f;
        float approach_kmh = 4.5f;  // over the last metres into the bay
        float approach = 14.0f;     // m: how far out the bay's approach begins
        float stop_within = 0.12f;  // m short of a run's end where the brakes go on
        // The way in ignored: the shortest path from the start into the bay (a careless driver).
        bool straight_to_the_bay = false;
    };

    enum class State { Waiting, Driving, Holding };

    // Whether the scene holds a plan to drive.
    static bool has_plan(Engine& engine);
    // Forgets the plan and the progress (a new scene, or the autopilot switched on again).
    void reset();
    // This frame's inputs for the truck.
    DriveInput step(Engine& engine, Object& truck, CarController* car);

    Tuning& tuning() { return tuning_; }
    State state() const { return state_; }
    int run_index() const { return run_; }
    // The path of the run being driven (rear axle), for tests and pictures.
    const std::vector<PathPose>& path() const { return path_; }

  private:
    struct Leg {
        PathPose pose;  // where the truck's middle ends the leg, on the ground
        bool reverse = false;
    };
    struct Geometry {
        float rear_axle = -1.7f;  // m along the truck from its origin
        float middle = -0.2f;     // m along the truck from its origin to the middle of its body
        float wheelbase = 4.0f;
    };

    bool read_plan(Engine& engine, Object& truck);
    void begin_run(Object& truck);
    PathPose rear_axle_pose(Object& truck) const;
    float signed_speed(Engine& engine, Object& truck);
    DriveInput follow(Object& truck, float speed, float dt);
    DriveInput hold(float speed) const;

    Tuning tuning_;
    State state_ = State::Waiting;
    std::vector<Leg> legs_;
    Geometry geometry_;
    int run_ = -1;  // index of the run being driven (runs: legs in one direction)
    std::size_t next_leg_ = 0;
    bool reverse_ = false;  // the run's direction
    std::vector<PathPose> path_;
    std::vector<float> along_;
    std::size_t index_ = 0;  // the path sample the rear axle has passed
    bool stopping_ = false;
    float integral_ = 0.0f;  // of the speed error, for the pedal
    float speed_ = 0.0f;     // m/s along the truck's nose, as last measured
    Vec3 last_position_{0.0f};
    bool have_last_ = false;
};

}  // namespace zv
