/*
 * Applies the stored mirror setting and adds the fence counter once at start, then copies the
 * truck's speed into a shared flag after each frame's updates.
 */
#include "parking/player_car_manager.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "parking/collider_enter_parking.h"
#include "platform/car_controller.h"
#include "state/key_catalogue.h"

namespace zv {

void PlayerCarManager::start() {
    MirrorBokovoeZerkalo1 = key::MirrorBokovoeZerkalo.read(engine().prefs(), MirrorBokovoeZerkalo1);
    if (MirrorsZerkala && MirrorBokovoeZerkalo1 == kSwitchOn) MirrorsZerkala->set_active(true);
    if (MirrorsZerkala && MirrorBokovoeZerkalo1 == kSwitchOff) MirrorsZerkala->set_active(false);

    // Delivery levels have no fence counter: only a parking run counts touches.
    if (flags::ManagerParking.PARKING_MODE_GAME) {
        // The mode flag is tested only in start(), so changing it later neither adds nor removes
        // the counter.
        Object& truck = playercar ? playercar->object() : object();
        truck.add_component<ColliderEnter_Parking>();
    }
}

// Code that reads the flag during update() gets the speed of the frame before. With playercar
// unset nothing is written and the flag keeps its last value.
void PlayerCarManager::late_update() {
    if (playercar) flags::PlayerCarManager.CurrentPlayerSpeedStatic = playercar->speed_kmh();
}

void PlayerCarManager::bind(TypeRegistry& registry) {
    registry.add<PlayerCarManager>("PlayerCarManager")
        .field("playercar", &PlayerCarManager::playercar)
        .field("MirrorBokovoeZerkalo1", &PlayerCarManager::MirrorBokovoeZerkalo1)
        .field("MirrorsZerkala", &PlayerCarManager::MirrorsZerkala)
        .static_field("CurrentPlayerSpeedStatic",
                      &flags::PlayerCarManager.CurrentPlayerSpeedStatic);
}

}  // namespace zv
