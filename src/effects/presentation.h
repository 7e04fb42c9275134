#pragma once

// A showcase object that drives one fixed route and stops: along its own left axis until its world
// x reaches 35.5, an about-turn, back until x is 20 or less, a quarter turn, and then it stands.
// The three flags are the route's state and can be set in the scene to start it part-way.

#include "engine/component.h"

namespace zv {

class Presentation : public Component {
  public:
    static void bind(TypeRegistry& registry);

    bool left = true;      // still on the outward leg
    bool rotated = false;  // the about-turn is done
    bool move = false;     // the final quarter turn is done

    void update() override;
};

}  // namespace zv
