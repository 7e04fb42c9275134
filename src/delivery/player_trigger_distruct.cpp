/*
 * Both trigger callbacks feed one check of tag and published speed and differ only in the speed to
 * exceed; a fence that passes gets its Rigidbody here.
 */
#include "delivery/player_trigger_distruct.h"

#include "engine/physics_world.h"
#include "state/cross_scene_flags.h"

namespace zv {

void PlayerTriggerDistruct::on_trigger_enter(Object& other) { brush(other, kLooseningSpeedKmh); }

void PlayerTriggerDistruct::on_trigger_stay(Object& other) { brush(other, kSetOffSpeedKmh); }

void PlayerTriggerDistruct::brush(Object& other, float above_kmh) {
    if (other.tag() != kFenceTag) return;
    if (flags::PlayerCarManager.CurrentPlayerSpeedStatic <= above_kmh) return;
    loosen(other);
}

void PlayerTriggerDistruct::loosen(Object& fence) {
    // A fence still touching after it came loose arrives here again, so an existing body ends the
    // call.
    if (fence.get_component<Rigidbody>()) return;
    auto* body = fence.add_component<Rigidbody>();
    body->mass = kFenceMass;
    body->interpolate = true;
    body->continuous = false;
}

}  // namespace zv
