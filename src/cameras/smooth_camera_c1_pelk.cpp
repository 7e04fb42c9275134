/*
 * Runs a chase camera with twelve views whose number and pivot pose are members of the component,
 * not shared flags. awake reads the stored number; start fills in missing references, wraps the
 * number and applies its row. After that Change_my_Camera advances and stores the number, and
 * Camera_modes brings row, ambient sound and cab in line with it. late_update poses the pivot and
 * either follows it or sits in the cab, and it is also what hides the mirror cameras once the cab
 * view is left.
 */
#include "cameras/smooth_camera_c1_pelk.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {
constexpr const char* kPivotName = "Pivot_camera_PELK";
constexpr const char* kLeftMirrorCamera = "Camera_zerkalo_left";
constexpr const char* kRightMirrorCamera = "Camera_zerkalo_right";
}  // namespace

// Pivot offsets and yaws hold for a pivot whose parent faces the truck's forward direction.
const CameraViewRow SmoothCameraC1_PELK::kViewTable[kViews] = {
    {10.2f, 3.5f, 1.5f, 0.85f, {0.0f, 4.0f, -1.0f}, 0.0f},   // 0 behind
    {1.0f, 1.0f, 1.0f, 1.0f, {-0.9f, 3.5f, 3.1f}, 0.0f},     // 1 on the pivot: the cab
    {10.5f, 3.5f, 1.5f, 0.5f, {-3.0f, 3.0f, 0.0f}, 0.0f},    // 2 behind, pivot shifted left
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 0.0f}, 45.0f},    // 3 rear left
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 0.0f}, 90.0f},    // 4 left
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 1.5f}, 135.0f},   // 5 front left
    {11.5f, 3.5f, 1.5f, 1.5f, {0.0f, 0.5f, 0.0f}, 180.0f},   // 6 in front
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 2.0f}, -135.0f},  // 7 front right
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 0.0f}, -90.0f},   // 8 right
    {10.5f, 3.5f, 1.5f, 1.5f, {0.0f, 1.5f, 0.0f}, -45.0f},   // 9 rear right
    {10.5f, 3.5f, 1.5f, 1.5f, {3.0f, 3.0f, 0.0f}, 0.0f},     // 10 behind, pivot shifted right
    {8.0f, 10.5f, 1.5f, 1.5f, {0.0f, 1.0f, 0.0f}, 0.0f},     // 11 high above and behind
};

// Only numbers below 0 are corrected here; start deals with 12 and above.
void SmoothCameraC1_PELK::awake() {
    CAMERA_MODE1 = key::CAMERA_MODE1.read(engine().prefs(), CAMERA_MODE1);
    // No view is numbered below 0: a damaged store starts in the first one.
    if (CAMERA_MODE1 < 0) CAMERA_MODE1 = 0;
}

void SmoothCameraC1_PELK::find_unset_references() {
    Scene& scene = object().scene();
    auto find = [&scene](ObjectHandle& field, const char* name) {
        // A reference set in the scene data is kept; the name is searched for only when the field
        // is empty.
        if (!field) field = scene.find(name, /*include_inactive=*/true);
    };
    find(target, kPivotName);
    find(CameraZerkalo, kLeftMirrorCamera);
    find(CameraZerkalo2, kRightMirrorCamera);
    find(Ambient, object_name::Sounds_level);
}

void SmoothCameraC1_PELK::start() {
    find_unset_references();
    // Both mirror cameras are switched off first, so the state they were saved in does not matter;
    // the cab view turns them on again below.
    show_mirror_cameras(false);
    // The cab has a separate volume for the start of a scene; Camera_modes uses kCabAmbient
    // instead. A stored 12 is not yet wrapped at this point but gets the outside volume, which is
    // also right for view 0.
    set_ambient(CAMERA_MODE1 == kCabView ? kCabAmbientAtStart : kOutsideAmbient);
    if (CAMERA_MODE1 > kViews - 1) CAMERA_MODE1 = 0;
    apply_row();
    if (CAMERA_MODE1 == kCabView) show_mirror_cameras(true);
    show_cab(target.get(), in_cab_view());
    snap_next_follow();
}

void SmoothCameraC1_PELK::apply_row() {
    // Guards the table index; a number outside 0 to 11 leaves the current values in place.
    if (CAMERA_MODE1 < 0 || CAMERA_MODE1 >= kViews) return;
    const CameraViewRow& row = kViewTable[CAMERA_MODE1];
    distance = row.distance;
    height = row.height;
    heightDamping = row.heightDamping;
    rotationDamping = row.rotationDamping;
    pos_x = row.pivot.x;
    pos_y = row.pivot.y;
    pos_z = row.pivot.z;
    rot_y = row.pivot_yaw;
}

void SmoothCameraC1_PELK::show_mirror_cameras(bool shown) {
    // Each camera is looked up separately, so one that is missing does not keep the other from
    // switching.
    for (ObjectHandle* camera : {&CameraZerkalo, &CameraZerkalo2})
        if (Object* o = camera->get()) o->set_active(shown);
}

void SmoothCameraC1_PELK::set_ambient(float volume) {
    // Does nothing when the object is unset or carries no AudioSource.
    if (Object* o = Ambient.get())
        if (auto* source = o->get_component<AudioSource>()) source->volume = volume;
}

// Applies the current number without advancing it, so it can also be called after the number was
// set directly. A number outside the table changes the ambient volume and nothing else. Mirrors
// are only ever turned on here; turning them off is left to late_update.
void SmoothCameraC1_PELK::Camera_modes() {
    set_ambient(CAMERA_MODE1 == kCabView ? kCabAmbient : kOutsideAmbient);
    if (CAMERA_MODE1 < 0 || CAMERA_MODE1 >= kViews) return;
    apply_row();
    if (CAMERA_MODE1 == kCabView) show_mirror_cameras(true);
    show_cab(target.get(), in_cab_view());
}

void SmoothCameraC1_PELK::Change_my_Camera() {
    // With no pivot the number, the store and the sound all stay as they are.
    if (!target) return;
    ++CAMERA_MODE1;
    // Stored before it wraps: after view 11 the store holds 12, which every reader starts as view
    // 0.
    key::CAMERA_MODE1.write(engine().prefs(), CAMERA_MODE1);
    engine().prefs().save();
    // Has to come before Camera_modes, which would apply no row for 12: going on from view 11
    // would keep that view's distance of 8 and height of 10.5.
    if (CAMERA_MODE1 > kViews - 1) CAMERA_MODE1 = 0;
    Camera_modes();
}

void SmoothCameraC1_PELK::late_update() {
    Object* pivot = target.get();
    // The change comes before the pivot is placed, so the new view's offset takes effect in the
    // same frame.
    if (camera_key_released() && pivot) Change_my_Camera();
    if (pivot) place_pivot(*pivot, Vec3(pos_x, pos_y, pos_z), rot_y);
    // Not re-applied: a number the console or the store put above 11 just counts as view 0.
    if (CAMERA_MODE1 > kViews - 1) CAMERA_MODE1 = 0;
    // The return waits until here so that the number is wrapped even without a pivot.
    if (!pivot) return;
    if (CAMERA_MODE1 != kCabView) {
        // Repeated every frame outside the cab. Going from view 1 to view 2, this is the call that
        // removes the mirrors.
        show_mirror_cameras(false);
        follow(*pivot, distance, height, heightDamping, rotationDamping);
    } else {
        sit_in_cab(*pivot);
    }
}

// The view number and offsets are registered as ordinary fields because each instance has its own,
// so scene data can set them per object.
void SmoothCameraC1_PELK::bind(TypeRegistry& registry) {
    bind_rig_fields(registry.add<SmoothCameraC1_PELK>("SmoothCameraC1_PELK"))
        .field("CAMERA_MODE1", &SmoothCameraC1_PELK::CAMERA_MODE1)
        .field("pos_x", &SmoothCameraC1_PELK::pos_x)
        .field("pos_y", &SmoothCameraC1_PELK::pos_y)
        .field("pos_z", &SmoothCameraC1_PELK::pos_z)
        .field("rot_y", &SmoothCameraC1_PELK::rot_y)
        .field("CameraZerkalo", &SmoothCameraC1_PELK::CameraZerkalo)
        .field("Ambient", &SmoothCameraC1_PELK::Ambient)
        .op("Change_my_Camera", &SmoothCameraC1_PELK::Change_my_Camera)
        .op("Camera_modes", &SmoothCameraC1_PELK::Camera_modes);
}

}  // namespace zv
