#pragma once

// Marks the truck's load bed: its object sits at the centre of the deck's top face, in the
// truck's orientation, so a level puts a load on the truck by placing the load's bottom there
// (or `above` it). The inner size between the side rails and the rails' height are here for the
// levels that size or stack loads; `comment` says the same in words for people reading the
// template.
//
// `looks` are the bed's ways of being drawn (a flat bed of boards, a steel tipper), objects under
// it of which one is shown; the colliders beside them serve every look. A load asks for its look
// (bed_look.h).

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace zv {

class LoadBed : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float width = 2.3f;        // m between the side rails
    float length = 5.4f;       // m from the headboard to the tailgate
    float rail_height = 0.3f;  // m above the deck
    std::string comment;
    std::vector<ObjectHandle> looks;

    // The world point `height` metres above the deck's centre (a load's bottom at 0).
    Vec3 above(float height) const;
    // Shows the look of that name and hides the others; false, changing nothing, when there is
    // no look of that name.
    bool show_look(std::string_view name);
    // The look shown, nullptr when none is.
    Object* shown_look() const;
};

}  // namespace zv
