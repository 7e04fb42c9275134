#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/reflection.h"

namespace zv {

// The world is laid out as the game's scene data has always been: +X to the right, +Y up, +Z
// forward. A camera looks along its object's +Z with its +X on the right of the picture; the view
// matrix is its rigid transform inverted, with z turned to OpenGL's -Z.
Mat4 Camera::view_matrix() const {
    Mat4 rigid =
        glm::translate(Mat4(1.0f), object().position()) * glm::mat4_cast(object().rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

Mat4 Camera::projection_matrix(float aspect) const {
    return glm::perspective(glm::radians(field_of_view), aspect, near_clip, far_clip);
}

void Camera::screen_ray(const Vec2& point, const Vec2& size, Vec3& origin, Vec3& direction) const {
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    Vec2 ndc(2.0f * point.x / std::max(size.x, 1.0f) - 1.0f,
             1.0f - 2.0f * point.y / std::max(size.y, 1.0f));
    Mat4 inv = glm::inverse(projection_matrix(aspect) * view_matrix());
    Vec4 near_p = inv * Vec4(ndc, -1.0f, 1.0f);
    Vec4 far_p = inv * Vec4(ndc, 1.0f, 1.0f);
    origin = Vec3(near_p) / near_p.w;
    direction = glm::normalize(Vec3(far_p) / far_p.w - origin);
}

bool Camera::world_to_screen(const Vec3& world, const Vec2& size, Vec2& out) const {
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    Vec4 clip = projection_matrix(aspect) * view_matrix() * Vec4(world, 1.0f);
    if (clip.w <= 0.0f) return false;
    Vec3 ndc = Vec3(clip) / clip.w;
    out = Vec2((ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y);
    return true;
}

void register_camera_types(TypeRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("field_of_view", &Camera::field_of_view)
        .field("near_clip", &Camera::near_clip)
        .field("far_clip", &Camera::far_clip)
        .field("depth", &Camera::depth)
        .field("target", &Camera::target)
        .field("background", &Camera::background)
        .field("max_redraw_rate", &Camera::max_redraw_rate);
}

}  // namespace zv
