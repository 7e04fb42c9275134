#pragma once

// The cab's steering wheel. Placed on a truck, the wheel turns with the truck's steering, whatever
// steers it (keys, gamepad, the on-screen wheel or arrows, tilt): the wheel object is turned about
// its own z axis from the rest angle the scene gave it by the car's steering-wheel angle,
// clockwise for a right turn. Without a truck above it (a wheel on its own in a scene) it is
// turned with the keyboard: A turns it at Speed_rotate degrees per second; released, it turns
// back at the same rate and stops where the scene placed it (D only raises Vpravo).
// Either way Vlevo and Vpravo mirror the A and D keys and gradus_rul is the wheel's roll.

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class CarController;

class Control_rul : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Rul;           // the steering-wheel object; turned about its own z axis
    float gradus_rul = 0.0f;    // the wheel's roll before this frame's turn, 0..360 degrees
    float Speed_rotate = 0.0f;  // degrees per second of the keyboard turn
    // Kept for the scenes that set them; nothing uses them.
    float Time_1 = 0.0f;
    float Speed_rotate2 = 0.0f;

    void start() override;
    void update() override;

  private:
    void keyboard_turn(Object* wheel, bool a_held);
    CarController* truck_of(const Object* wheel) const;

    // Degrees turned away from the roll the scene gave the wheel; negative is to the left. The
    // return turn ends at 0 instead of spinning on for as long as A is released.
    float turned_ = 0.0f;
    Quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    bool have_rest_ = false;
};

}  // namespace zv
