/*
 * Keeps this object at a fixed offset from a leading wheel and copies that wheel's local rotation
 * each frame, while both share one parent. The offset is measured once in awake.
 */
#include "vehicle/tandem_wheel.h"

#include "engine/reflection.h"

namespace zv {

void TandemWheel::awake() {
    if (Object* wheel = leader.get()) offset_ = object().local_position() - wheel->local_position();
}

void TandemWheel::late_update() {
    Object* wheel = leader.get();
    if (!wheel || wheel->parent() != object().parent()) return;
    object().set_local_position(wheel->local_position() + offset_);
    object().set_local_rotation(wheel->local_rotation());
}

void TandemWheel::bind(TypeRegistry& registry) {
    registry.add<TandemWheel>("TandemWheel").field("leader", &TandemWheel::leader);
}

}  // namespace zv
