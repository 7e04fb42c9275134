/*
 * Counts start_time up by the frame time and turns the object once it reaches Time_rotate1, with
 * rotate_1 carrying the turning state between frames.
 */
#include "effects/rotate_gui.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void Rotate_gui::update() {
    float dt = static_cast<float>(engine().time().delta());
    start_time += dt;
    bool turn = false;
    if (start_time >= Time_rotate1) {
        rotate_1 = 1;
        turn = true;
    } else {
        // Below the threshold, a rotate_1 of 1 set by the scene still turns the picture.
        turn = rotate_1 == 1;
    }
    if (turn) {
        Object& o = object();
        // Multiplying on the right turns about the object's own axis; 90 degrees per second over
        // 0.02 seconds adds 1.8 degrees.
        o.set_local_rotation(o.local_rotation() *
                             glm::angleAxis(glm::radians(Rotate_x * dt), Vec3(1, 0, 0)));
    }
    // The reset comes after the turn, so a turn due in this frame is still made.
    if (end_time >= end_time_rotate2) {
        rotate_1 = 0;
        start_time = 0.0f;
    }
}

void Rotate_gui::bind(TypeRegistry& registry) {
    registry.add<Rotate_gui>("Rotate_gui")
        .field("Rotate_x", &Rotate_gui::Rotate_x)
        .field("start_time", &Rotate_gui::start_time)
        .field("Time_rotate1", &Rotate_gui::Time_rotate1)
        .field("end_time", &Rotate_gui::end_time)
        .field("end_time_rotate2", &Rotate_gui::end_time_rotate2)
        .field("rotate_1", &Rotate_gui::rotate_1)
        .field("Rotate_y", &Rotate_gui::Rotate_y)
        .field("Rotate_z", &Rotate_gui::Rotate_z);
}

}  // namespace zv
