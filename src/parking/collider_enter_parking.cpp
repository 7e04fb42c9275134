#include "parking/collider_enter_parking.h"

#include "engine/object.h"
#include "engine/reflection.h"

namespace zv {

// Zadeto is shared by every counter and outlives scenes; a new truck's counter starts open.
void ColliderEnter_Parking::start() { Zadeto = false; }

void ColliderEnter_Parking::on_collision_enter(const Collision& collision) {
    Object* hit = collision.other;
    if (Zadeto || !hit || hit->tag() != kFenceTag) return;
    ManagerParkingFlags::OgradaZadetoPodskazka = true;
    ++ManagerParkingFlags::OgradaZadeto;
    start_sequence(release());
    hit->set_tag(kCountedTag);
    Zadeto = true;
}

Sequence ColliderEnter_Parking::release() {
    co_await wait_game(kReleaseSeconds);
    Zadeto = false;
}

void ColliderEnter_Parking::bind(TypeRegistry& registry) {
    registry.add<ColliderEnter_Parking>("ColliderEnter_Parking")
        .static_field("Zadeto", &ColliderEnter_Parking::Zadeto);
}

}  // namespace zv
