#pragma once

// The truck's diesel engine and gearbox, as plain numbers: no scene, no physics. Each frame the
// controller hands it the two pedals and how the truck is moving; it answers with the force the
// engine puts on the road, the drag of the engine when the driver is off the throttle, and how
// much of the pedals asks for the brakes.
//
// Automatic mode drives like the automatic of a mobile truck game: the accelerator drives in the
// direction of the engaged gear and the brake pedal brakes; held at a standstill the brake pedal
// engages reverse and then drives backwards, and the accelerator, held at a standstill in
// reverse, engages first gear again. Forward gears change by themselves with the revs, and only
// up to a gear that can still pull the truck, so on a steep climb it stays low. Manual mode
// leaves the gear to GearUp / GearDown and both pedals keep their plain meanings.
//
// A gear change opens the clutch for `shift_time`: no drive while the gearbox changes, which is
// most of what makes a loaded truck feel heavy pulling away. The clutch slips when the wheels are
// too slow for the engine to run, so the engine never stalls.

#include <vector>

namespace zv {

struct DrivetrainParams {
    float idle_rpm = 700.0f;
    float launch_rpm = 1300.0f;       // the slipping clutch holds the engine here pulling away
    float peak_torque = 800.0f;       // N m
    float peak_torque_rpm = 1100.0f;  // the torque has built up to its peak by here
    float max_power = 140000.0f;      // W; above the torque plateau the engine gives this much
    float governor_rpm = 2400.0f;     // the governor starts cutting fuel here...
    float max_rpm = 2600.0f;          // ...and gives none at all here
    // Overall ratios from the engine to the wheels, final drive included, first gear first.
    std::vector<float> gear_ratios{22.8f, 17.3f, 13.1f, 9.9f, 7.5f, 5.7f};
    float reverse_ratio = 28.0f;
    float efficiency = 0.88f;       // share of the engine's torque that reaches the road
    float wheel_radius = 0.55f;     // m
    float shift_time = 0.45f;       // s
    float upshift_rpm = 2200.0f;    // at full throttle; a light foot shifts up earlier
    float downshift_rpm = 1200.0f;  // at full throttle; coasting holds the gear lower
};

struct DriveRequest {
    float accelerator = 0.0f;    // 0..1
    float brake_pedal = 0.0f;    // 0..1
    float forward_speed = 0.0f;  // m/s along the truck's nose, negative reversing
    float acceleration = 0.0f;   // m/s^2 along the nose, as measured over the last frames
    float mass = 10000.0f;       // kg, what the engine has to pull
    bool engine_running = true;
};

struct DriveResult {
    float force = 0.0f;         // N along the nose at the road (negative in reverse)
    float engine_brake = 0.0f;  // N of drag from the engine turning in gear without fuel
    float brake = 0.0f;         // 0..1: how hard the pedals ask for the brakes
    float throttle = 0.0f;      // 0..1: the fuel the engine is given
};

class Drivetrain {
  public:
    static constexpr int kReverse = -1;
    static constexpr int kNeutral = 0;

    explicit Drivetrain(DrivetrainParams params = {});

    DriveResult update(const DriveRequest& request, float dt);

    // One gear up or down through R, N, 1..top; either puts the gearbox in manual mode first. A
    // change of direction is refused while the truck still moves the other way.
    void shift_up();
    void shift_down();
    // Back to automatic from neutral engages first gear.
    void set_manual(bool manual);
    bool manual() const { return manual_; }

    int gear() const { return gear_; }
    int top_gear() const { return static_cast<int>(params_.gear_ratios.size()); }
    bool shifting() const { return shift_timer_ > 0.0f; }
    float rpm() const { return rpm_; }
    const DrivetrainParams& params() const { return params_; }

    // The engine's full-throttle torque at a speed of its own, N m.
    float torque_at(float rpm) const;
    float ratio(int gear) const;
    // Engine speed the wheels would turn it at in a gear, clutch closed.
    float wheel_rpm(int gear, float forward_speed) const;

  private:
    struct Pedals {
        float throttle = 0.0f;
        float brake = 0.0f;
    };

    Pedals automatic_direction(const DriveRequest& request, float dt);
    void automatic_shift(const DriveRequest& request, float throttle);
    bool can_pull_in(int gear, const DriveRequest& request, float throttle) const;
    void engage(int gear);
    void follow_revs(const DriveRequest& request, float throttle, float dt);
    float force_in_gear(float throttle) const;
    float engine_drag() const;
    bool standing(const DriveRequest& request) const;

    DrivetrainParams params_;
    int gear_ = 1;
    bool manual_ = false;
    float rpm_ = 0.0f;
    float shift_timer_ = 0.0f;     // s until the clutch closes again
    float since_shift_ = 10.0f;    // s since the last change, against gear hunting
    float direction_hold_ = 0.0f;  // s the pedal asking for the other direction has been held
    float last_speed_ = 0.0f;      // m/s, as of the last update
};

}  // namespace zv
