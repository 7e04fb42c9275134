#pragma once

// A flat shadow under a moving object: every frame it goes to the entity's x and z at the ground
// height -1.9, takes the entity's heading (its yaw alone) and tilts by rotateX degrees about its
// own x axis so the shadow quad lies flat. When the entity is gone the shadow stays where it was.

#include "engine/component.h"

namespace zv {

class shadows : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle entity;
    float rotateX = 0.0f;  // degrees

    void update() override;
};

}  // namespace zv
