#pragma once

// What the game's two twelve-view cameras share (the chase camera SmoothCameraC and the cab
// camera SmoothCameraC1_PELK): a rig on the level camera object "MainCameraGame" that follows the
// truck through a pivot, a child object of the truck that the rig moves to the current view's
// offset and yaw. The rig moves its own object; the Camera sits on a child of it ("Camera", with
// the post effects), which only adds the cab view's downward look.
//
// Chase views (every view but the cab view) follow the pivot with damped yaw and height:
//   - the yaw difference to the pivot's yaw is wrapped into 0..360 degrees and taken the short
//     way (above 180 it turns the other way), times rotationDamping * dt clamped to 0..1;
//   - the height moves towards the pivot's height plus `height` by heightDamping * dt, clamped;
//   - horizontally the camera stays `distance` behind the pivot along the new yaw, and looks at
//     the pivot with the world's up kept up.
// dt is the frame's game time, so a paused game keeps the yaw and the height. The first chase frame
// after the scene starts takes the view's yaw and height at once: a level opens on its view
// instead of drifting into it from where the level set-up made the camera. The camera is then
// kept out of walls, buildings and the ground between the truck and it (CameraClearance); the
// damped yaw and height carry on from where the camera would have been, so a wall does not drag
// the view down after it.
//
// The cab view puts the camera on the pivot with the pivot's rotation, looking cab_pitch degrees
// down past the steering wheel at the road; the truck's CabView hides the cab's shell and runs
// the live mirrors while it lasts. The view number the level's mirror button reads
// (TruckCamera::CurrentNumberCam) is 2 in the cab and 1 in every other view, as the truck
// camera's own cab view and chase view would give.
//
// Scene data shared by both rigs (with the defaults):
//   chase_field_of_view  60   vertical degrees in the chase views
//   cab_field_of_view    75   in the cab view: both side mirrors in sight from the driver's seat
//   cab_pitch            10   degrees the cab view looks down
//   change_camera_key    "C"  released: the next view ("" none)
//   occlusion            true keep the camera in front of what it would pass into

#include <string>

#include "platform/camera_clearance.h"
#include "platform/camera_rig.h"

namespace zv {

class Camera;

// One row of a rig's view table: the camera values and the pivot's place relative to the truck
// (x to the right, y up, z forward; the yaw in degrees).
struct CameraViewRow {
    float distance;
    float height;
    float heightDamping;
    float rotationDamping;
    Vec3 pivot;
    float pivot_yaw;
};

class SmoothCameraRig : public CameraRig {
  public:
    static constexpr int kViews = 12;
    static constexpr int kCabView = 1;

    float chase_field_of_view = 60.0f;
    float cab_field_of_view = 75.0f;
    float cab_pitch = 10.0f;
    std::string change_camera_key = "C";
    bool occlusion = true;

    // The yaw step of the follow rule: from `current` towards `wanted` (degrees) the short way, by
    // `factor` (damping times dt, clamped to 0..1 here).
    static float damped_yaw(float current, float wanted, float factor);

  protected:
    // Whether the change-camera key was released this frame.
    bool camera_key_released() const;
    // Puts `pivot` at `offset` relative to its parent with `yaw` about the vertical axis.
    static void place_pivot(Object& pivot, const Vec3& offset, float yaw);
    // One frame of a chase view behind `pivot`.
    void follow(const Object& pivot, float distance, float height, float height_damping,
                float rotation_damping);
    // One frame of the cab view on `pivot`.
    void sit_in_cab(const Object& pivot);
    // The next chase frame lands on its yaw and height at once (the scene's first).
    void snap_next_follow() { snap_ = true; }
    // What a change between the cab and the chase views changes besides the camera's place: the
    // lens, the truck's cab parts and the view number the mirror button reads.
    void show_cab(const Object* pivot, bool cab);

  private:
    Camera* lens() const;

    CameraClearance clearance_;
    // Where the follow rule left the camera before the clearance pulled it in, and where the
    // camera was put: while it is still there, the next frame carries on from the former.
    bool snap_ = false;
    bool following_ = false;
    float follow_yaw_ = 0.0f;
    float follow_height_ = 0.0f;
    Vec3 placed_{0.0f};
};

template <class T>
class TypeBuilder;

// A field of the rigs' common part, as a field of the rig type T.
template <class T, class F>
F T::*rig_member(F SmoothCameraRig::*member) {
    return member;
}

// The fields both twelve-view cameras have; each rig's bind adds its own after them.
template <class T>
TypeBuilder<T> bind_rig_fields(TypeBuilder<T> b) {
    return b.field("target", &T::target)
        .field("distance", &T::distance)
        .field("height", &T::height)
        .field("heightDamping", &T::heightDamping)
        .field("rotationDamping", &T::rotationDamping)
        .field("CameraZerkalo2", &T::CameraZerkalo2)
        .field("chase_field_of_view", rig_member<T>(&SmoothCameraRig::chase_field_of_view))
        .field("cab_field_of_view", rig_member<T>(&SmoothCameraRig::cab_field_of_view))
        .field("cab_pitch", rig_member<T>(&SmoothCameraRig::cab_pitch))
        .field("change_camera_key", rig_member<T>(&SmoothCameraRig::change_camera_key))
        .field("occlusion", rig_member<T>(&SmoothCameraRig::occlusion));
}

}  // namespace zv
