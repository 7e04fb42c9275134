#pragma once

// Marks the truck's load bed: its object sits at the centre of the deck's top face, in the
// truck's orientation, so a level puts a load on the truck by placing the load's bottom there
// (or `above` it). The inner size between the side rails and the rails' height are here for the
// levels that size or stack loads; `comment` says the same in words for people reading the
// template.

#include <string>

#include "engine/component.h"

namespace zv {

class LoadBed : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float width = 2.3f;        // m between the side rails
    float length = 5.4f;       // m from the headboard to the tailgate
    float rail_height = 0.3f;  // m above the deck
    std::string comment;

    // The world point `height` metres above the deck's centre (a load's bottom at 0).
    Vec3 above(float height) const;
};

}  // namespace zv
