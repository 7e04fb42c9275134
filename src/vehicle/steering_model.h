#pragma once

// How far the front wheels turn for the driver's steering input. A heavy truck steers slowly and
// less the faster it goes: the lock is what keeps the sideways pull of a full turn near
// `lateral_accel` at the current speed (a keyboard's full left at 80 km/h must not throw the
// load off), never below `min_angle`, and the wheels swing towards it at `rate`, back to the
// centre faster at `return_rate`, as a self-centring steering box does.

namespace zv {

struct SteeringParams {
    float max_angle = 35.0f;     // degrees of wheel lock at a crawl
    float min_angle = 3.0f;      // degrees of lock left at top speed
    float lateral_accel = 4.5f;  // m/s^2 a full turn aims for at speed
    float wheelbase = 4.0f;      // m
    float rate = 40.0f;          // degrees per second the wheels turn towards the input
    float return_rate = 70.0f;   // degrees per second back towards straight ahead
};

class SteeringModel {
  public:
    explicit SteeringModel(SteeringParams params = {}) : params_(params) {}

    // `input` -1 full left .. 1 full right; returns the wheel angle in radians, positive to the
    // right (towards +X, which is the driver's right).
    float update(float input, float speed, float dt);
    // The lock at a speed (m/s), degrees.
    float lock_at(float speed) const;
    float angle_degrees() const { return angle_; }

  private:
    SteeringParams params_;
    float angle_ = 0.0f;  // degrees, positive to the right
};

}  // namespace zv
