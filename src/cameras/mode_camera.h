#pragma once

// A camera button that is an object of the 3D scene (the dashboard's camera button in the cab):
// a tap that ends on it plays a click and advances a tap counter, the class-level CAMERA_MODE1
// (0 to 11, back to 0 at 12, and 0 again in every scene that carries it). With Camera_rig set, a
// counted tap also steps that camera rig to its next view, as the HUD camera button does.
//
// Every frame it also holds Camera_PIVOT_ENTITY at the class-level offset pos_x, pos_y, pos_z and
// yaw rot_y relative to its parent, set to (0, 1, 0) and 0 when the scene starts.
//
// A tap is the first pointer (the mouse's button, or the first finger) let go this frame, on no
// interface element; the ray goes from the main camera through that point, without a distance
// limit, and counts when the nearest collider it hits belongs to Camera_button (the object or one
// of its parts). A tap on any other object, or on empty sky, changes nothing.
//
// Scene data:
//   Camera_button        the 3D button; found by the name "Knopka_camera" when unset
//   Click_sound          clip name of the click
//   camera               where the click plays (unset: the button itself)
//   Camera_PIVOT_ENTITY  the object held in place; may be unset
//   Camera_rig           the camera rig a tap steps; may be unset

#include <string>

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class Camera;
class CameraRig;

class MODE_CAMERA : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr int kTaps = 12;

    ObjectHandle Camera_button;
    std::string Click_sound;
    ObjectHandle camera;
    ObjectHandle Camera_PIVOT_ENTITY;
    Ref<CameraRig> Camera_rig;

    void PlaySound_click_button();

    void start() override;
    void update() override;

  private:
    bool tap_released(Vec2& where) const;
    bool hits_button(const Vec2& where);
    Camera* main_camera() const;
};

}  // namespace zv
