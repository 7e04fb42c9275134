#pragma once

// The chase camera: a rig on the level camera (SmoothCameraRig) with twelve views that the
// player steps through with the HUD camera button or the C key. Ten chase views trail the pivot
// "Pivot_camera" (a child object of the truck) with damped yaw and height, view 11 looks from high
// above and behind, and view 1 sits the camera on the pivot in the driver's cab, where the mirror
// camera "Camera_zerkalo" is shown (hidden in every other view).
//
// The view and the pivot's offset live in the cross-scene flags (flags::SmoothCameraC):
// CAMERA_MODE1 and pos_x, pos_y, pos_z, rot_y outlive the scene; the view is also stored as
// "CAMERA_MODE1" (saved at each change, before it wraps: after view 11 the store holds 12) and
// read back when the next scene starts, so the chosen view is the first view of every scene. A
// stored 12 or more starts with view 0's values and the mirror camera hidden while CAMERA_MODE1
// keeps the number; the next press gives view 0 again.
//
// Scene data (defaults when created; the start step replaces the four camera values):
//   target           the pivot; found by the name "Pivot_camera" when the scene starts
//   distance         10   metres kept behind the pivot
//   height           5    metres above the pivot the camera aims for
//   heightDamping    2    per second
//   rotationDamping  3    per second
//   CameraZerkalo2   the mirror camera; found by the name "Camera_zerkalo" when the scene starts
// and the rig's own values (smooth_camera_rig.h).
//
// Operations: SMENA_CAMERA (the next view; the HUD camera button), ChangeCamera (applies the view
// table's row of CAMERA_MODE1; a number outside 0 to 11 changes nothing).

#include "cameras/smooth_camera_rig.h"
#include "state/cross_scene_flags.h"

namespace zv {

class SmoothCameraC : public SmoothCameraRig {
  public:
    static void bind(TypeRegistry& registry);

    static const CameraViewRow kViewTable[kViews];

    ObjectHandle target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    ObjectHandle CameraZerkalo2;

    void SMENA_CAMERA();
    void ChangeCamera();

    void next_camera_view() override { SMENA_CAMERA(); }
    bool in_cab_view() const override { return flags::SmoothCameraC.CAMERA_MODE1 == kCabView; }

    void start() override;
    void late_update() override;

  private:
    void apply_row(const CameraViewRow& row);
    void show_mirror_camera(bool shown);
};

}  // namespace zv
