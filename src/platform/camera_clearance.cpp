/*
 * Shortens the line from focus to wanted to the free distance the sweep reports: an obstacle pulls
 * the camera in at once, while allowed_, kept between calls, limits how fast it moves out again.
 */
#include "platform/camera_clearance.h"

#include <algorithm>

#include "engine/physics_world.h"

namespace zv {

Vec3 CameraClearance::apply(PhysicsWorld& physics, const Vec3& focus, const Vec3& wanted,
                            float dt) {
    const Vec3 offset = wanted - focus;
    const float length = glm::length(offset);
    // A near-zero length would also spoil the division at the end.
    if (!physics.enabled() || length < 1e-4f) {
        allowed_.reset();
        return wanted;
    }
    float free = length;
    if (auto hit = physics.sphere_cast_static(focus, wanted, radius))
        free = std::clamp(hit->distance, 0.0f, length);
    float allowed = free;
    // At a dt of 1/60 s the distance grows by at most 0.1 m per call.
    if (allowed_) allowed = std::min(free, *allowed_ + kRecoverSpeed * std::max(dt, 0.0f));
    if (allowed >= length) {
        allowed_.reset();
        return wanted;
    }
    allowed_ = allowed;
    return focus + offset * (allowed / length);
}

}  // namespace zv
