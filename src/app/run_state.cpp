#include "app/run_state.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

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
                         index == scenes.index_of("FREE_MODE") ||
                         index == scenes.index_of("Level_gora");
    if (driving) flags::Menu_zv.DostavkaSeasonsMode = true;
    // The level sound switch is read by the menu alone; without it a level started here would
    // hold its master volume at 0. An absent key is a first run's, which switches it on.
    flags::Menu_zv.Sounds_ON_OFF = key::Sounds_ONN_OFFF.read(engine.prefs(), kSwitchOn);
}

}  // namespace zv
