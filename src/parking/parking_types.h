#pragma once

namespace zv {

class Engine;

// The parking subsystem's component types, by the names scene data and the console use, with
// their fields, class-level flags and bound operations: ManagerParking, Manager_Parking_mode,
// GAME_MANAGER_PARKING, SELECT_LEVEL_PARKING2, SELECT_LEVEL_PARKING, FinishTrigger_Parking,
// ColliderEnter_Parking, PlayerCarManager.
void register_parking_types(Engine& engine);

}  // namespace zv
