#pragma once

// The interstitial card of the local ad network (LocalAdNetwork builds it; it is not scene data):
// counts down on its close button in real time and closes when the button is tapped.

#include "engine/component.h"

namespace zv {

class LocalAdNetwork;

class AdCard : public Component {
  public:
    static void bind(TypeRegistry& registry);

    LocalAdNetwork* network = nullptr;  // the network that showed it; it outlives every scene

    // Bound to the close button; does nothing before the card may be closed.
    void Close();

    void update() override;
};

}  // namespace zv
