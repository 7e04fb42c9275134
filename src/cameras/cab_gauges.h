#pragma once

// The dashboard's dials: the speedometer's and the rev counter's needles turn with the truck's
// speed and engine revolutions. Each needle object is turned clockwise (seen from the driver, its
// own z axis pointing away from the driver) from the rest angle the scene gave it, by `sweep`
// degrees at the dial's full scale. It sits on the truck (or a part of it) and reads the truck's
// car controller; without one the needles rest.
//
// Scene data (defaults):
//   speed_needle, rpm_needle   the needle objects (either may be unset)
//   full_speed_kmh  120        the speedometer's full scale
//   full_rpm        3000       the rev counter's
//   sweep           240        degrees from zero to full scale

#include "engine/component.h"

namespace zv {

class CarController;

class CabGauges : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle speed_needle;
    ObjectHandle rpm_needle;
    float full_speed_kmh = 120.0f;
    float full_rpm = 3000.0f;
    float sweep = 240.0f;

    void start() override;
    void late_update() override;

  private:
    struct Needle {
        Quat rest{1.0f, 0.0f, 0.0f, 0.0f};
        bool ready = false;
    };
    void turn(const ObjectHandle& needle, Needle& state, float share);

    Ref<CarController> car_;
    Needle speed_;
    Needle rpm_;
};

}  // namespace zv
