#pragma once

// The cab and multi-view camera: the chase camera's sister (SmoothCameraRig) with a twelve-view
// table of its own, for the truck's cab rig. Its view and pivot values live in the camera itself,
// not in class-level flags; it shares the stored view "CAMERA_MODE1" with the chase camera, so a
// view chosen with either is the first view of both in the next scene (a stored 12 or more starts
// as view 0). In the cab view (view 1) both mirror cameras are shown and the level's ambient sound
// is turned down (0.1 when a scene starts in the cab, 0.2 on switching into it, 0.85 in every
// other view); leaving the cab turns the ambience up at once and hides the mirror cameras at the
// next camera step.
//
// Scene data (defaults when created; the start step replaces the camera values):
//   CAMERA_MODE1     the current view, 0 to 11 (read from the store when loaded)
//   pos_x pos_y pos_z rot_y   the pivot's offset from its parent (the truck) and its yaw
//   target           the pivot
//   distance 10, height 5, heightDamping 2, rotationDamping 3   as the chase camera's
//   CameraZerkalo, CameraZerkalo2   the two mirror cameras, shown only in the cab view
//   Ambient          the level's ambient sound (an object with an AudioSource); may be unset
// and the rig's own values (smooth_camera_rig.h). The level camera is made apart from the truck,
// so references the scene leaves unset are found by name when the scene starts: the pivot
// "Pivot_camera_PELK", the mirror cameras "Camera_zerkalo_left" and "Camera_zerkalo_right", the
// ambience "Sounds_level".
//
// Operations: Change_my_Camera (the next view; the HUD camera button and the C key), Camera_modes
// (applies the view of CAMERA_MODE1: the row, the mirror cameras, the ambient volume).

#include "cameras/smooth_camera_rig.h"

namespace zv {

class SmoothCameraC1_PELK : public SmoothCameraRig {
  public:
    static void bind(TypeRegistry& registry);

    static const CameraViewRow kViewTable[kViews];
    static constexpr float kCabAmbientAtStart = 0.1f;
    static constexpr float kCabAmbient = 0.2f;
    static constexpr float kOutsideAmbient = 0.85f;

    int CAMERA_MODE1 = 0;
    float pos_x = 0.0f;
    float pos_y = 0.0f;
    float pos_z = 0.0f;
    float rot_y = 0.0f;
    ObjectHandle target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    ObjectHandle CameraZerkalo;
    ObjectHandle CameraZerkalo2;
    ObjectHandle Ambient;

    void Change_my_Camera();
    void Camera_modes();

    void next_camera_view() override { Change_my_Camera(); }
    bool in_cab_view() const override { return CAMERA_MODE1 == kCabView; }

    void awake() override;
    void start() override;
    void late_update() override;

  private:
    void find_unset_references();
    void apply_row();
    void show_mirror_cameras(bool shown);
    void set_ambient(float volume);
};

}  // namespace zv
