#pragma once

// Sits on the truck's load. The level is lost when the load is farther than Distance_gruz from
// the truck "Kamaz" (between object origins), checked on every frame whose counter is a multiple
// of 50; a loss clears a finish. Exactly Distance_gruz away still counts as carried.
//
// Scene fields:
//   Distance_gruz   float, scene units: the largest allowed distance from the truck
// Found when the scene starts: `cars`, the truck "Kamaz".

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class potera_gruza : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr int kCheckPeriod = 50;  // frames

    float Distance_gruz = 10.0f;
    ObjectHandle cars;

    void start() override;
    void late_update() override;
};

}  // namespace zv
