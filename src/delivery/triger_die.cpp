#include "delivery/triger_die.h"

#include "engine/engine.h"
#include "platform/truck_camera.h"
#include "state/loss_reason.h"

namespace zv {

namespace {
constexpr const char* kFirstWheel = "Koleso1";
}  // namespace

void Triger_die::start() {
    for (const auto& o : engine().scene().objects()) {
        if (o->destroyed() || !o->get_component<TruckCamera>()) continue;
        camera_object_ = o.get();
        return;
    }
}

void Triger_die::on_trigger_enter(Object& other) {
    if (other.name() != kFirstWheel) return;
    if (ShadowProjector) ShadowProjector->set_active(false);
    // A disabled truck camera stays where it is: the player watches the truck go.
    if (TruckCamera* camera = truck_camera()) camera->set_enabled(false);
    lose_level(Reason == static_cast<int>(LossReason::TruckOverTheEdge) ? LossReason::TruckOverTheEdge
                                                                        : LossReason::TruckInWater);
}

TruckCamera* Triger_die::truck_camera() const {
    Object* o = camera_object_.get();
    return o ? o->get_component<TruckCamera>() : nullptr;
}

}  // namespace zv
