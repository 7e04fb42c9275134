#include "parking/manager_parking_mode.h"

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {

void Manager_Parking_mode::awake() {
    const std::string& level = SELECT_LEVEL_PARKING2Flags::name_level_parking;
    SceneManager& scenes = engine().scenes();
    if (scenes.can_load(level)) {
        scenes.load(level, SceneManager::Mode::Additive);
        return;
    }
    engine().log().write("Manager_Parking_mode: no parking level scene named '" + level +
                         "' in this build; back to the menu");
    ManagerParkingFlags::PARKING_MODE_GAME = false;
    scenes.load(kMenuScene);
}

}  // namespace zv
