/*
 * Turns collisions with fence pieces into a count and a hint request in flags::ManagerParking,
 * which the parking controller picks up in its update. Zadeto closes the counter after a hit and
 * release() opens it again.
 */
#include "parking/collider_enter_parking.h"

#include "engine/object.h"
#include "engine/reflection.h"

namespace zv {

// Zadeto is shared by every counter and outlives scenes; a new truck's counter starts open.
void ColliderEnter_Parking::start() { flags::ColliderEnter_Parking.Zadeto = false; }

void ColliderEnter_Parking::on_collision_enter(const Collision& collision) {
    Object* hit = collision.other;
    if (flags::ColliderEnter_Parking.Zadeto || !hit || hit->tag() != kFenceTag) return;
    flags::ManagerParking.OgradaZadetoPodskazka = true;
    ++flags::ManagerParking.OgradaZadeto;
    // release() waits before it clears Zadeto, so the flag raised below still holds for the whole
    // wait.
    start_sequence(release());
    hit->set_tag(kCountedTag);
    flags::ColliderEnter_Parking.Zadeto = true;
}

Sequence ColliderEnter_Parking::release() {
    co_await wait_game(kReleaseSeconds);
    flags::ColliderEnter_Parking.Zadeto = false;
}

void ColliderEnter_Parking::bind(TypeRegistry& registry) {
    // Registered as a static field because the one value serves all instances.
    registry.add<ColliderEnter_Parking>("ColliderEnter_Parking")
        .static_field("Zadeto", &flags::ColliderEnter_Parking.Zadeto);
}

}  // namespace zv
