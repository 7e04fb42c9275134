#include "effects/rotate_sprite.h"

#include "engine/engine.h"

namespace zv {

void rotate_sprite::update() {
    float step = Rotate_z * static_cast<float>(engine().time().delta());
    Object& o = object();
    o.set_local_rotation(o.local_rotation() * glm::angleAxis(glm::radians(step), Vec3(0, 0, 1)));
}

}  // namespace zv
