/*
 * Moves the level camera around the followed truck once per frame. late_update finds the truck if
 * it is lost, resets on a view change, measures speed, eases the orbit angles, runs the step of
 * the current view and only then applies new drag and handles view changes, which therefore show a
 * frame later. The steps share the damped values (yaw_, height_, fov_, tilt_) and snap_, which
 * makes the first step after a reset land at once. take_target caches the truck's camera points,
 * and each later step relies on truck_ready having passed in the same frame.
 */
#include "platform/truck_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_model.h"
#include "platform/cab_camera_point.h"
#include "platform/cab_view.h"
#include "platform/car_controller.h"
#include "platform/load_view_pivot.h"
#include "platform/truck_camera_config.h"
#include "platform/wheel_camera_point.h"

namespace zv {

namespace {

constexpr const char* kTruckName = "Kamaz";
constexpr const char* kPlayerMeshName = "PlayerMesh";
constexpr const char* kDragAreaName = "DragCameraUI";
// Below this speed a turned view stays as the player left it (parking, looking around).
constexpr float kOrbitReturnSpeedKmh = 10.0f;
// A view turned by less than this counts as behind the truck.
constexpr float kOrbitDeadZoneDegrees = 1.0f;
constexpr float kAutoChangeSeconds = 10.0f;
// 1/s: the view eases into a drag and swings back on return quickly, but never jumps.
constexpr float kOrbitFollowRate = 10.0f;
// 1/s: at a rate of 3 the roll covers about 95 % of a steady gap in one second; the field of view,
// at 2, covers about 86 %.
constexpr float kTiltRate = 3.0f;
constexpr float kFovRate = 2.0f;
// The speed at which the chase view's field of view is widest.
constexpr float kFullFovSpeedKmh = 150.0f;
// Frames between searches for a truck or drag area that is not there (searches walk the scene).
constexpr int kLookupEveryFrames = 30;
// Drag speeds are given in degrees per pixel at this height, so the same share of the screen turns
// the view equally far on any display.
constexpr float kReferenceScreenHeight = 1080.0f;

// Share of the remaining gap to close in dt seconds. The exponential makes two half steps equal
// one whole step: rate 10 over 0.1 s closes 63 %, however many frames that takes. A dt of 0 gives
// 0, so nothing moves while paused.
float damp_factor(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

// Brings an angle into -180 (included) to 180 (excluded). fmod keeps the sign of its input, hence
// the correction: -190 becomes -10, then 350, then 170.
float wrap_degrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a - 180.0f;
}

// Eases along the shorter way round: from 170 to -170 the gap is +20, not -340. The result itself
// is not wrapped and can pass 180.
float damp_angle(float from, float to, float rate, float dt) {
    return from + wrap_degrees(to - from) * damp_factor(rate, dt);
}

float damp(float from, float to, float rate, float dt) {
    return from + (to - from) * damp_factor(rate, dt);
}

// Heading of a rotation around the world's up axis, degrees; 0 looks along +Z.
float yaw_of(const Quat& q) {
    Vec3 f = q * Vec3(0.0f, 0.0f, 1.0f);
    // With the nose vertical the forward axis has no horizontal part and atan2 would give a
    // meaningless heading, so the object's up axis is used instead.
    if (std::abs(f.x) < 1e-5f && std::abs(f.z) < 1e-5f)
        f = q * Vec3(0.0f, 1.0f, 0.0f);  // nose straight down
    // x comes first, so +Z gives 0 and +X gives 90, the inverse of yaw_rotation.
    return glm::degrees(std::atan2(f.x, f.z));
}

Quat yaw_rotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 1.0f, 0.0f));
}
// Positive pitch looks down.
Quat pitch_rotation(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

// The range check keeps the index inside the eleven entries: step 3 gives 6 s, step 10 gives 9999
// s, and -1 or 11 gives editor_value back.
float TruckCamera::return_time_for_step(int step, float editor_value) {
    static constexpr float kSeconds[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 20, 9999};
    if (step < 0 || step > 10) return editor_value;
    return kSeconds[step];
}

// Negative speeds count as 0 and speeds above 100 as 100. At 50 km/h the chase view keeps 0.875 of
// the pitch, so 7 degrees become 6.125; a load view at 100 km/h keeps 0.99.
float TruckCamera::pitch_factor(float speed_kmh, bool load_view) {
    float share = std::clamp(speed_kmh / 100.0f, 0.0f, 1.0f);
    return 1.0f - (load_view ? 0.01f : 0.25f) * share;
}

// --- lifecycle ----------------------------------------------------------------------------------

void TruckCamera::awake() {
    // Whatever the scene says: every level offers both load views.
    useTPSleft = true;
    useTPSright = true;
    // Class-level, so it would otherwise carry the number over from the previous level's camera.
    CurrentNumberCam = 1;
    Camera* cam = object().get_component_in_children<Camera>();
    camera_object_ = cam ? &cam->object() : nullptr;
    if (!cam)
        engine().log().write("TruckCamera on '" + object().path() +
                             "' has no Camera among its children");
    last_view_ = view;
}

void TruckCamera::start() {
    Scene& scene = object().scene();
    PlayerMesh = scene.find(kPlayerMeshName);
    if (drag_area) drag_object_ = &drag_area->object();
    Object* truck = scene.find(kTruckName);
    config_object_ = truck;
    // Also called with nullptr when no truck is found: the camera is still reset, and late_update
    // goes on searching.
    take_target(truck);
}

// The truck may have moved far while the component was off; easing from the old damped values
// would drag the camera across the level.
void TruckCamera::on_enable() { snap_ = true; }

void TruckCamera::on_disable() {
    // Stays exactly where it is, in the world, not riding along with whatever it hangs under.
    if (object().parent()) object().set_parent(nullptr, true);
    // Drops a held drag, so that a release that goes unseen while disabled cannot leave the view
    // stuck to the pointer.
    free_drag_ = false;
}

// The cached points are cleared before the search, so a truck that lacks one does not keep using
// the previous truck's. The distance and height fields are overwritten by the truck's
// configuration, when it has one.
void TruckCamera::take_target(Object* truck) {
    target_ = truck;
    cab_point_ = nullptr;
    wheel_point_ = nullptr;
    GruzModeCam = nullptr;
    warned_no_pivot_ = false;
    if (truck) {
        if (auto* c = truck->get_component<TruckCameraConfig>()) {
            tps_distance = c->distance;
            tps_height = c->height;
        }
        if (auto* p = truck->get_component_in_children<CabCameraPoint>()) cab_point_ = &p->object();
        if (auto* p = truck->get_component_in_children<WheelCameraPoint>())
            wheel_point_ = &p->object();
        if (auto* p = truck->get_component_in_children<LoadViewPivot>()) GruzModeCam = &p->object();
    }
    reset_camera();
    show_cab_parts();
}

// Clears both the orbit targets and their smoothed copies; clearing only the targets would let the
// new view swing in from the old angle. Distance, height and pitch settings are not touched.
void TruckCamera::reset_camera() {
    if (object().parent()) object().set_parent(nullptr, true);
    orbit_x = 0.0f;
    orbit_y = 0.0f;
    orbit_timer = 0.0f;
    smooth_orbit_x_ = 0.0f;
    smooth_orbit_y_ = 0.0f;
    tilt_ = 0.0f;
    snap_ = true;
    // Without this the next speed taken from positions could span a jump, for example to another
    // truck, and come out huge.
    have_last_position_ = false;
    clearance_.reset();
    // The chase view leaves pitch and roll on the child, which would otherwise show in a view that
    // does not set them.
    if (Object* cam = camera_object()) {
        cam->set_local_position(Vec3(0.0f));
        cam->set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// --- the view cycle -----------------------------------------------------------------------------

bool TruckCamera::in_cycle(int step) const {
    // Step 0 has to stay unconditional: ChangeCamera loops until a step is accepted. Steps 1 to 3
    // match view numbers 2 to 4.
    switch (step) {
        case 0:
            return true;
        case 1:
            return use_cab_view && cab_point_;
        case 2:
            return useTPSleft;
        case 3:
            return useTPSright;
        default:
            return false;
    }
}

void TruckCamera::ChangeCamera() {
    // A skipped view still advances the view number, so it stays one more than the position.
    // The chase view is always in the cycle, so this ends within four steps.
    do {
        // Both counters advance together and wrap together, 3 to 0 and 4 to 1. Without a cab
        // point, a change from position 0 (number 1) passes over position 1 and ends at position
        // 2, number 3. A negative position restarts at 0.
        cameraSwitchCount =
            (cameraSwitchCount + 1 >= 4 || cameraSwitchCount < 0) ? 0 : cameraSwitchCount + 1;
        CurrentNumberCam =
            (CurrentNumberCam + 1 >= 5 || CurrentNumberCam < 1) ? 1 : CurrentNumberCam + 1;
    } while (!in_cycle(cameraSwitchCount));
    select_view_for_step();
}

// Sets only the view and what depends on it. last_view_ is left alone on purpose: the difference
// makes the next late_update reset the camera for the new view.
void TruckCamera::select_view_for_step() {
    switch (cameraSwitchCount) {
        case 0:
            view = TPS;
            set_player_mesh_visible(true);
            break;
        case 1:
            view = FPS;
            set_player_mesh_visible(false);
            break;
        case 2:
        case 3:
            view = cameraSwitchCount == 2 ? TPS_GRUZ_LEFT : TPS_GRUZ_RIGHT;
            if (object().parent()) object().set_parent(nullptr, true);
            apply_load_view_config();
            set_player_mesh_visible(true);
            break;
    }
    show_cab_parts();
}

void TruckCamera::set_player_mesh_visible(bool visible) {
    if (Object* mesh = PlayerMesh.get()) mesh->set_active(visible);
}

// Called after a change of truck as well as of view, including a view written directly to the
// field, which late_update notices.
void TruckCamera::show_cab_parts() {
    if (CabView* cab = CabView::of_truck(target_.get())) cab->set_in_cab(in_cab_view());
}

// Runs on every frame of a load view, so changed configuration values take effect at once. It goes
// by the view number, not by `view`: a load view set directly while the number is 1 or 2 keeps the
// present distances and pivot.
void TruckCamera::apply_load_view_config() {
    TruckCameraConfig* c = config();
    if (!c || (CurrentNumberCam != 3 && CurrentNumberCam != 4)) return;
    // These stay after the cycle returns to the chase view.
    tps_distance = c->distance_no_kuzov;
    tps_height = c->height_no_kuzov;
    tps_pitch = c->tps_pitch_no_kuzov;
    // Both load views share one pivot, so each has to move it to its own side before
    // load_view_point reads it.
    float side = CurrentNumberCam == 3 ? c->pos_yNK_left : c->pos_yNK_Right;
    if (Object* pivot = GruzModeCam.get())
        pivot->set_local_position(Vec3(side, c->pos_yNK, c->pos_zNK));
}

// Needs a live target, which late_update guarantees by checking truck_ready first.
TruckCamera::Follow TruckCamera::load_view_point() const {
    if (Object* pivot = GruzModeCam.get()) return {pivot->position(), pivot->rotation()};
    // A truck without a pivot: where the pivot would sit, in the truck's own frame, so the load
    // views still follow the truck instead of freezing the camera while it drives away.
    Object* truck = target_.get();
    // Stays zero for a truck that has no configuration either; the view then follows the truck's
    // origin.
    Vec3 offset(0.0f);
    if (TruckCameraConfig* c = config())
        offset = Vec3(view == TPS_GRUZ_LEFT ? c->pos_yNK_left : c->pos_yNK_Right, c->pos_yNK,
                      c->pos_zNK);
    return {truck->position() + truck->rotation() * offset, truck->rotation()};
}

// --- every frame --------------------------------------------------------------------------------

TruckCameraConfig* TruckCamera::config() const {
    Object* o = config_object_.get();
    return o ? o->get_component<TruckCameraConfig>() : nullptr;
}

Camera* TruckCamera::camera() const {
    Object* o = camera_object();
    return o ? o->get_component<Camera>() : nullptr;
}

Rigidbody* TruckCamera::truck_body() const {
    Object* truck = target_.get();
    return truck ? truck->get_component<Rigidbody>() : nullptr;
}

// The gate for the frame: the code after it in late_update uses the target without testing it
// again.
bool TruckCamera::truck_ready() const {
    Object* truck = target_.get();
    return truck && truck->active() && truck_body();
}

void TruckCamera::find_truck_if_lost() {
    if (target_) return;
    // Counts down only while the truck is missing. It starts at 0, so the first search comes at
    // once; after a failed one, 30 frames pass before the next.
    if (truck_lookup_cooldown_-- > 0) return;
    truck_lookup_cooldown_ = kLookupEveryFrames;
    if (Object* truck = object().scene().find(kTruckName)) {
        config_object_ = truck;
        take_target(truck);
    }
}

void TruckCamera::late_update() {
    find_truck_if_lost();
    if (!truck_ready()) return;
    const float dt = static_cast<float>(engine().time().delta());
    // Has to come before measure_truck and the smoothing, because the reset clears the position
    // history and raises snap_, which both of them read.
    if (view != last_view_) {
        // Changed since the last frame (the cycle, or the console): the new view starts clean.
        reset_camera();
        last_view_ = view;
        show_cab_parts();
    }
    measure_truck(dt);
    // Read in every view, even where the result is not used, so that presses and releases of a
    // free drag are not missed.
    Vec2 drag = drag_input();
    // orbit_x is wrapped and may jump from 179 to -179; damp_angle takes that as a 2 degree step.
    // The vertical angle is clamped to its limits and needs no wrapping.
    smooth_orbit_x_ = snap_ ? orbit_x : damp_angle(smooth_orbit_x_, orbit_x, kOrbitFollowRate, dt);
    smooth_orbit_y_ = snap_ ? orbit_y : damp(smooth_orbit_y_, orbit_y, kOrbitFollowRate, dt);

    Object* truck = target_.get();
    bool orbit = false;
    switch (view) {
        case TPS:
            chase_step({truck->position(), truck->rotation()}, false, dt);
            orbit = use_orbit_in_tps;
            break;
        case FPS:
            cab_step();
            orbit = use_orbit_in_fps;
            break;
        case TPS_GRUZ_LEFT:
        case TPS_GRUZ_RIGHT:
            if (object().parent()) object().set_parent(nullptr, true);
            // Before load_view_point, which reads the pivot placed here.
            apply_load_view_config();
            if (!GruzModeCam && !warned_no_pivot_) {
                warned_no_pivot_ = true;
                engine().log().write(
                    "TruckCamera: truck '" + truck->name() +
                    "' has no LoadViewPivot; the load views follow the truck itself");
            }
            chase_step(load_view_point(), true, dt);
            orbit = use_orbit_in_tps;
            break;
        case WHEEL:
            wheel_step(dt);
            break;
        default:
            break;  // TPS_GRUZ, FIXED, CINEMATIC, TOP: the camera stays
    }
    if (orbit) {
        if (drag != Vec2(0.0f)) {
            float scale = kReferenceScreenHeight;
            if (auto* ui = engine().find_system<UiModel>())
                scale /= std::max(ui->screen_size().y, 1.0f);
            // On a screen 2160 pixels high the scale is 0.5, so a drag of 100 pixels at 0.25 turns
            // the view by 12.5 degrees. This moves the target angle; the smoothed one follows from
            // the next frame.
            orbit_x = wrap_degrees(orbit_x + drag.x * orbit_x_speed * scale);
            orbit_y =
                std::clamp(orbit_y + drag.y * orbit_y_speed * scale, min_orbit_y, max_orbit_y);
            // Restarted by each drag, so the view does not swing back under the player's finger.
            orbit_timer = 0.0f;
        }
        orbit_step(dt);
    }
    // Last, so a change of view never happens halfway through a frame's step.
    bookkeeping(dt);
}

// Prefers the physics velocity and falls back to the change of position. With a dt of 0 the
// fallback keeps the previous velocity rather than dividing by zero, and with no earlier position
// it reports standing still.
void TruckCamera::measure_truck(float dt) {
    Object* truck = target_.get();
    Vec3 position = truck->position();
    Rigidbody* body = truck_body();
    if (engine().physics().enabled() && body && body->body() != kNoBody)
        velocity_ = body->velocity();
    else if (have_last_position_ && dt > 0.0f)
        velocity_ = (position - last_truck_position_) / dt;  // a truck moved by hand or by a script
    else if (!have_last_position_)
        velocity_ = Vec3(0.0f);
    // Stored even when physics supplies the velocity, so a later switch to the fallback starts
    // from a recent position.
    last_truck_position_ = position;
    have_last_position_ = true;
    auto* car = truck->get_component<CarController>();
    // 3.6 turns m/s into km/h: 10 m/s is 36. The car's own figure affects speed only; the roll
    // still uses velocity_.
    speed_kmh_ = car ? car->speed_kmh() : glm::length(velocity_) * 3.6f;
}

// Places the root behind the followed point and gives the child pitch and roll. For a load view
// the roll is not updated and stays at the 0 left by the reset.
void TruckCamera::chase_step(const Follow& follow, bool load_view, float dt) {
    float wanted_height = follow.position.y + tps_height;
    // Grows linearly with speed: with limits 55 and 68, 75 km/h gives 61.5 degrees, and from 150
    // km/h on it stays at 68.
    float wanted_fov = tps_min_fov + (tps_max_fov - tps_min_fov) *
                                         std::clamp(speed_kmh_ / kFullFovSpeedKmh, 0.0f, 1.0f);
    float heading = yaw_of(follow.rotation);
    if (snap_) {
        yaw_ = heading;
        height_ = wanted_height;
        fov_ = wanted_fov;
        snap_ = false;
    } else {
        // Wrapped again because damp_angle can step past 180; otherwise the heading would keep
        // growing as the truck circles.
        yaw_ = wrap_degrees(damp_angle(yaw_, heading, tps_rotation_damping, dt));
        height_ = damp(height_, wanted_height, tps_height_damping, dt);
        fov_ = damp(fov_, wanted_fov, kFovRate, dt);
    }
    // Horizontally the camera keeps its distance exactly; only heading and height ease, which is
    // what makes it swing wide in a turn without ever trailing or jittering.
    Quat look = yaw_rotation(yaw_ + smooth_orbit_x_) * pitch_rotation(smooth_orbit_y_);
    Vec3 wanted = Vec3(follow.position.x, height_, follow.position.z) +
                  look * Vec3(0.0f, 0.0f, -tps_distance);
    // The sweep starts half the camera height above the followed point. The corrected position is
    // not fed back into yaw_ or height_, so an obstacle does not disturb the damping.
    if (occlusion)
        wanted = occluded(follow.position + Vec3(0.0f, tps_height * 0.5f, 0.0f), wanted, dt);
    object().set_position(wanted);
    object().set_rotation(look);

    if (!load_view) {
        Vec3 side = follow.rotation * Vec3(1.0f, 0.0f, 0.0f);
        float sideways = glm::dot(velocity_, side);
        // Rolls against the sideways motion: at 1.2 degrees per m/s, 5 m/s gives 6 degrees, while
        // 15 m/s would give 18 and is held at 12.
        float wanted_tilt =
            std::clamp(-sideways * tps_tilt_multiplier, -tps_tilt_maximum, tps_tilt_maximum);
        tilt_ = damp(tilt_, wanted_tilt, kTiltRate, dt);
    }
    float pitch = tps_pitch * pitch_factor(speed_kmh_, load_view);
    if (Object* cam = camera_object()) {
        cam->set_local_position(Vec3(0.0f));
        cam->set_local_rotation(euler_degrees(Vec3(pitch, 0.0f, tilt_)));
    }
    if (Camera* c = camera()) c->field_of_view = fov_;
}

// Follows the cab point rigidly, without damping, so the interior does not swim around the camera.
// With no cab point it leaves everything as is, including snap_.
void TruckCamera::cab_step() {
    Object* cab = cab_point_.get();
    if (!cab) return;
    // Sits on the point rather than under it, so the camera never becomes part of the truck.
    Quat look = use_orbit_in_fps ? yaw_rotation(smooth_orbit_x_) * pitch_rotation(smooth_orbit_y_)
                                 : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    object().set_position(cab->position());
    // The orbit is applied in the cab's own frame, so a turned view still pitches and rolls with
    // the truck.
    object().set_rotation(cab->rotation() * look);
    if (Object* cam = camera_object()) {
        cam->set_local_position(Vec3(0.0f));
        cam->set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (Camera* c = camera()) c->field_of_view = fps_fov;
    snap_ = false;
}

// The position is locked to the wheel point and only the rotation eases. It eases from the root's
// present rotation, so no separate damped state is kept; snap_ skips that after a reset.
void TruckCamera::wheel_step(float dt) {
    Object* wheel = wheel_point_.get();
    if (!wheel) return;
    object().set_position(wheel->position());
    Quat rotation = snap_ ? wheel->rotation()
                          : glm::slerp(object().rotation(), wheel->rotation(),
                                       damp_factor(wheel_rotation_damping, dt));
    object().set_rotation(rotation);
    if (Object* cam = camera_object()) {
        cam->set_local_position(Vec3(0.0f));
        cam->set_local_rotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (Camera* c = camera()) c->field_of_view = wheel_fov;
    snap_ = false;
}

// Called after the drag is applied, so a new drag has already set the timer to 0.
void TruckCamera::orbit_step(float dt) {
    bool fast = speed_kmh_ > kOrbitReturnSpeedKmh;
    // Slower than that the timer only stops: the view does not swing back while parking.
    if (fast && std::abs(orbit_x) > kOrbitDeadZoneDegrees) orbit_timer += dt;
    if (fast && orbit_timer >= orbit_return_time) {
        // Only the targets are zeroed; the smoothed angles then carry the view back over the
        // following frames.
        orbit_x = 0.0f;
        orbit_y = 0.0f;
        orbit_timer = 0.0f;
    }
}

// Returns this frame's movement in pixels, the drag area's and the free drag's added together. The
// caller turns it into degrees.
Vec2 TruckCamera::drag_input() {
    Vec2 total(0.0f);
    if (!drag_object_ && drag_lookup_cooldown_-- <= 0) {
        drag_lookup_cooldown_ = kLookupEveryFrames;
        drag_object_ = object().scene().find(kDragAreaName);
    }
    if (Object* o = drag_object_.get())
        if (auto* area = o->get_component<UiDragArea>(); area && area->live())
            total += area->drag_delta();

    // The mouse, or a finger, dragged where no interface element is.
    auto* input = engine().find_system<InputModel>();
    auto* ui = engine().find_system<UiModel>();
    if (!input) return total;
    for (const PointerEvent& e : input->pointer_events()) {
        switch (e.phase) {
            case PointerEvent::Phase::Down:
                // The first pointer to press on free ground owns the drag until it is released; a
                // second finger is ignored meanwhile. Without an interface system, anywhere counts
                // as free.
                if (!free_drag_ && (!ui || !ui->element_at(e.position))) {
                    free_drag_ = true;
                    free_drag_pointer_ = e.id;
                    free_drag_last_ = e.position;
                }
                break;
            case PointerEvent::Phase::Move:
                if (free_drag_ && e.id == free_drag_pointer_) {
                    // Several moves can arrive in one frame, so each is measured from the one
                    // before: 100, 104, 110 adds up to 10.
                    total += e.position - free_drag_last_;
                    free_drag_last_ = e.position;
                }
                break;
            case PointerEvent::Phase::Up:
                if (free_drag_ && e.id == free_drag_pointer_) free_drag_ = false;
                break;
        }
    }
    return total;
}

Vec3 TruckCamera::occluded(const Vec3& look_at, const Vec3& wanted, float dt) {
    // Swept out from the truck, so a camera that would sit inside a wall is caught as well as one
    // with a wall between it and the truck.
    return clearance_.apply(engine().physics(), look_at, wanted, dt);
}

void TruckCamera::bookkeeping(float dt) {
    auto* input = engine().find_system<InputModel>();
    // An empty key name switches the keyboard change off.
    if (input && !change_camera_key.empty() && input->key_down(change_camera_key)) ChangeCamera();
    if (auto_change_camera) {
        // Counts only frames that reach this point, so it stands still while the truck is missing
        // or inactive. A change by key or button does not restart it.
        auto_change_timer_ += dt;
        if (auto_change_timer_ >= kAutoChangeSeconds) {
            auto_change_timer_ = 0.0f;
            ChangeCamera();
        }
    }
}

// The strings are the names scene data and the console use, so renaming one breaks existing scenes
// even if the member keeps its name. The damped state is left out, as it is rebuilt after every
// reset.
void TruckCamera::bind(TypeRegistry& registry) {
    registry.add<TruckCamera>("TruckCamera")
        .field("view", &TruckCamera::view)
        .field("tps_distance", &TruckCamera::tps_distance)
        .field("tps_height", &TruckCamera::tps_height)
        .field("tps_pitch", &TruckCamera::tps_pitch)
        .field("tps_tilt_maximum", &TruckCamera::tps_tilt_maximum)
        .field("tps_tilt_multiplier", &TruckCamera::tps_tilt_multiplier)
        .field("tps_rotation_damping", &TruckCamera::tps_rotation_damping)
        .field("tps_height_damping", &TruckCamera::tps_height_damping)
        .field("tps_min_fov", &TruckCamera::tps_min_fov)
        .field("tps_max_fov", &TruckCamera::tps_max_fov)
        .field("fps_fov", &TruckCamera::fps_fov)
        .field("wheel_fov", &TruckCamera::wheel_fov)
        .field("wheel_rotation_damping", &TruckCamera::wheel_rotation_damping)
        .field("use_cab_view", &TruckCamera::use_cab_view)
        .field("use_orbit_in_tps", &TruckCamera::use_orbit_in_tps)
        .field("use_orbit_in_fps", &TruckCamera::use_orbit_in_fps)
        .field("orbit_x_speed", &TruckCamera::orbit_x_speed)
        .field("orbit_y_speed", &TruckCamera::orbit_y_speed)
        .field("min_orbit_y", &TruckCamera::min_orbit_y)
        .field("max_orbit_y", &TruckCamera::max_orbit_y)
        .field("orbit_return_time", &TruckCamera::orbit_return_time)
        .field("auto_change_camera", &TruckCamera::auto_change_camera)
        .field("change_camera_key", &TruckCamera::change_camera_key)
        .field("occlusion", &TruckCamera::occlusion)
        .field("drag_area", &TruckCamera::drag_area)
        .field("cameraSwitchCount", &TruckCamera::cameraSwitchCount)
        .field("useTPSleft", &TruckCamera::useTPSleft)
        .field("useTPSright", &TruckCamera::useTPSright)
        .field("GruzModeCam", &TruckCamera::GruzModeCam)
        .field("PlayerMesh", &TruckCamera::PlayerMesh)
        .field("orbit_x", &TruckCamera::orbit_x)
        .field("orbit_y", &TruckCamera::orbit_y)
        .field("orbit_timer", &TruckCamera::orbit_timer)
        .static_field("CurrentNumberCam", &TruckCamera::CurrentNumberCam)
        .op("ChangeCamera", &TruckCamera::ChangeCamera);
}

}  // namespace zv
