/*
 * Compares the load's position with the truck's at intervals and reports a loss once they are too
 * far apart. The truck is looked up once at start, and its handle is resolved again at each check,
 * so without a truck nothing is lost.
 */
#include "delivery/potera_gruza.h"

#include "delivery/level_manager_zmk1.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/loss_reason.h"
#include "state/scene_object_names.h"

namespace zv {

void potera_gruza::start() {
    cars = engine().scene().find(object_name::Kamaz, /*include_inactive=*/true);
    if (!cars && LEVEL_MANAGER_ZMK1::makes_truck())
        engine().log().write(
            "potera_gruza: the scene has no truck named Kamaz; the load cannot be lost");
    flags::GAME_PAUSE_zv.game_over = 0;
}

void potera_gruza::late_update() {
    // A load that falls just after a check is noticed up to 50 frames later.
    if (engine().time().frame % kCheckPeriod != 0) return;
    Object* truck = cars.get();
    if (!truck) return;
    if (glm::distance(truck->position(), object().position()) > Distance_gruz) {
        lose_level(LossReason::LoadFellOff);
        flags::Finish.Finish_level = 0;
    }
}

void potera_gruza::bind(TypeRegistry& registry) {
    registry.add<potera_gruza>("potera_gruza")
        .field("Distance_gruz", &potera_gruza::Distance_gruz)
        .field("cars", &potera_gruza::cars)
        .static_field("seletc_gruz_random", &flags::potera_gruza.seletc_gruz_random);
}

}  // namespace zv
