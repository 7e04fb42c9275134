#include "delivery/stuck_hint.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"
#include "state/scene_object_names.h"

namespace zv {

void StuckHint::start() {
    truck_ = engine().scene().find(object_name::Kamaz, /*include_inactive=*/true);
    show(false);
}

CarController* StuckHint::truck() const {
    Object* o = truck_.get();
    return o ? o->get_component<CarController>() : nullptr;
}

void StuckHint::update() {
    CarController* car = truck();
    const bool run_over = flags::GAME_PAUSE_zv.game_over == 1 || flags::Finish.Finish_level == 1 ||
                          flags::ManagerParking.FINISH_PARKING_MANAGER ||
                          flags::ManagerParking.GAME_OVER_PARKING_MANAGER;
    if (!car || run_over || !car->control_enabled) {
        pushed_ = 0.0;
        show(false);
        return;
    }
    const float speed = car->speed_kmh();
    if (speed >= MovingKmh) {
        pushed_ = 0.0;
        show(false);
        return;
    }
    // Pushing without moving counts up and easing off counts down, so a player rocking the pedal
    // against a tree is still stuck; once shown, the hint stays until the truck gets going.
    const double dt = engine().time().delta();
    if (car->engine_running && car->drive_effort >= PushEffort)
        pushed_ += dt;
    else
        pushed_ = std::max(0.0, pushed_ - dt);
    if (pushed_ >= StuckSeconds) show(true);
}

void StuckHint::show(bool shown) {
    showing_ = shown;
    if (Hint && Hint->active_self() != shown) Hint->set_active(shown);
}

void StuckHint::bind(TypeRegistry& registry) {
    registry.add<StuckHint>("StuckHint")
        .field("Hint", &StuckHint::Hint)
        .field("StuckSeconds", &StuckHint::StuckSeconds)
        .field("MovingKmh", &StuckHint::MovingKmh)
        .field("PushEffort", &StuckHint::PushEffort);
}

}  // namespace zv
