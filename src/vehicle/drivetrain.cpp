#include "vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv {

namespace {

constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
// A pedal counts as pressed beyond this (analog pedals rest a little above 0).
constexpr float kPedalOn = 0.1f;
// Slower than this (about 1 km/h) the truck counts as standing for a change of direction.
constexpr float kStandingSpeed = 0.3f;
// How long the other pedal must be held at a standstill before the direction changes: long
// enough that stopping at a line does not roll the truck back, short enough not to feel stuck.
constexpr float kDirectionHold = 0.4f;
// After a change the gearbox waits this long before the next, so it never hunts between two.
constexpr float kShiftSettle = 1.0f;
// The gearbox refuses a gear against the motion faster than this (m/s, about 3 km/h).
constexpr float kDirectionChangeSpeed = 0.8f;
// Shift up only when the next gear still gains at least this much speed (m/s^2).
constexpr float kUpshiftReserve = 0.05f;
// The engine without fuel, turned by the wheels: a share of its peak torque that grows with revs.
constexpr float kDragAtIdleShare = 0.05f;
constexpr float kDragAtGovernorShare = 0.2f;
// Backing a truck up is done with a light foot: reverse never gets more than this of the throttle,
// so a parking manoeuvre on the brake pedal stays controllable.
constexpr float kReverseThrottle = 0.6f;
// How fast the revs follow when the clutch is open, rpm per second.
constexpr float kFreeRevRate = 4000.0f;
constexpr float kRunDownRate = 2000.0f;

float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

Drivetrain::Drivetrain(DrivetrainParams params) : params_(std::move(params)) {
    if (params_.gear_ratios.empty()) params_.gear_ratios.push_back(10.0f);
    rpm_ = params_.idle_rpm;
}

float Drivetrain::ratio(int gear) const {
    if (gear == kReverse) return params_.reverse_ratio;
    if (gear < 1 || gear > top_gear()) return 0.0f;
    return params_.gear_ratios[static_cast<std::size_t>(gear - 1)];
}

float Drivetrain::wheel_rpm(int gear, float forward_speed) const {
    return std::abs(forward_speed) / params_.wheel_radius * ratio(gear) * kRpmPerRadPerSecond;
}

float Drivetrain::torque_at(float rpm) const {
    if (rpm <= 0.0f) return 0.0f;
    // A diesel pulls 60 % of its peak at idle and all of it from peak_torque_rpm; above the
    // plateau it is limited by its power.
    const float build =
        lerp(0.6f, 1.0f,
             (rpm - params_.idle_rpm) / std::max(1.0f, params_.peak_torque_rpm - params_.idle_rpm));
    float torque = params_.peak_torque * build;
    torque = std::min(torque, params_.max_power / (rpm / kRpmPerRadPerSecond));
    const float governor =
        (params_.max_rpm - rpm) / std::max(1.0f, params_.max_rpm - params_.governor_rpm);
    return torque * std::clamp(governor, 0.0f, 1.0f);
}

bool Drivetrain::standing(const DriveRequest& request) const {
    return std::abs(request.forward_speed) < kStandingSpeed;
}

void Drivetrain::engage(int gear) {
    if (gear == gear_) return;
    gear_ = gear;
    shift_timer_ = params_.shift_time;
    since_shift_ = 0.0f;
}

void Drivetrain::set_manual(bool manual) {
    manual_ = manual;
    if (!manual_ && gear_ == kNeutral) engage(1);
}

void Drivetrain::shift_up() {
    manual_ = true;
    if (gear_ >= top_gear()) return;
    if (gear_ == kNeutral && last_speed_ < -kDirectionChangeSpeed) return;
    engage(gear_ + 1);
}

void Drivetrain::shift_down() {
    manual_ = true;
    if (gear_ <= kReverse) return;
    if (gear_ == kNeutral && last_speed_ > kDirectionChangeSpeed) return;
    engage(gear_ - 1);
}

Drivetrain::Pedals Drivetrain::automatic_direction(const DriveRequest& request, float dt) {
    if (gear_ == kNeutral) engage(1);
    const bool reverse = gear_ == kReverse;
    Pedals p{reverse ? request.brake_pedal : request.accelerator,
             reverse ? request.accelerator : request.brake_pedal};
    if (!standing(request) || p.brake <= kPedalOn || p.throttle > kPedalOn) {
        direction_hold_ = 0.0f;
        return p;
    }
    // Standing with only the other pedal down: it brakes a moment, then drives the other way.
    direction_hold_ += dt;
    if (direction_hold_ < kDirectionHold) return p;
    direction_hold_ = 0.0f;
    engage(reverse ? 1 : kReverse);
    return {p.brake, p.throttle};
}

bool Drivetrain::can_pull_in(int gear, const DriveRequest& request, float throttle) const {
    // Off the throttle the gear is held, so the engine keeps braking the truck downhill.
    if (throttle < kPedalOn) return false;
    // What holds the truck back now (slope, drag, load) from what the engine gives and what the
    // truck does with it, against what the next gear would give once the clutch closes.
    const float road_load = force_in_gear(throttle) - request.mass * request.acceleration;
    const float next_rpm = wheel_rpm(gear, request.forward_speed);
    const float next_force =
        throttle * torque_at(next_rpm) * ratio(gear) * params_.efficiency / params_.wheel_radius;
    return next_force - road_load > request.mass * kUpshiftReserve;
}

void Drivetrain::automatic_shift(const DriveRequest& request, float throttle) {
    if (gear_ < 1 || since_shift_ < kShiftSettle) return;
    const float rpm = wheel_rpm(gear_, request.forward_speed);
    const float light_upshift = lerp(params_.idle_rpm, params_.upshift_rpm, 0.5f);
    const float up_at = lerp(light_upshift, params_.upshift_rpm, throttle);
    const float down_at = lerp(params_.idle_rpm + 150.0f, params_.downshift_rpm, throttle);
    const bool over_revving = rpm > 0.5f * (params_.governor_rpm + params_.max_rpm);
    if (gear_ < top_gear() &&
        (over_revving || (rpm > up_at && can_pull_in(gear_ + 1, request, throttle)))) {
        engage(gear_ + 1);
    } else if (gear_ > 1 && rpm < down_at) {
        engage(gear_ - 1);
    }
}

void Drivetrain::follow_revs(const DriveRequest& request, float throttle, float dt) {
    if (!request.engine_running) {
        rpm_ = std::max(0.0f, rpm_ - kRunDownRate * dt);
        return;
    }
    const float wheels = wheel_rpm(gear_, request.forward_speed);
    if (gear_ != kNeutral && !shifting()) {
        // Clutch closed: the engine turns with the wheels, or slips the clutch at launch revs.
        const float slipping = lerp(params_.idle_rpm, params_.launch_rpm, throttle);
        rpm_ = std::min(std::max(wheels, slipping), params_.max_rpm + 200.0f);
        return;
    }
    // Clutch open: free revs in neutral, the new gear's revs while it changes.
    const float target = gear_ == kNeutral ? lerp(params_.idle_rpm, params_.max_rpm, throttle)
                                           : std::clamp(wheels, params_.idle_rpm, params_.max_rpm);
    const float step = kFreeRevRate * dt;
    rpm_ += std::clamp(target - rpm_, -step, step);
}

float Drivetrain::force_in_gear(float throttle) const {
    return throttle * torque_at(rpm_) * ratio(gear_) * params_.efficiency / params_.wheel_radius;
}

float Drivetrain::engine_drag() const {
    const float share = lerp(kDragAtIdleShare, kDragAtGovernorShare, rpm_ / params_.governor_rpm);
    return params_.peak_torque * share * ratio(gear_) / params_.wheel_radius;
}

DriveResult Drivetrain::update(const DriveRequest& request, float dt) {
    last_speed_ = request.forward_speed;
    since_shift_ += dt;
    shift_timer_ = std::max(0.0f, shift_timer_ - dt);

    Pedals pedals = manual_ ? Pedals{request.accelerator, request.brake_pedal}
                            : automatic_direction(request, dt);
    if (gear_ == kReverse) pedals.throttle = std::min(pedals.throttle, kReverseThrottle);
    if (!request.engine_running) pedals.throttle = 0.0f;
    // The revs first: the gearbox judges the next gear against what the engine gives now.
    follow_revs(request, pedals.throttle, dt);
    if (!manual_ && !shifting()) automatic_shift(request, pedals.throttle);

    DriveResult result;
    result.brake = pedals.brake;
    result.throttle = pedals.throttle;
    const bool clutch_closed = request.engine_running && gear_ != kNeutral && !shifting();
    if (!clutch_closed) return result;
    const float direction = gear_ == kReverse ? -1.0f : 1.0f;
    result.force = direction * force_in_gear(pedals.throttle);
    // Off the throttle and turned by the wheels, the engine holds the truck back.
    if (pedals.throttle < kPedalOn && wheel_rpm(gear_, request.forward_speed) > params_.idle_rpm)
        result.engine_brake = engine_drag();
    return result;
}

}  // namespace zv
