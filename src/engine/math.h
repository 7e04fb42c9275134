#pragma once

// Math types of the engine: GLM vectors and quaternions. Angles in scene data are Euler degrees
// (X pitch, Y yaw, Z roll, applied Z, then X, then Y as most editors do); inside the engine they are
// quaternions.

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
using Color = glm::vec4;

Quat euler_degrees(const Vec3& degrees);
Vec3 to_euler_degrees(const Quat& q);

}  // namespace zv
