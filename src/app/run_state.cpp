#include "app/run_state.h"

#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"

namespace zv {

void reset_run_state() {
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
}

}  // namespace zv
