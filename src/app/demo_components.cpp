/*
 * Two small scene behaviours and their registration. One turns its object a little each update,
 * the other counts objects entering its trigger while open. Registering their fields and
 * operations by name lets the console reach them.
 */
#include "app/demo_components.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void DemoSpinner::update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 s frame is 1.8 degrees.
    float step = degrees_per_second * static_cast<float>(engine().time().delta());
    object().set_local_rotation(object().local_rotation() * euler_degrees(Vec3(0, step, 0)));
}

void DemoGate::on_trigger_enter(Object& other) {
    // A closed gate keeps both its count and its last visitor.
    if (!open) return;
    ++passed;
    last_visitor = other.name();
    engine().log().write("gate: " + other.name() + " passed");
}

void register_demo_types(TypeRegistry& registry) {
    registry.add<DemoSpinner>("DemoSpinner")
        .field("degrees_per_second", &DemoSpinner::degrees_per_second);
    // Reset clears only the count; last_visitor keeps its name.
    registry.add<DemoGate>("DemoGate")
        .field("passed", &DemoGate::passed)
        .field("last_visitor", &DemoGate::last_visitor)
        .field("open", &DemoGate::open)
        .op("Reset", &DemoGate::Reset)
        .op("SetOpen", &DemoGate::SetOpen);
}

}  // namespace zv
