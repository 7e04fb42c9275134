/*
 * Turns the cab's steering wheel each frame and publishes the A and D keys and the wheel's roll.
 * When a truck is found from the wheel upwards and start has recorded the rest rotation, the wheel
 * is set straight from the truck's steering angle. Otherwise the keyboard turns it step by step,
 * and turned_ remembers how far it must come back.
 */
#include "effects/control_rul.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "platform/car_controller.h"

namespace zv {

namespace {
void roll(Object& wheel, float degrees) {
    // Multiplying on the right makes the turn go about the wheel's own z axis, whatever its
    // present rotation.
    wheel.set_local_rotation(wheel.local_rotation() *
                             glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
}
}  // namespace

void Control_rul::start() {
    if (Object* wheel = Rul.get()) {
        rest_ = wheel->local_rotation();
        have_rest_ = true;
    }
}

CarController* Control_rul::truck_of(const Object* wheel) const {
    // The search starts at the wheel itself, and the nearest controller going up wins.
    for (const Object* o = wheel; o; o = o->parent())
        if (auto* car = o->get_component<CarController>()) return car;
    return nullptr;
}

void Control_rul::update() {
    const auto* input = engine().find_system<InputModel>();
    bool a_held = input && input->key("A");
    bool d_held = input && input->key("D");
    flags::Control_rul.Vlevo = a_held ? 1 : 0;
    flags::Control_rul.Vpravo = d_held ? 1 : 0;

    Object* wheel = Rul.get();
    if (wheel) {
        float z = to_euler_degrees(wheel->local_rotation()).z;
        // A roll of -30 is stored as 330.
        gradus_rul = z < 0.0f ? z + 360.0f : z;
    }
    if (!wheel) return;
    if (CarController* truck = truck_of(wheel); truck && have_rest_) {
        // Clockwise, seen from the driver, is a turn about the wheel's z axis by a negative angle.
        const float turn = -truck->steering_wheel_degrees();
        // Built from the rest rotation every time, so rounding errors do not add up over the
        // frames.
        wheel->set_local_rotation(rest_ * glm::angleAxis(glm::radians(turn), Vec3(0, 0, 1)));
        return;
    }
    keyboard_turn(wheel, a_held);
}

void Control_rul::keyboard_turn(Object* wheel, bool a_held) {
    float step = Speed_rotate * static_cast<float>(engine().time().delta());
    float turn = 0.0f;
    if (a_held) {
        turn = -step;
    } else if (turned_ != 0.0f) {
        // Back toward the centre, never past it.
        turn = std::clamp(-turned_, -std::fabs(step), std::fabs(step));
    }
    if (turn != 0.0f) {
        roll(*wheel, turn);
        turned_ += turn;
    }
}

void Control_rul::bind(TypeRegistry& registry) {
    registry.add<Control_rul>("Control_rul")
        .field("Rul", &Control_rul::Rul)
        .field("gradus_rul", &Control_rul::gradus_rul)
        .field("Speed_rotate", &Control_rul::Speed_rotate)
        .field("Time_1", &Control_rul::Time_1)
        .field("Speed_rotate2", &Control_rul::Speed_rotate2)
        .static_field("Vlevo", &flags::Control_rul.Vlevo)
        .static_field("Vpravo", &flags::Control_rul.Vpravo)
        .static_field("Vlevo_ver", &flags::Control_rul.Vlevo_ver)
        .static_field("Vpravo_ver", &flags::Control_rul.Vpravo_ver);
}

}  // namespace zv
