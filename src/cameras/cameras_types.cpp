#include "cameras/cameras_types.h"

#include "cameras/cab_gauges.h"
#include "cameras/mode_camera.h"
#include "cameras/smooth_camera_c.h"
#include "cameras/smooth_camera_c1_pelk.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {

// A field of the rigs' common part, as a field of the rig type T.
template <class T, class F>
F T::*shared(F SmoothCameraRig::*member) {
    return member;
}

// The fields both twelve-view cameras have.
template <class T>
TypeBuilder<T> rig_fields(TypeBuilder<T> b) {
    return b.field("target", &T::target)
        .field("distance", &T::distance)
        .field("height", &T::height)
        .field("heightDamping", &T::heightDamping)
        .field("rotationDamping", &T::rotationDamping)
        .field("CameraZerkalo2", &T::CameraZerkalo2)
        .field("chase_field_of_view", shared<T>(&SmoothCameraRig::chase_field_of_view))
        .field("cab_field_of_view", shared<T>(&SmoothCameraRig::cab_field_of_view))
        .field("cab_pitch", shared<T>(&SmoothCameraRig::cab_pitch))
        .field("change_camera_key", shared<T>(&SmoothCameraRig::change_camera_key))
        .field("occlusion", shared<T>(&SmoothCameraRig::occlusion));
}

}  // namespace

void register_cameras_types(Engine& engine) {
    TypeRegistry& r = engine.registry();
    rig_fields(r.add<SmoothCameraC>("SmoothCameraC"))
        .static_field("CAMERA_MODE1", &SmoothCameraC::CAMERA_MODE1)
        .static_field("pos_x", &SmoothCameraC::pos_x)
        .static_field("pos_y", &SmoothCameraC::pos_y)
        .static_field("pos_z", &SmoothCameraC::pos_z)
        .static_field("rot_y", &SmoothCameraC::rot_y)
        .static_field("StartTarget", &SmoothCameraC::StartTarget)
        .op("SMENA_CAMERA", &SmoothCameraC::SMENA_CAMERA)
        .op("ChangeCamera", &SmoothCameraC::ChangeCamera);
    rig_fields(r.add<SmoothCameraC1_PELK>("SmoothCameraC1_PELK"))
        .field("CAMERA_MODE1", &SmoothCameraC1_PELK::CAMERA_MODE1)
        .field("pos_x", &SmoothCameraC1_PELK::pos_x)
        .field("pos_y", &SmoothCameraC1_PELK::pos_y)
        .field("pos_z", &SmoothCameraC1_PELK::pos_z)
        .field("rot_y", &SmoothCameraC1_PELK::rot_y)
        .field("CameraZerkalo", &SmoothCameraC1_PELK::CameraZerkalo)
        .field("Ambient", &SmoothCameraC1_PELK::Ambient)
        .op("Change_my_Camera", &SmoothCameraC1_PELK::Change_my_Camera)
        .op("Camera_modes", &SmoothCameraC1_PELK::Camera_modes);
    r.add<MODE_CAMERA>("MODE_CAMERA")
        .field("Camera_button", &MODE_CAMERA::Camera_button)
        .field("Click_sound", &MODE_CAMERA::Click_sound)
        .field("camera", &MODE_CAMERA::camera)
        .field("Camera_PIVOT_ENTITY", &MODE_CAMERA::Camera_PIVOT_ENTITY)
        .field("Camera_rig", &MODE_CAMERA::Camera_rig)
        .static_field("CAMERA_MODE1", &MODE_CAMERA::CAMERA_MODE1)
        .static_field("pos_x", &MODE_CAMERA::pos_x)
        .static_field("pos_y", &MODE_CAMERA::pos_y)
        .static_field("pos_z", &MODE_CAMERA::pos_z)
        .static_field("rot_y", &MODE_CAMERA::rot_y)
        .op("PlaySound_click_button", &MODE_CAMERA::PlaySound_click_button);
    r.add<CabGauges>("CabGauges")
        .field("speed_needle", &CabGauges::speed_needle)
        .field("rpm_needle", &CabGauges::rpm_needle)
        .field("full_speed_kmh", &CabGauges::full_speed_kmh)
        .field("full_rpm", &CabGauges::full_rpm)
        .field("sweep", &CabGauges::sweep);
}

}  // namespace zv
