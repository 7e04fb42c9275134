/*
 * Turns a camera's pose and lens settings into view and projection matrices, clamping the lens
 * values first.
 */
#include "render/camera_view.h"

#include <algorithm>

#include "engine/camera.h"

namespace zv {

CameraView camera_view(const Camera& camera, float aspect, float far_limit) {
    CameraView v;
    const Object& o = camera.object();
    v.eye = o.position();
    Quat q = o.rotation();
    v.forward = q * Vec3(0, 0, 1);
    Mat4 rigid = glm::translate(Mat4(1.0f), v.eye) * glm::mat4_cast(q);
    v.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
    v.aspect = std::max(aspect, 0.01f);
    v.near_clip = std::max(camera.near_clip, 0.01f);
    // The far plane stays at least 0.1 beyond the near one, so the projection never divides by
    // zero: near 0.3 with far_limit 0.2 gives 0.4.
    v.far_clip = std::max(std::min(camera.far_clip, far_limit), v.near_clip + 0.1f);
    v.vertical_fov = std::clamp(camera.field_of_view, 1.0f, 179.0f);
    v.projection =
        glm::perspective(glm::radians(v.vertical_fov), v.aspect, v.near_clip, v.far_clip);
    return v;
}

}  // namespace zv
