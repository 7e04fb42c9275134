#include "platform/platform_types.h"

#include <memory>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_drag_area.h"
#include "platform/ad_card.h"
#include "platform/cab_camera_point.h"
#include "platform/cab_view.h"
#include "platform/local_ad_network.h"
#include "platform/load_view_pivot.h"
#include "platform/post_effects.h"
#include "platform/sky.h"
#include "platform/truck_camera.h"
#include "platform/truck_camera_config.h"
#include "platform/vehicle_package.h"
#include "platform/wheel_camera_point.h"

namespace zv {

namespace {

void register_camera_types(TypeRegistry& registry) {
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
    registry.add<TruckCameraConfig>("TruckCameraConfig")
        .field("distance", &TruckCameraConfig::distance)
        .field("height", &TruckCameraConfig::height)
        .field("distance_no_kuzov", &TruckCameraConfig::distance_no_kuzov)
        .field("height_no_kuzov", &TruckCameraConfig::height_no_kuzov)
        .field("tps_pitch_no_kuzov", &TruckCameraConfig::tps_pitch_no_kuzov)
        .field("pos_yNK", &TruckCameraConfig::pos_yNK)
        .field("pos_zNK", &TruckCameraConfig::pos_zNK)
        .field("pos_yNK_left", &TruckCameraConfig::pos_yNK_left)
        .field("pos_yNK_Right", &TruckCameraConfig::pos_yNK_Right);
    registry.add<CabCameraPoint>("CabCameraPoint");
    registry.add<WheelCameraPoint>("WheelCameraPoint");
    registry.add<LoadViewPivot>("LoadViewPivot");
    registry.add<CabView>("CabView")
        .field("exterior", &CabView::exterior)
        .field("mirror_cameras", &CabView::mirror_cameras);
}

void register_sky_and_effects(TypeRegistry& registry) {
    registry.add<Sky>("Sky")
        .field("hour", &Sky::hour)
        .field("hours_per_minute", &Sky::hours_per_minute)
        .field("noon_elevation", &Sky::noon_elevation)
        .field("noon_azimuth", &Sky::noon_azimuth)
        .field("sun", &Sky::sun)
        .field("day_zenith", &Sky::day_zenith)
        .field("day_horizon", &Sky::day_horizon)
        .field("sunset_horizon", &Sky::sunset_horizon)
        .field("night_zenith", &Sky::night_zenith)
        .field("night_horizon", &Sky::night_horizon)
        .field("day_sun", &Sky::day_sun)
        .field("low_sun", &Sky::low_sun)
        .field("sun_max_intensity", &Sky::sun_max_intensity)
        .field("day_ambient_intensity", &Sky::day_ambient_intensity)
        .field("night_ambient_intensity", &Sky::night_ambient_intensity)
        .field("zenith_color", &Sky::zenith_color)
        .field("horizon_color", &Sky::horizon_color)
        .field("fog_color", &Sky::fog_color)
        .field("ambient_color", &Sky::ambient_color)
        .field("ambient_intensity", &Sky::ambient_intensity)
        .field("sun_color", &Sky::sun_color)
        .field("sun_intensity", &Sky::sun_intensity)
        .op("set_hour", &Sky::set_hour);
    registry.add<PostEffects>("PostEffects")
        .field("color_grading", &PostEffects::color_grading)
        .field("bloom", &PostEffects::bloom)
        .field("grading_exposure", &PostEffects::grading_exposure)
        .field("grading_contrast", &PostEffects::grading_contrast)
        .field("grading_saturation", &PostEffects::grading_saturation)
        .field("grading_tint", &PostEffects::grading_tint)
        .field("bloom_threshold", &PostEffects::bloom_threshold)
        .field("bloom_intensity", &PostEffects::bloom_intensity)
        .field("bloom_radius", &PostEffects::bloom_radius);
    registry.add<AdCard>("AdCard").op("Close", &AdCard::Close);
}

}  // namespace

void register_platform_types(Engine& engine) {
    register_camera_types(engine.registry());
    register_sky_and_effects(engine.registry());
    // Systems run their frame hooks in the order added (docs/ARCHITECTURE.md, "Engine systems").
    if (!engine.find_system<VehiclePackage>()) engine.add_system(std::make_unique<VehiclePackage>());
    // Under the interface's type, which is how the game and the console look it up.
    if (!engine.find_system<AdNetwork>())
        engine.add_system<AdNetwork>(std::make_unique<LocalAdNetwork>(engine));
}

}  // namespace zv
