/*
 * Registers the parking components with the engine's type registry in one call, mostly by passing
 * it to each class's own bind().
 */
#include "parking/parking_types.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "parking/collider_enter_parking.h"
#include "parking/finish_trigger_parking.h"
#include "parking/game_manager_parking.h"
#include "parking/manager_parking.h"
#include "parking/manager_parking_mode.h"
#include "parking/player_car_manager.h"
#include "parking/select_level_parking.h"
#include "parking/select_level_parking2.h"

namespace zv {

void register_parking_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    // The sensors.
    PlayerCarManager::bind(registry);
    ColliderEnter_Parking::bind(registry);
    FinishTrigger_Parking::bind(registry);
    // The level's record and the run's controller.
    GAME_MANAGER_PARKING::bind(registry);
    ManagerParking::bind(registry);
    // This class declares no bind() and no fields, so its name is all there is to register; scene
    // data finds the type by this exact string.
    registry.add<Manager_Parking_mode>("Manager_Parking_mode");
    // The level list's buttons.
    SELECT_LEVEL_PARKING2::bind(registry);
    SELECT_LEVEL_PARKING::bind(registry);
}

}  // namespace zv
