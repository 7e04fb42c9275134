/*
 * Handles a button that is an object in the 3D scene, and holds a pivot object in place. Each
 * update first poses the pivot from the shared offsets, then looks for a tap: tap_released finds a
 * pointer let go, and hits_button casts a ray from main_camera to see what lies under it. A hit
 * raises the shared counter, plays the click and may step the camera rig. Counter and offsets live
 * in cross-scene flags, not in the component, so start has to reset them.
 */
#include "cameras/mode_camera.h"

#include "engine/audio_model.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/ui_model.h"
#include "platform/camera_rig.h"

namespace zv {

namespace {
constexpr const char* kButtonName = "Knopka_camera";
// The mouse, and the first finger on a touch screen.
constexpr int kMousePointer = 0;
constexpr int kFirstTouch = 1;
// "No distance limit", within the reach of any level.
constexpr float kRayLength = 100000.0f;
}  // namespace

void MODE_CAMERA::start() {
    flags::MODE_CAMERA.pos_x = 0.0f;
    flags::MODE_CAMERA.pos_y = 1.0f;
    flags::MODE_CAMERA.pos_z = 0.0f;
    flags::MODE_CAMERA.rot_y = 0.0f;
    flags::MODE_CAMERA.CAMERA_MODE1 = 0;
    // A button set in the scene data is kept; the search by name is only a fallback.
    if (!Camera_button)
        Camera_button = object().scene().find(kButtonName, /*include_inactive=*/true);
}

void MODE_CAMERA::PlaySound_click_button() {
    if (Click_sound.empty()) return;
    // The sound needs a place: the camera object if set, else the button, else the world origin.
    Object* at = camera ? camera.get() : Camera_button.get();
    engine().system<AudioModel>().play_clip_at_point(Click_sound, at ? at->position() : Vec3(0.0f));
}

bool MODE_CAMERA::tap_released(Vec2& where) const {
    auto* input = engine().find_system<InputModel>();
    if (!input) return false;
    for (const PointerEvent& e : input->pointer_events()) {
        // The first matching release is taken and the rest are ignored, so one update counts at
        // most one tap.
        if (e.phase != PointerEvent::Phase::Up || (e.id != kMousePointer && e.id != kFirstTouch))
            continue;
        where = e.position;
        return true;
    }
    return false;
}

Camera* MODE_CAMERA::main_camera() const {
    // As the screen shows it: the live camera drawing to the screen with the highest depth.
    Camera* best = nullptr;
    for (const auto& o : object().scene().objects()) {
        if (o->destroyed() || !o->active()) continue;
        for (const auto& c : o->components()) {
            auto* cam = dynamic_cast<Camera*>(c.get());
            // Cameras that draw to a named target are passed over. The >= lets the later camera
            // win a tie: with depths 0, 1 and 1 the third is returned.
            if (cam && cam->live() && cam->target.empty() && (!best || cam->depth >= best->depth))
                best = cam;
        }
    }
    return best;
}

bool MODE_CAMERA::hits_button(const Vec2& where) {
    Object* button = Camera_button.get();
    Camera* cam = main_camera();
    if (!button || !cam) return false;
    auto* ui = engine().find_system<UiModel>();
    // A tap on a HUD button is that button's.
    if (ui && ui->element_at(where)) return false;
    // The pointer is in window pixels; the ray is cast through the same point of the picture.
    Vec2 point = where;
    // A screen size of zero would divide by zero below; the point is then used unscaled.
    if (ui && ui->screen_size().x > 0.0f && ui->screen_size().y > 0.0f) {
        const Resolution& r = engine().display().resolution;
        // A tap at (960, 540) in a 1920 x 1080 window becomes (640, 360) for a 1280 x 720 picture.
        point = where / ui->screen_size() *
                Vec2(static_cast<float>(r.width), static_cast<float>(r.height));
    }
    Object* hit = engine().physics().ray_cast_from_camera(*cam, point, kRayLength);
    // The collider hit may sit on a part of the button, so the search climbs from it through its
    // parents.
    for (Object* o = hit; o; o = o->parent())
        if (o == button) return true;
    return false;
}

void MODE_CAMERA::update() {
    // Done every frame, tap or not, so a new value in the shared offsets shows at the next update.
    if (Object* held = Camera_PIVOT_ENTITY.get()) {
        held->set_local_position(
            Vec3(flags::MODE_CAMERA.pos_x, flags::MODE_CAMERA.pos_y, flags::MODE_CAMERA.pos_z));
        held->set_local_rotation(
            glm::angleAxis(glm::radians(flags::MODE_CAMERA.rot_y), Vec3(0.0f, 1.0f, 0.0f)));
    }
    Vec2 where;
    if (tap_released(where) && hits_button(where)) {
        ++flags::MODE_CAMERA.CAMERA_MODE1;
        PlaySound_click_button();
        // The tap has already been counted and heard by now; a rig that is unset or not live only
        // misses the step.
        if (Camera_rig && Camera_rig->live()) Camera_rig->next_camera_view();
    }
    // The twelfth tap raises the counter from 11 to 12, and it returns to 0 within the same
    // update.
    if (flags::MODE_CAMERA.CAMERA_MODE1 == kTaps) flags::MODE_CAMERA.CAMERA_MODE1 = 0;
}

void MODE_CAMERA::bind(TypeRegistry& registry) {
    registry.add<MODE_CAMERA>("MODE_CAMERA")
        .field("Camera_button", &MODE_CAMERA::Camera_button)
        .field("Click_sound", &MODE_CAMERA::Click_sound)
        .field("camera", &MODE_CAMERA::camera)
        .field("Camera_PIVOT_ENTITY", &MODE_CAMERA::Camera_PIVOT_ENTITY)
        .field("Camera_rig", &MODE_CAMERA::Camera_rig)
        .static_field("CAMERA_MODE1", &flags::MODE_CAMERA.CAMERA_MODE1)
        .static_field("pos_x", &flags::MODE_CAMERA.pos_x)
        .static_field("pos_y", &flags::MODE_CAMERA.pos_y)
        .static_field("pos_z", &flags::MODE_CAMERA.pos_z)
        .static_field("rot_y", &flags::MODE_CAMERA.rot_y)
        .op("PlaySound_click_button", &MODE_CAMERA::PlaySound_click_button);
}

}  // namespace zv
