#include "effects/control_rul.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input_model.h"

namespace zv {

namespace {
void roll(Object& wheel, float degrees) {
    wheel.set_local_rotation(wheel.local_rotation() *
                             glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}
}  // namespace

void Control_rul::update() {
    const auto* input = engine().find_system<InputModel>();
    bool a_held = input && input->key("A");
    bool d_held = input && input->key("D");
    float step = Speed_rotate * static_cast<float>(engine().time().delta());

    Object* wheel = Rul.get();
    if (wheel) {
        float z = to_euler_degrees(wheel->local_rotation()).z;
        gradus_rul = z < 0.0f ? z + 360.0f : z;
    }

    Vlevo = a_held ? 1 : 0;
    float turn = 0.0f;
    if (a_held) {
        turn = -step;
    } else if (turned_ != 0.0f) {
        // Back toward the centre, never past it.
        turn = std::clamp(-turned_, -std::fabs(step), std::fabs(step));
    }
    if (wheel && turn != 0.0f) {
        roll(*wheel, turn);
        turned_ += turn;
    }

    Vpravo = d_held ? 1 : 0;
}

}  // namespace zv
