#pragma once

// Sits on the truck. A fence (tag "Ograda") that the truck's trigger volume brushes while the
// truck moves (PlayerCarManager's published speed above 0.005 km/h) becomes a loose physical
// object of mass 20 that falls and moves from then on. Brushed by a standing truck, it stays.

#include "engine/component.h"

namespace zv {

class PlayerTriggerDistruct : public Component {
  public:
    static constexpr float kLooseningSpeedKmh = 0.005f;
    static constexpr float kFenceMass = 20.0f;

    void on_trigger_enter(Object& other) override;
};

}  // namespace zv
