/*
 * Watches for the truck's arrival and reports it through the shared flag Finish_level, which the
 * pause component reads to bring up the finish panel. start() finds the box and the truck once,
 * and late_update() then polls them through handles, doing nothing while either is missing. The
 * game_over flag is shared as well and can veto a finish.
 */
#include "delivery/finish.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/car_controller.h"
#include "state/scene_object_names.h"

namespace zv {

void Finish::awake() {
    if (!flags::Menu_zv.DostavkaSeasonsMode) object().set_active(false);
}

void Finish::start() {
    Scene& scene = engine().scene();
    // Scene data may leave the list empty, so one slot is made before car[0] is written.
    if (car.empty()) car.resize(1);
    car[0] = scene.find(object_name::Finishbox, /*include_inactive=*/true);
    if (!car[0])
        engine().log().write(
            "Finish: the scene has no object named Finishbox; the level cannot finish");
    if (!PlayerCarss)
        if (Object* kamaz = scene.find(object_name::Kamaz, /*include_inactive=*/true))
            PlayerCarss = kamaz->get_component<CarController>();
    if (PlayerCarss)
        truck_ = &PlayerCarss->object();
    else
        engine().log().write(
            "Finish: no truck controller (PlayerCarss, or Kamaz's); the level cannot finish");
    flags::Finish.Finish_level = 0;
}

void Finish::late_update() {
    // With a period of 20, frames 20 and 40 pass and frames 21 to 39 return here.
    if (engine().time().frame % kCheckPeriod != 0) return;
    if (flags::GAME_PAUSE_zv.game_over == 1) return;
    Object* box = car.empty() ? nullptr : car[0].get();
    // Looked up again each time: a removed truck must not leave a dangling controller behind.
    PlayerCarss = truck_ ? truck_->get_component<CarController>() : nullptr;
    if (!box || !PlayerCarss) return;
    const bool arrived = glm::distance(box->position(), object().position()) < kFinishRadius;
    const bool stopped = PlayerCarss->speed_kmh() < kStoppedSpeedKmh;
    if (!arrived || !stopped) return;
    box->set_active(false);
    flags::Finish.Finish_level = 1;
    flags::GAME_PAUSE_zv.game_over = 0;
}

void Finish::bind(TypeRegistry& registry) {
    registry.add<Finish>("Finish")
        .field("PlayerCarss", &Finish::PlayerCarss)
        .field("car", &Finish::car)
        .static_field("Finish_level", &flags::Finish.Finish_level);
}

}  // namespace zv
