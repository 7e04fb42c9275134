/*
 * Publishes the truck camera's nine tuning values to the type registry under fixed string names.
 * Scene data finds the values by these strings, so they must stay as they are, mixed capitals
 * included, even if a C++ member is renamed.
 */
#include "platform/truck_camera_config.h"

#include "engine/reflection.h"

namespace zv {

void TruckCameraConfig::bind(TypeRegistry& registry) {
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
}

}  // namespace zv
