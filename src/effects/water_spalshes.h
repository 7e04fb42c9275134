#pragma once

// A water zone: a trigger volume that raises WaterON (WaterON2..4) while wheel 1 (2..4) is inside
// it, with the same entry and exit rules as the mud zone; a wheel's entry also records the zone's
// height in PoswatY. Only wheel 1 washes the truck (CarmatDirt).
//
// Splash, when set, is the zone's spray: while any wheel is in this zone it emits SplashRate
// particles per second at the water line under the wheel that entered first, and none otherwise.

#include <vector>

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class ParticleEmitter;

class WaterSpalshes : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<ParticleEmitter> Splash;
    float SplashRate = 40.0f;  // particles per second

    void start() override;
    void update() override;
    void on_trigger_enter(Object& other) override;
    void on_trigger_exit(Object& other) override;

    // The flag of wheel 1 to 4; nullptr for any other number.
    static int* wheel_flag(int wheel);

  private:
    std::vector<ObjectHandle> wheels_inside_;  // of this zone, in order of entry
};

}  // namespace zv
