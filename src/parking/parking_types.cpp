#include "parking/parking_types.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "parking/collider_enter_parking.h"
#include "parking/finish_trigger_parking.h"
#include "parking/game_manager_parking.h"
#include "parking/player_car_manager.h"
#include "platform/car_controller.h"

namespace zv {

namespace {

void register_sensors(TypeRegistry& registry) {
    registry.add<PlayerCarManager>("PlayerCarManager")
        .field("playercar", &PlayerCarManager::playercar)
        .field("MirrorBokovoeZerkalo1", &PlayerCarManager::MirrorBokovoeZerkalo1)
        .field("MirrorsZerkala", &PlayerCarManager::MirrorsZerkala)
        .static_field("CurrentPlayerSpeedStatic", &PlayerCarManager::CurrentPlayerSpeedStatic);
    registry.add<ColliderEnter_Parking>("ColliderEnter_Parking")
        .static_field("Zadeto", &ColliderEnter_Parking::Zadeto);
    registry.add<FinishTrigger_Parking>("FinishTrigger_Parking")
        .field("Finish_object", &FinishTrigger_Parking::Finish_object)
        .field("Car", &FinishTrigger_Parking::Car);
}

void register_level_record(TypeRegistry& registry) {
    using T = GAME_MANAGER_PARKING;
    registry.add<T>("GAME_MANAGER_PARKING")
        .field("CurrentLevelParkingID", &T::CurrentLevelParkingID)
        .field("Time1_Mesto1", &T::Time1_Mesto1)
        .field("Time1_Mesto2", &T::Time1_Mesto2)
        .field("Time1_Mesto3", &T::Time1_Mesto3)
        .field("Time1_Mesto4NoNagrada", &T::Time1_Mesto4NoNagrada)
        .field("Money_Nagrada1", &T::Money_Nagrada1)
        .field("Money_Nagrada2", &T::Money_Nagrada2)
        .field("Money_Nagrada3", &T::Money_Nagrada3)
        .field("namelevel", &T::namelevel)
        .field("TruckPoss", &T::TruckPoss)
        .field("TruckNewPos", &T::TruckNewPos);
}

}  // namespace

void register_parking_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    register_sensors(registry);
    register_level_record(registry);
}

}  // namespace zv
