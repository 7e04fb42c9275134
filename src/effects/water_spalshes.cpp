/*
 * Tracks wheels in two ways: the flags in flags::WaterSpalshes are shared by all water zones,
 * while wheels_inside_ belongs to this zone and drives its spray. The trigger callbacks change
 * both, and update then reads only the list to place the spray and set its rate.
 */
#include "effects/water_spalshes.h"

#include <algorithm>

#include "effects/wheel_number.h"
#include "engine/light.h"
#include "engine/reflection.h"

namespace zv {

int* WaterSpalshes::wheel_flag(int wheel) {
    switch (wheel) {
        case 1:
            return &flags::WaterSpalshes.WaterON;
        case 2:
            return &flags::WaterSpalshes.WaterON2;
        case 3:
            return &flags::WaterSpalshes.WaterON3;
        case 4:
            return &flags::WaterSpalshes.WaterON4;
        default:
            return nullptr;
    }
}

void WaterSpalshes::start() {
    for (int wheel = 1; wheel <= 4; ++wheel) *wheel_flag(wheel) = 0;
    // The spray stays off until update finds a wheel in the zone.
    if (Splash) Splash->rate = 0.0f;
}

void WaterSpalshes::on_trigger_enter(Object& other) {
    int* flag = wheel_flag(wheel_number(other.name()));
    if (!flag) return;
    *flag = 1;
    // The height is shared too, so the latest wheel entry into any water zone decides it.
    flags::WaterSpalshes.PoswatY = object().position().y;
    // Appending keeps the order of entry, which update relies on when it takes the front.
    wheels_inside_.emplace_back(&other);
}

void WaterSpalshes::on_trigger_exit(Object& other) {
    int* flag = wheel_flag(wheel_number(other.name()));
    if (!flag) return;
    *flag = 0;
    // The match is by object, not by name, so the exit of one wheel cannot remove another that has
    // the same name.
    auto it = std::find_if(wheels_inside_.begin(), wheels_inside_.end(),
                           [&other](const ObjectHandle& h) { return h.get() == &other; });
    if (it != wheels_inside_.end()) wheels_inside_.erase(it);
}

void WaterSpalshes::update() {
    if (!Splash) return;
    // A wheel destroyed inside the zone (the truck replaced) never reports its exit.
    std::erase_if(wheels_inside_, [](const ObjectHandle& h) { return !h; });
    if (wheels_inside_.empty()) {
        Splash->rate = 0.0f;
        return;
    }
    // Expired handles are gone and the list is not empty, so the front can be dereferenced. If
    // wheel 1 enters before wheel 2, the spray follows wheel 1 and moves to wheel 2 once wheel 1
    // leaves.
    Vec3 wheel = wheels_inside_.front()->position();
    Splash->object().set_position(Vec3(wheel.x, object().position().y, wheel.z));
    Splash->rate = SplashRate;
}

void WaterSpalshes::bind(TypeRegistry& registry) {
    registry.add<WaterSpalshes>("WaterSpalshes")
        .field("Splash", &WaterSpalshes::Splash)
        .field("SplashRate", &WaterSpalshes::SplashRate)
        .static_field("WaterON", &flags::WaterSpalshes.WaterON)
        .static_field("WaterON2", &flags::WaterSpalshes.WaterON2)
        .static_field("WaterON3", &flags::WaterSpalshes.WaterON3)
        .static_field("WaterON4", &flags::WaterSpalshes.WaterON4)
        .static_field("PoswatY", &flags::WaterSpalshes.PoswatY);
}

}  // namespace zv
