/*
 * Has four camera-related component types enter themselves in the engine's type registry, through
 * the static bind that each of them provides.
 */
#include "cameras/cameras_types.h"

#include "cameras/cab_gauges.h"
#include "cameras/mode_camera.h"
#include "cameras/smooth_camera_c.h"
#include "cameras/smooth_camera_c1_pelk.h"
#include "engine/engine.h"

namespace zv {

void register_cameras_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    SmoothCameraC::bind(registry);
    SmoothCameraC1_PELK::bind(registry);
    MODE_CAMERA::bind(registry);
    CabGauges::bind(registry);
}

}  // namespace zv
