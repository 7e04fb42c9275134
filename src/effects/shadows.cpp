#include "effects/shadows.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {
constexpr float kGroundY = -1.9f;

// The rotation with its x and z parts dropped. An entity turned exactly upside down about a level
// axis has no yaw part left at all; it then counts as facing straight ahead.
Quat heading_of(const Quat& q) {
    Quat yaw(q.w, 0.0f, q.y, 0.0f);
    float length = std::sqrt(yaw.w * yaw.w + yaw.y * yaw.y);
    if (length < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return Quat(yaw.w / length, 0.0f, yaw.y / length, 0.0f);
}
}  // namespace

void shadows::update() {
    Object* followed = entity.get();
    if (!followed) return;
    Vec3 p = followed->position();
    Object& o = object();
    o.set_position(Vec3(p.x, kGroundY, p.z));
    o.set_rotation(heading_of(followed->rotation()) *
                   glm::angleAxis(glm::radians(rotateX), Vec3(1, 0, 0)));
}

void shadows::bind(TypeRegistry& registry) {
    registry.add<shadows>("shadows")
        .field("entity", &shadows::entity)
        .field("rotateX", &shadows::rotateX);
}

}  // namespace zv
