#include "vehicle/driving_input.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// Triggers rest a little off zero; the stick's dead zone is the player's.
constexpr float kTriggerDeadZone = 0.12f;

// Travel inside the dead zone reads as zero; past it the value starts again from zero and still
// reaches full travel.
float dead_zone(float value, float zone) {
    const float magnitude = std::abs(value);
    if (magnitude <= zone) return 0.0f;
    return std::copysign((magnitude - zone) / std::max(1.0f - zone, 1e-3f), value);
}

bool either(const InputModel& input, const char* a, const char* b) {
    return input.key(a) || input.key(b);
}

}  // namespace

void DriverCommand::merge(const DriverCommand& other) {
    accelerator = std::max(accelerator, other.accelerator);
    brake_pedal = std::max(brake_pedal, other.brake_pedal);
    brake = std::max(brake, other.brake);
    if (std::abs(other.steer) > std::abs(steer)) steer = other.steer;
    handbrake = handbrake || other.handbrake;
}

DriverCommand DrivingInput::keyboard(const InputModel& input) {
    DriverCommand c;
    c.accelerator = either(input, "Up", "W") ? 1.0f : 0.0f;
    c.brake_pedal = either(input, "Down", "S") ? 1.0f : 0.0f;
    c.brake = input.key("Space") ? 1.0f : 0.0f;
    c.steer =
        (either(input, "Right", "D") ? 1.0f : 0.0f) - (either(input, "Left", "A") ? 1.0f : 0.0f);
    c.handbrake = input.key("H");
    return c;
}

DriverCommand DrivingInput::gamepad(const InputModel& input, const SteeringAids& aids) {
    DriverCommand c;
    if (!input.gamepad_connected) return c;
    c.accelerator = std::clamp(dead_zone(input.axis("righttrigger"), kTriggerDeadZone), 0.0f, 1.0f);
    c.brake_pedal = std::clamp(dead_zone(input.axis("lefttrigger"), kTriggerDeadZone), 0.0f, 1.0f);
    const float stick = dead_zone(input.axis("leftx"), aids.stick_dead_zone);
    c.steer = std::clamp(stick * aids.sensitivity, -1.0f, 1.0f);
    c.handbrake = input.key("pad_b");
    return c;
}

// The console's `drive THROTTLE STEER BRAKE`: a negative throttle is the brake pedal, so a
// script reverses the way a player does.
DriverCommand DrivingInput::script(const InputModel& input) {
    DriverCommand c;
    if (!input.scripted_drive) return c;
    const DriveInput& d = *input.scripted_drive;
    c.accelerator = std::clamp(d.throttle, 0.0f, 1.0f);
    c.brake_pedal = std::clamp(-d.throttle, 0.0f, 1.0f);
    c.steer = std::clamp(d.steer, -1.0f, 1.0f);
    c.brake = std::clamp(d.brake, 0.0f, 1.0f);
    return c;
}

DriverCommand DrivingInput::held(const InputModel& input, const DriverCommand& touch,
                                 const SteeringAids& aids) {
    DriverCommand c = keyboard(input);
    c.merge(gamepad(input, aids));
    c.merge(script(input));
    c.merge(touch);
    return c;
}

DriverActions DrivingInput::pressed(const InputModel& input) {
    DriverActions a;
    a.gear_up = input.key_down("E") || input.key_down("pad_rightshoulder");
    a.gear_down = input.key_down("Q") || input.key_down("pad_leftshoulder");
    a.toggle_manual = input.key_down("M");
    // On release, as the level's headlights indicator counts it, so the two stay in step.
    a.toggle_lights = input.key_up("L");
    return a;
}

}  // namespace zv
