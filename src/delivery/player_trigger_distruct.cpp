#include "delivery/player_trigger_distruct.h"

#include "engine/physics_world.h"
#include "state/cross_scene_flags.h"

namespace zv {

void PlayerTriggerDistruct::on_trigger_enter(Object& other) {
    if (other.tag() != "Ograda") return;
    if (PlayerCarManagerFlags::CurrentPlayerSpeedStatic <= kLooseningSpeedKmh) return;
    // A fence already loose keeps its body; a second one would fight the first.
    if (other.get_component<Rigidbody>()) return;
    auto* body = other.add_component<Rigidbody>();
    body->mass = kFenceMass;
    body->interpolate = true;
    body->continuous = false;
}

}  // namespace zv
