#pragma once

// Conversions between the engine's GLM types and Bullet's. Bullet is built in single precision on
// every platform we ship, so these are plain copies.

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform to_bt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(to_bt(q), to_bt(p));
}

inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace zv
