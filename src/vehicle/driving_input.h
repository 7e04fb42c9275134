#pragma once

// What the player asks of the truck this frame, gathered from every way of driving it at once:
// the keyboard (arrows or WASD, Space for the brakes, H for the handbrake), a gamepad (right
// trigger accelerates, left trigger is the brake pedal, left stick steers), the console's
// scripted drive, and the on-screen controls of the mobile scheme in use. Whichever source pushes
// a pedal or the steering furthest wins, so picking up the pad while a key is held just works.

#include "engine/input_model.h"

namespace zv {

struct DriverCommand {
    float accelerator = 0.0f;  // 0..1
    float brake_pedal = 0.0f;  // 0..1: brakes; in automatic, held at a standstill, reverses
    float brake = 0.0f;        // 0..1: the brakes alone (Space, the script's brake)
    float steer = 0.0f;        // -1 full left .. 1 full right
    bool handbrake = false;

    // The stronger pedals and the steering pushed further of the two.
    void merge(const DriverCommand& other);
};

// The player's steering aids (the vehicle package keeps them): the pad stick's dead zone and what
// analogue steering is multiplied by. Keys and on-screen arrows steer fully either way.
struct SteeringAids {
    float sensitivity = 1.0f;
    float stick_dead_zone = 0.12f;
};

// Presses of this frame that are not held controls.
struct DriverActions {
    bool gear_up = false;
    bool gear_down = false;
    bool toggle_manual = false;
    bool toggle_lights = false;
};

class DrivingInput {
  public:
    // Keys, pad and script, merged with `touch` from the on-screen controls.
    static DriverCommand held(const InputModel& input, const DriverCommand& touch,
                              const SteeringAids& aids = {});
    // E / Q or the pad's shoulders shift, M switches manual and automatic, L the headlights.
    static DriverActions pressed(const InputModel& input);

    static DriverCommand keyboard(const InputModel& input);
    static DriverCommand gamepad(const InputModel& input, const SteeringAids& aids = {});
    static DriverCommand script(const InputModel& input);
};

}  // namespace zv
