#include "app/run_state.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"

namespace zv {

void reset_run_state() {
    reset_cross_scene_flags();
    TruckCamera::reset_class_fields();
}

void enter_first_scene_as_the_menu_would(Engine& engine, const std::string& scene) {
    // The build list's delivery levels are 1..28; free ride and the mountain are found by name.
    constexpr int kFirstDeliveryLevel = 1;
    constexpr int kLastDeliveryLevel = 28;
    const SceneManager& scenes = engine.scenes();
    const int index = scenes.index_of(scene);
    if (index < 0) return;
    const bool driving = (index >= kFirstDeliveryLevel && index <= kLastDeliveryLevel) ||
                         index == scenes.index_of("FREE_MODE") || index == scenes.index_of("Level_gora");
    if (driving) Menu_zvFlags::DostavkaSeasonsMode = true;
}

}  // namespace zv
