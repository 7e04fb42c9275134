/*
 * Ends the run when the object with the first wheel's name enters the zone: the projector is
 * hidden, the camera rig switched off, and the loss reported with its reason. The camera's object
 * is remembered at start, and the rig on it is looked up anew for each use.
 */
#include "delivery/triger_die.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/camera_rig.h"
#include "state/loss_reason.h"

namespace zv {

namespace {
constexpr const char* kFirstWheel = "Koleso1";
}  // namespace

void Triger_die::start() {
    if (CameraRig* rig = CameraRig::of_scene(engine().scene())) camera_object_ = &rig->object();
}

void Triger_die::on_trigger_enter(Object& other) {
    if (other.name() != kFirstWheel) return;
    if (ShadowProjector) ShadowProjector->set_active(false);
    // A disabled camera stays where it is: the player watches the truck go.
    if (CameraRig* rig = camera()) rig->set_enabled(false);
    // A Reason other than the edge value, even an unknown number, is reported as water.
    lose_level(Reason == static_cast<int>(LossReason::TruckOverTheEdge)
                   ? LossReason::TruckOverTheEdge
                   : LossReason::TruckInWater);
}

CameraRig* Triger_die::camera() const {
    Object* o = camera_object_.get();
    if (!o) return nullptr;
    // The cast also accepts classes derived from CameraRig.
    for (const auto& c : o->components())
        if (auto* rig = dynamic_cast<CameraRig*>(c.get()); rig && !rig->destroyed()) return rig;
    return nullptr;
}

void Triger_die::bind(TypeRegistry& registry) {
    registry.add<Triger_die>("Triger_die")
        .field("ShadowProjector", &Triger_die::ShadowProjector)
        .field("Reason", &Triger_die::Reason);
}

}  // namespace zv
