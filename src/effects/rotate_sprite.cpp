/*
 * Adds a small turn to the object's local rotation on each update, scaled by the frame time so the
 * speed does not depend on the frame rate. At 180 degrees per second, a 0.02-second frame adds 3.6
 * degrees.
 */
#include "effects/rotate_sprite.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void rotate_sprite::update() {
    float step = Rotate_z * static_cast<float>(engine().time().delta());
    Object& o = object();
    o.set_local_rotation(o.local_rotation() * glm::angleAxis(glm::radians(step), Vec3(0, 0, 1)));
}

void rotate_sprite::bind(TypeRegistry& registry) {
    registry.add<rotate_sprite>("rotate_sprite")
        .field("Rotate_z", &rotate_sprite::Rotate_z)
        .field("Rotate_x", &rotate_sprite::Rotate_x)
        .field("Rotate_y", &rotate_sprite::Rotate_y)
        .field("start_rotate", &rotate_sprite::start_rotate);
}

}  // namespace zv
