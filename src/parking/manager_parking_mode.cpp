/*
 * Loads the chosen level's scene on top of the current one, or returns to the menu when that name
 * cannot be loaded.
 */
#include "parking/manager_parking_mode.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {

void Manager_Parking_mode::awake() {
    const std::string& level = flags::SELECT_LEVEL_PARKING2.name_level_parking;
    SceneManager& scenes = engine().scenes();
    if (scenes.can_load(level)) {
        scenes.load(level, SceneManager::Mode::Additive);
        return;
    }
    engine().log().write("Manager_Parking_mode: no parking level scene named '" + level +
                         "' in this build; back to the menu");
    // Cleared before the menu loads, since PlayerCarManager::start() adds the fence counter
    // whenever this is set.
    flags::ManagerParking.PARKING_MODE_GAME = false;
    scenes.load(kMenuScene);
}

}  // namespace zv
