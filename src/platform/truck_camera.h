#pragma once

// The truck camera of the vehicle package, on the level camera object "MainCameraGame" (template
// assets/templates/MainCameraGame.json): a root object carrying this component, with a child that
// carries the Camera and the PostEffects. The root holds the camera's position and heading; the
// child adds the chase view's pitch and sideways tilt, so the two never fight.
//
// It follows the scene object "Kamaz", found when the scene starts (and again should it go),
// whose root must carry a Rigidbody; while the truck has none, or is inactive, the camera stays.
// On the truck it reads:
//   TruckCameraConfig  on the root: the chase distance and height, the load views' values
//   CarController      on the root: the speed (without one, the speed of the truck's motion)
//   CabCameraPoint     on a child: the cab view; without one the view cycle skips the cab view
//   LoadViewPivot      on a child (conventionally "GruzModeCam"): the point the load views follow
//   WheelCameraPoint   on a child: the wheel view (not in the cycle)
// and "PlayerMesh" in the scene, the cab model, hidden while the camera sits in the cab.
//
// Views (`view`): TPS chase, FPS cab, TPS_GRUZ_LEFT / TPS_GRUZ_RIGHT load views, WHEEL; TPS_GRUZ,
// FIXED, CINEMATIC and TOP leave the camera where it is. The player steps through the cycle
// chase, cab, load left, load right with ChangeCamera (the HUD camera button, the C key, or the
// automatic change every 10 s when `auto_change_camera` is on); the view number 1 to 4 is the
// class-level CurrentNumberCam, which the mirror button reads.
//
// Orbit: in the chase, load and cab views (see use_orbit_in_tps / use_orbit_in_fps) the player
// turns the view by dragging on the level's drag area ("DragCameraUI", or the `drag_area` field)
// or by dragging the mouse or a finger where no interface element is. Once the truck drives
// faster than 10 km/h with the view turned, a timer runs; at the return time (the graphics
// page's step "ResetTimeCamPos": 1 to 20 s, or 9999 s, "infinitely") the view swings back behind
// the truck. A new drag restarts the timer. The camera reads no store: the level set-up that
// makes it hands it the stored step (set_return_step).
//
// Following is damped exponentially in game time, so it is the same at any frame rate and
// stands still while the game is paused. Disabling the component leaves the camera where it is.
//
// Occlusion: the chase and load views are kept in front of walls, buildings and the ground
// between the truck and the camera (CameraClearance). In the cab view the truck's CabView hides
// the cab's shell and runs the live mirrors.

#include <string>

#include "platform/camera_clearance.h"
#include "platform/camera_rig.h"

namespace zv {

class Camera;
class CarController;
class Rigidbody;
class TruckCameraConfig;
class UiDragArea;

class TruckCamera : public CameraRig {
  public:
    static void bind(TypeRegistry& registry);

    // View numbers (`view`); the values are what scene data and the console use.
    static constexpr int TPS = 0;
    static constexpr int FPS = 1;
    static constexpr int TPS_GRUZ = 2;
    static constexpr int TPS_GRUZ_LEFT = 3;
    static constexpr int TPS_GRUZ_RIGHT = 4;
    static constexpr int WHEEL = 5;
    static constexpr int FIXED = 6;
    static constexpr int CINEMATIC = 7;
    static constexpr int TOP = 8;

    // The view number 1 to 4 of the latest truck camera, shared by every truck camera for the
    // whole run; each new camera sets it to 1 when loaded. Always cameraSwitchCount + 1.
    inline static int CurrentNumberCam = 0;
    // Back to the start-of-run value (tests start each case as a fresh run).
    static void reset_class_fields() { CurrentNumberCam = 0; }

    // The orbit return time in seconds for the graphics page's step 0 to 10; `editor_value` for
    // any other step (a damaged store).
    static float return_time_for_step(int step, float editor_value);
    // The graphics page's step 0 to 10 becomes the orbit return time; any other step (none stored,
    // a damaged store) keeps the scene's orbit_return_time.
    void set_return_step(int step) {
        orbit_return_time = return_time_for_step(step, orbit_return_time);
    }
    // How much of the added chase pitch is left at a speed: the chase view lowers it by up to a
    // quarter up to 100 km/h so the road ahead opens up; the load views keep it nearly constant.
    static float pitch_factor(float speed_kmh, bool load_view);

    // --- scene data: the package's views -----------------------------------------------------
    int view = TPS;
    float tps_distance = 8.0f;          // behind the followed point
    float tps_height = 3.0f;            // above it
    float tps_pitch = 7.0f;             // added downward pitch, degrees, lessened with speed
    float tps_tilt_maximum = 12.0f;     // sideways roll limit, degrees
    float tps_tilt_multiplier = 1.2f;   // degrees of roll per m/s of sideways speed
    float tps_rotation_damping = 3.5f;  // 1/s: how fast the heading catches up with the truck
    float tps_height_damping = 4.0f;    // 1/s: the same for the height
    float tps_min_fov = 55.0f;          // field of view standing still and at full speed; the
    float tps_max_fov = 68.0f;          //   widening reads as speed
    float fps_fov = 60.0f;
    float wheel_fov = 60.0f;
    float wheel_rotation_damping = 8.0f;
    bool use_cab_view = true;
    bool use_orbit_in_tps = true;
    bool use_orbit_in_fps = true;
    float orbit_x_speed = 0.25f;  // degrees per pixel of drag on a 1080-pixel-high screen
    float orbit_y_speed = 0.15f;
    float min_orbit_y = -10.0f;  // the vertical orbit angle's limits, degrees
    float max_orbit_y = 70.0f;
    float orbit_return_time = 2.0f;   // seconds; the level set-up hands over the stored step
    bool auto_change_camera = false;  // ChangeCamera every 10 s
    std::string change_camera_key = "C";
    bool occlusion = true;      // pull in in front of walls and terrain
    Ref<UiDragArea> drag_area;  // unset: the object named "DragCameraUI"

    // --- scene data: the game's additions -------------------------------------------------------
    int cameraSwitchCount = 0;  // position in the view cycle, 0 to 3
    bool useTPSleft = true;     // the load views take part in the cycle (set when loaded)
    bool useTPSright = true;
    ObjectHandle GruzModeCam;  // the truck's load-view pivot, when it has one
    ObjectHandle PlayerMesh;   // the cab model

    // --- state the console reads ---------------------------------------------------------------
    float orbit_x = 0.0f;      // degrees, horizontal
    float orbit_y = 0.0f;      // degrees, vertical
    float orbit_timer = 0.0f;  // seconds counted towards orbit_return_time

    // Next view of the cycle: chase, cab, load left, load right.
    void ChangeCamera();

    // Follows `truck` from now on: its configuration's distance and height, its camera points and
    // load-view pivot, then a camera reset. nullptr lets go.
    void take_target(Object* truck);
    Object* target() const { return target_.get(); }
    // Puts the camera back to the start of its current view: orbit, tilt and the damped state.
    void reset_camera();

    void next_camera_view() override { ChangeCamera(); }
    bool in_cab_view() const override { return view == FPS; }

    void awake() override;
    void start() override;
    void late_update() override;
    void on_enable() override;
    void on_disable() override;

  private:
    struct Follow {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    TruckCameraConfig* config() const;
    Camera* camera() const;
    Rigidbody* truck_body() const;
    Object* camera_object() const { return camera_object_.get(); }
    bool truck_ready() const;
    void find_truck_if_lost();
    bool in_cycle(int step) const;
    void select_view_for_step();
    void set_player_mesh_visible(bool visible);
    // The truck's cab parts follow whether the view sits in the cab.
    void show_cab_parts();
    void apply_load_view_config();
    Follow load_view_point() const;
    void measure_truck(float dt);

    void chase_step(const Follow& follow, bool load_view, float dt);
    void cab_step();
    void wheel_step(float dt);
    void orbit_step(float dt);
    Vec2 drag_input();
    Vec3 occluded(const Vec3& look_at, const Vec3& wanted, float dt);
    void bookkeeping(float dt);

    ObjectHandle target_;
    ObjectHandle config_object_;  // the object carrying the configuration (the truck)
    ObjectHandle camera_object_;  // the child carrying our Camera
    ObjectHandle cab_point_;
    ObjectHandle wheel_point_;
    ObjectHandle drag_object_;  // carries the drag area in use
    int last_view_ = TPS;
    bool snap_ = true;     // the next view step lands at once instead of easing in
    float yaw_ = 0.0f;     // damped heading, degrees
    float height_ = 0.0f;  // damped height of the camera, world units
    float smooth_orbit_x_ = 0.0f;
    float smooth_orbit_y_ = 0.0f;
    float tilt_ = 0.0f;
    float fov_ = 60.0f;
    float speed_kmh_ = 0.0f;
    Vec3 velocity_{0.0f};
    Vec3 last_truck_position_{0.0f};
    bool have_last_position_ = false;
    float auto_change_timer_ = 0.0f;
    int drag_lookup_cooldown_ = 0;
    int truck_lookup_cooldown_ = 0;
    bool free_drag_ = false;  // a pointer went down on no interface element and is held
    int free_drag_pointer_ = -1;
    Vec2 free_drag_last_{0.0f};
    bool warned_no_pivot_ = false;
    CameraClearance clearance_;
};

}  // namespace zv
