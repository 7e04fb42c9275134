#pragma once

// Package-wide settings of the vehicle package that outlive scenes: the mobile control scheme
// and the player's steering aids.

#include <algorithm>

#include "engine/engine.h"

namespace zv {

class VehiclePackage final : public EngineSystem {
  public:
    // Mobile control schemes.
    static constexpr int kTouchButtons = 0;
    static constexpr int kTilt = 1;
    static constexpr int kSteeringWheel = 2;
    static constexpr int kJoystick = 3;

    int mobile_scheme() const { return scheme_; }
    // Values outside 0..3 are ignored.
    void set_mobile_scheme(int scheme) {
        if (scheme >= kTouchButtons && scheme <= kJoystick) scheme_ = scheme;
    }

    // The player's steering aids, each kept within its range (a value that is not a number is
    // ignored):
    //   steer sensitivity  0.5..2, what the analogue steering (tilt, the pad's stick, the
    //                      on-screen wheel and stick) is multiplied by before full lock
    //   stick dead zone    0..0.5 of the pad stick's travel that reads as centred
    //   tilt dead zone     0..0.3 g of sideways tilt that reads as level
    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.0f;
    static constexpr float kMaxStickDeadZone = 0.5f, kMaxTiltDeadZone = 0.3f;
    static constexpr float kDefaultSensitivity = 1.0f;
    static constexpr float kDefaultStickDeadZone = 0.12f;
    static constexpr float kDefaultTiltDeadZone = 0.05f;

    float steer_sensitivity() const { return sensitivity_; }
    float stick_dead_zone() const { return stick_dead_zone_; }
    float tilt_dead_zone() const { return tilt_dead_zone_; }
    void set_steer_sensitivity(float v) { set(sensitivity_, v, kMinSensitivity, kMaxSensitivity); }
    void set_stick_dead_zone(float v) { set(stick_dead_zone_, v, 0.0f, kMaxStickDeadZone); }
    void set_tilt_dead_zone(float v) { set(tilt_dead_zone_, v, 0.0f, kMaxTiltDeadZone); }

  private:
    static void set(float& field, float v, float lo, float hi) {
        if (v == v) field = std::clamp(v, lo, hi);
    }

    int scheme_ = kTouchButtons;
    float sensitivity_ = kDefaultSensitivity;
    float stick_dead_zone_ = kDefaultStickDeadZone;
    float tilt_dead_zone_ = kDefaultTiltDeadZone;
};

}  // namespace zv
