/*
 * Drives a chase camera from a table of twelve views, where a row holds the follow values and the
 * pivot's pose. SMENA_CAMERA moves the view number on, stores it and has ChangeCamera copy the
 * matching row into the fields and the shared flags. late_update then poses the pivot from those
 * flags and calls either follow or sit_in_cab. start goes through the same row copy after reading
 * the stored number.
 */
#include "cameras/smooth_camera_c.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {
constexpr const char* kPivotName = "Pivot_camera";
}  // namespace

// Pivot offsets and yaws hold for a pivot whose parent faces the truck's forward direction.
const CameraViewRow SmoothCameraC::kViewTable[kViews] = {
    {10.0f, 3.0f, 1.5f, 0.95f, {0.0f, 5.0f, -4.0f}, 0.0f},   // 0 behind
    {1.0f, 1.0f, 1.0f, 1.0f, {-1.0f, 3.8f, 4.5f}, 0.0f},     // 1 on the pivot: the cab
    {10.0f, 3.0f, 1.5f, 0.95f, {-5.0f, 5.0f, -4.0f}, 0.0f},  // 2 behind, pivot shifted left
    {10.0f, 3.0f, 1.5f, 1.95f, {0.0f, 2.5f, -2.0f}, 45.0f},  // 3 rear left
    {12.0f, 3.0f, 1.5f, 1.5f, {0.0f, 2.5f, 0.0f}, 90.0f},    // 4 left
    {12.0f, 3.0f, 1.5f, 1.5f, {0.0f, 2.5f, 0.0f}, 135.0f},   // 5 front left
    {10.0f, 3.0f, 1.5f, 1.5f, {0.0f, 1.65f, 2.0f}, 180.0f},  // 6 in front
    {12.0f, 3.0f, 1.5f, 1.5f, {0.0f, 2.5f, 1.0f}, -135.0f},  // 7 front right
    {12.0f, 3.0f, 1.5f, 1.5f, {0.0f, 2.5f, 0.0f}, -90.0f},   // 8 right
    {10.0f, 3.0f, 1.5f, 1.5f, {0.0f, 2.5f, -2.0f}, -45.0f},  // 9 rear right
    {10.0f, 3.0f, 1.5f, 1.5f, {5.0f, 5.0f, -4.0f}, 0.0f},    // 10 behind, pivot shifted right
    {15.0f, 15.5f, 1.5f, 1.5f, {0.0f, 1.0f, 0.0f}, 0.0f},    // 11 high above and behind
};

void SmoothCameraC::start() {
    Scene& scene = object().scene();
    flags::SmoothCameraC.CAMERA_MODE1 =
        key::CAMERA_MODE1.read(engine().prefs(), flags::SmoothCameraC.CAMERA_MODE1);
    // No view is numbered below 0: a damaged store starts in the first one.
    if (flags::SmoothCameraC.CAMERA_MODE1 < 0) flags::SmoothCameraC.CAMERA_MODE1 = 0;
    // An object found by name replaces the one set in the scene data; if none is found, the set
    // one stays. The same holds for the pivot below.
    if (Object* mirror = scene.find(object_name::Camera_zerkalo, /*include_inactive=*/true))
        CameraZerkalo2 = mirror;
    if (Object* pivot = scene.find(kPivotName, /*include_inactive=*/true)) target = pivot;
    // The previous scene's offset until the view's row replaces it.
    if (Object* pivot = target.get())
        place_pivot(*pivot,
                    Vec3(flags::SmoothCameraC.pos_x, flags::SmoothCameraC.pos_y,
                         flags::SmoothCameraC.pos_z),
                    flags::SmoothCameraC.rot_y);
    // View 0's row goes in first because ChangeCamera does nothing for a number past the table. A
    // stored 12 thus starts with distance 10 and height 3 instead of leftover values.
    apply_row(kViewTable[0]);
    ChangeCamera();
    show_mirror_camera(flags::SmoothCameraC.CAMERA_MODE1 == kCabView);
    show_cab(target.get(), in_cab_view());
    snap_next_follow();
}

// The values are copied, so a change made to a field or flag afterwards lasts until the next row
// is applied.
void SmoothCameraC::apply_row(const CameraViewRow& row) {
    distance = row.distance;
    height = row.height;
    heightDamping = row.heightDamping;
    rotationDamping = row.rotationDamping;
    flags::SmoothCameraC.pos_x = row.pivot.x;
    flags::SmoothCameraC.pos_y = row.pivot.y;
    flags::SmoothCameraC.pos_z = row.pivot.z;
    flags::SmoothCameraC.rot_y = row.pivot_yaw;
}

void SmoothCameraC::ChangeCamera() {
    // Guards the table index, since the flag can hold 12 or more after start and is also open to
    // outside writes through the registry.
    if (flags::SmoothCameraC.CAMERA_MODE1 < 0 || flags::SmoothCameraC.CAMERA_MODE1 >= kViews)
        return;
    apply_row(kViewTable[flags::SmoothCameraC.CAMERA_MODE1]);
}

void SmoothCameraC::show_mirror_camera(bool shown) {
    if (Object* mirror = CameraZerkalo2.get()) mirror->set_active(shown);
}

void SmoothCameraC::SMENA_CAMERA() {
    // Without a pivot the press is ignored: neither the number nor the store changes.
    if (!target) return;
    ++flags::SmoothCameraC.CAMERA_MODE1;
    // Stored before it wraps: after view 11 the store holds 12, which starts as view 0.
    key::CAMERA_MODE1.write(engine().prefs(), flags::SmoothCameraC.CAMERA_MODE1);
    engine().prefs().save();
    // From view 11 the press makes 12 and wraps to 0. After a start with 12 it makes 13, stores
    // that and wraps too, so the first press leads to view 0, not view 1.
    if (flags::SmoothCameraC.CAMERA_MODE1 > kViews - 1) {
        flags::SmoothCameraC.CAMERA_MODE1 = 0;
        show_mirror_camera(false);
    } else {
        show_mirror_camera(flags::SmoothCameraC.CAMERA_MODE1 == kCabView);
    }
    // Has to follow the wrap: with 12 still in the flag, no row would be copied and view 11's
    // values would remain.
    ChangeCamera();
    show_cab(target.get(), in_cab_view());
}

void SmoothCameraC::late_update() {
    // Cleared before the pivot test, so it happens even when there is no pivot.
    flags::SmoothCameraC.StartTarget = false;
    Object* pivot = target.get();
    if (!pivot) return;
    // The view changes before the pivot is placed, so the new row's offset is already used in this
    // frame.
    if (camera_key_released()) SMENA_CAMERA();
    place_pivot(
        *pivot,
        Vec3(flags::SmoothCameraC.pos_x, flags::SmoothCameraC.pos_y, flags::SmoothCameraC.pos_z),
        flags::SmoothCameraC.rot_y);
    // A number of 12 or more left by the store also counts as a chase view here.
    if (flags::SmoothCameraC.CAMERA_MODE1 != kCabView)
        follow(*pivot, distance, height, heightDamping, rotationDamping);
    else
        sit_in_cab(*pivot);
}

// The view number and the offsets are registered as static fields because they live in the shared
// flags, not in an instance.
void SmoothCameraC::bind(TypeRegistry& registry) {
    bind_rig_fields(registry.add<SmoothCameraC>("SmoothCameraC"))
        .static_field("CAMERA_MODE1", &flags::SmoothCameraC.CAMERA_MODE1)
        .static_field("pos_x", &flags::SmoothCameraC.pos_x)
        .static_field("pos_y", &flags::SmoothCameraC.pos_y)
        .static_field("pos_z", &flags::SmoothCameraC.pos_z)
        .static_field("rot_y", &flags::SmoothCameraC.rot_y)
        .static_field("StartTarget", &flags::SmoothCameraC.StartTarget)
        .op("SMENA_CAMERA", &SmoothCameraC::SMENA_CAMERA)
        .op("ChangeCamera", &SmoothCameraC::ChangeCamera);
}

}  // namespace zv
