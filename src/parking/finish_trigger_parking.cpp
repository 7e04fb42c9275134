#include "parking/finish_trigger_parking.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"
#include "state/scene_object_names.h"

namespace zv {

void FinishTrigger_Parking::start() {
    Object* truck = engine().scene().find(object_name::Kamaz, /*include_inactive=*/true);
    Car = truck ? truck->get_component<CarController>() : nullptr;
    truck_ = Car ? ObjectHandle(truck) : ObjectHandle();
    if (!Car) {
        // A level scene opened on its own (a preview, a test) has no truck and nothing to
        // finish; only a parking run without one is a fault worth a line.
        if (flags::ManagerParking.PARKING_MODE_GAME)
            engine().log().write(
                "FinishTrigger_Parking: no truck named Kamaz when the level started; this bay "
                "cannot "
                "finish the run");
        return;
    }
    Car->brake_input = 0.0f;
}

void FinishTrigger_Parking::on_trigger_stay(Object& other) {
    CarController* truck = car();
    if (!truck || other.tag() != kTruckTag || truck->speed_kmh() > kStandingStillKmh) return;
    if (Finish_object) Finish_object->set_active(false);
    flags::ManagerParking.FINISH_PARKING_MANAGER = true;
}

CarController* FinishTrigger_Parking::car() const { return truck_.get() ? Car : nullptr; }

void FinishTrigger_Parking::bind(TypeRegistry& registry) {
    registry.add<FinishTrigger_Parking>("FinishTrigger_Parking")
        .field("Finish_object", &FinishTrigger_Parking::Finish_object)
        .field("Car", &FinishTrigger_Parking::Car);
}

}  // namespace zv
