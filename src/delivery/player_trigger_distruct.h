#pragma once

// Sits on the truck. A fence (tag "Ograda") that one of the truck's trigger volumes brushes while
// the truck moves (PlayerCarManager's published speed above 0.005 km/h) becomes a loose physical
// object of mass 20 that falls and moves from then on. Brushed by a standing truck, it stays.
//
// The truck carries a sensor box a little larger than its body ("Fence_sensor" in its template),
// so a fence comes loose before the body reaches it and the truck drives through instead of
// stopping dead against a fixed piece. A fence still inside the sensor when the truck sets off is
// brushed while moving and comes loose then: once the truck is faster than walking pace, since a
// standing truck rocks on its springs faster than 0.005 km/h.

#include "engine/component.h"

namespace zv {

class PlayerTriggerDistruct : public Component {
  public:
    static constexpr float kLooseningSpeedKmh = 0.005f;
    static constexpr float kSetOffSpeedKmh = 1.0f;  // for a fence already inside a trigger
    static constexpr float kFenceMass = 20.0f;
    static constexpr const char* kFenceTag = "Ograda";

    void on_trigger_enter(Object& other) override;
    void on_trigger_stay(Object& other) override;

    // Gives a fence its body (once; a second body would fight the first).
    static void loosen(Object& fence);

  private:
    void brush(Object& other, float above_kmh);
};

}  // namespace zv
