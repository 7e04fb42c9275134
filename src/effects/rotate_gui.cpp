#include "effects/rotate_gui.h"

#include "engine/engine.h"

namespace zv {

void Rotate_gui::update() {
    float dt = static_cast<float>(engine().time().delta());
    start_time += dt;
    bool turn = false;
    if (start_time >= Time_rotate1) {
        rotate_1 = 1;
        turn = true;
    } else {
        turn = rotate_1 == 1;
    }
    if (turn) {
        Object& o = object();
        o.set_local_rotation(o.local_rotation() *
                             glm::angleAxis(glm::radians(Rotate_x * dt), Vec3(1, 0, 0)));
    }
    if (end_time >= end_time_rotate2) {
        rotate_1 = 0;
        start_time = 0.0f;
    }
}

}  // namespace zv
