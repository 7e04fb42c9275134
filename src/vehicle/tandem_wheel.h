#pragma once

// A wheel that only looks like one: the second rear axle of the six-wheeled truck, whose physics
// has four wheels. It turns, steers and rises with the physics wheel ahead of it (`leader`,
// "Koleso3" or "Koleso4") at the distance the template sets between them, so the two rear axles
// read as one bogie. It carries no collider: the zones and sensors know the four real wheels only.

#include "engine/component.h"

namespace zv {

class TandemWheel : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle leader;

    void awake() override;
    // After the truck has placed its wheels for the frame.
    void late_update() override;

  private:
    // From the leader's place to this wheel's, in the truck's frame, as the template has them.
    Vec3 offset_{0.0f};
};

}  // namespace zv
