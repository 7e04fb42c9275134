#pragma once

// The truck's vehicle controller as the game uses it. The vehicle package's truck
// (TruckController, in src/vehicle/) implements it; tests use a fake with a settable speed.

#include "engine/component.h"

namespace zv {

class CarController : public Component {
  public:
    // Drive types: which wheels the engine drives.
    static constexpr int kFrontWheelDrive = 0;
    static constexpr int kRearWheelDrive = 1;
    static constexpr int kAllWheelDrive = 2;

    // Forward speed in km/h (never negative: reversing counts as speed too).
    virtual float speed_kmh() const = 0;
    // Degrees the cab's steering wheel stands turned by the steering, positive to the right (the
    // road wheels' angle times the steering ratio); 0 for a car that does not say.
    virtual float steering_wheel_degrees() const { return 0.0f; }
    // Engine revolutions per minute, for the cab's rev counter; 0 for a car that does not say.
    virtual float engine_rpm() const { return 0.0f; }

    // Off: the player's inputs (keys, pad, on-screen controls, scripted drive) are ignored.
    bool control_enabled = true;
    // Off: no drive force and the engine sound stops.
    bool engine_running = true;
    // Brake the game applies on its own, 0 to 1, on top of the player's.
    float brake_input = 0.0f;
    float max_engine_sound_volume = 1.0f;
    int drive_type = kRearWheelDrive;
    // 0..1: how hard the engine drives the truck this frame, forwards or in reverse; 0 coasting,
    // braking, shifting or with the control off. The vehicle package writes it, the game reads it.
    float drive_effort = 0.0f;
};

}  // namespace zv
