/*
 * Turns wheel colliders entering and leaving the zone into four flags that all zones share through
 * flags::DirtMode. Both trigger callbacks take the collider's name through wheel_number and then
 * wheel_flag, and write only when a flag comes back, so other objects passing through change
 * nothing.
 */
#include "effects/dirt_mode.h"

#include "effects/wheel_number.h"
#include "engine/reflection.h"

namespace zv {

int* DirtMode::wheel_flag(int wheel) {
    switch (wheel) {
        case 1:
            return &flags::DirtMode.DirtON;
        case 2:
            return &flags::DirtMode.DirtON2;
        case 3:
            return &flags::DirtMode.DirtON3;
        case 4:
            return &flags::DirtMode.DirtON4;
        default:
            return nullptr;
    }
}

void DirtMode::start() {
    // No null check is needed because the loop stays within the numbers wheel_flag maps.
    for (int wheel = 1; wheel <= 4; ++wheel) *wheel_flag(wheel) = 0;
}

void DirtMode::on_trigger_enter(Object& other) {
    // A name such as "Truck" gives wheel number 0, for which wheel_flag returns nullptr.
    if (int* flag = wheel_flag(wheel_number(other.name()))) *flag = 1;
}

void DirtMode::on_trigger_exit(Object& other) {
    if (int* flag = wheel_flag(wheel_number(other.name()))) *flag = 0;
}

void DirtMode::bind(TypeRegistry& registry) {
    registry.add<DirtMode>("DirtMode")
        .static_field("DirtON", &flags::DirtMode.DirtON)
        .static_field("DirtON2", &flags::DirtMode.DirtON2)
        .static_field("DirtON3", &flags::DirtMode.DirtON3)
        .static_field("DirtON4", &flags::DirtMode.DirtON4);
}

}  // namespace zv
