#include "cameras/smooth_camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "platform/cab_view.h"
#include "platform/truck_camera.h"

namespace zv {

namespace {

// Where the clearance sweep starts: this high above the truck's origin, inside the truck's own
// body (which never stops the sweep) and clear of the ground and of anything the truck passes.
constexpr float kFocusHeight = 1.5f;
// A camera still this close to where the rig put it has not been moved by anything else.
constexpr float kStillPlaced = 1e-3f;

// Heading of a rotation about the world's up axis, degrees; 0 looks along +Z.
float yaw_of(const Quat& q) {
    Vec3 f = q * Vec3(0.0f, 0.0f, 1.0f);
    if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f)
        f = q * Vec3(0.0f, 1.0f, 0.0f);  // straight down
    return glm::degrees(std::atan2(f.x, f.z));
}

float wrap_degrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

Quat yaw_rotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f));
}
// Positive pitch looks down.
Quat pitch_rotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f));
}

// Looking along `direction` with the world's up kept up.
Quat look_along(const Vec3& direction) {
    float length = glm::length(direction);
    if (length < 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 d = direction / length;
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    float pitch = glm::degrees(-std::asin(std::clamp(d.y, -1.0f, 1.0f)));
    return yaw_rotation(yaw) * pitch_rotation(pitch);
}

const Object& root_of(const Object& o) {
    const Object* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

}  // namespace

float SmoothCameraRig::damped_yaw(float current, float wanted, float factor) {
    float difference = wanted - current;
    difference -= 360.0f * std::floor(difference / 360.0f);
    difference = std::clamp(difference, 0.0f, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;  // the short way round
    return current + difference * std::clamp(factor, 0.0f, 1.0f);
}

bool SmoothCameraRig::camera_key_released() const {
    auto* input = engine().find_system<InputModel>();
    return input && !change_camera_key.empty() && input->key_up(change_camera_key);
}

void SmoothCameraRig::place_pivot(Object& pivot, const Vec3& offset, float yaw) {
    pivot.set_local_position(offset);
    pivot.set_local_rotation(yaw_rotation(yaw));
}

Camera* SmoothCameraRig::lens() const { return object().get_component_in_children<Camera>(); }

void SmoothCameraRig::follow(const Object& pivot, float distance, float height,
                             float height_damping, float rotation_damping) {
    const float dt = static_cast<float>(engine().time().delta());
    Object& self = object();
    float current_yaw = yaw_of(self.rotation());
    float current_height = self.position().y;
    if (following_ && glm::distance(self.position(), placed_) < kStillPlaced) {
        current_yaw = follow_yaw_;
        current_height = follow_height_;
    }
    const Vec3 target = pivot.position();
    const float snap = snap_ ? 1.0f : 0.0f;
    snap_ = false;
    const float yaw = wrap_degrees(
        damped_yaw(current_yaw, yaw_of(pivot.rotation()), std::max(rotation_damping * dt, snap)));
    const float wanted_height = target.y + height;
    const float new_height =
        current_height + (wanted_height - current_height) *
                             std::clamp(std::max(height_damping * dt, snap), 0.0f, 1.0f);
    Vec3 position = target - distance * (yaw_rotation(yaw) * Vec3(0.0f, 0.0f, 1.0f));
    position.y = new_height;
    following_ = true;
    follow_yaw_ = yaw;
    follow_height_ = new_height;

    if (occlusion) {
        const Object& truck = root_of(pivot);
        const Vec3 focus = truck.position() + truck.rotation() * Vec3(0.0f, kFocusHeight, 0.0f);
        position = clearance_.apply(engine().physics(), focus, position, dt);
    }
    self.set_position(position);
    self.set_rotation(look_along(target - position));
    placed_ = self.position();
    if (Camera* camera = lens()) {
        camera->object().set_local_position(Vec3(0.0f));
        camera->object().set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        camera->field_of_view = chase_field_of_view;
    }
}

void SmoothCameraRig::sit_in_cab(const Object& pivot) {
    Object& self = object();
    self.set_position(pivot.position());
    self.set_rotation(pivot.rotation());
    following_ = false;
    clearance_.reset();
    if (Camera* camera = lens()) {
        camera->object().set_local_position(Vec3(0.0f));
        camera->object().set_local_rotation(pitch_rotation(cab_pitch));
        camera->field_of_view = cab_field_of_view;
    }
}

void SmoothCameraRig::show_cab(const Object* pivot, bool cab) {
    if (pivot)
        if (CabView* parts = CabView::of_truck(pivot)) parts->set_in_cab(cab);
    // The truck camera's own numbers: 2 is its cab view, 1 its chase view.
    TruckCamera::CurrentNumberCam = cab ? 2 : 1;
    if (Camera* camera = lens())
        camera->field_of_view = cab ? cab_field_of_view : chase_field_of_view;
}

}  // namespace zv
