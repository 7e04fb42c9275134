#pragma once

// Package-wide settings of the vehicle package that outlive scenes: the mobile control scheme.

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

private:
    int scheme_ = kTouchButtons;
};

}  // namespace zv
