#pragma once

// The cab's steering wheel turned with the keyboard: A turns it left at Speed_rotate degrees per
// second; released, it turns back at the same rate and stops where the scene placed it (the wheel
// has no right turn of its own; D only raises Vpravo). Vlevo and Vpravo mirror the A and D keys.

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class Control_rul : public Component, public Control_rulFlags {
public:
    ObjectHandle Rul;           // the steering-wheel object; turned about its own z axis
    float gradus_rul = 0.0f;    // the wheel's roll before this frame's turn, 0..360 degrees
    float Speed_rotate = 0.0f;  // degrees per second
    // Kept for the scenes that set them; nothing uses them.
    float Time_1 = 0.0f;
    float Speed_rotate2 = 0.0f;

    void update() override;

private:
    // Degrees turned away from the roll the scene gave the wheel; negative is to the left. The
    // return turn ends at 0 instead of spinning on for as long as A is released.
    float turned_ = 0.0f;
};

}  // namespace zv
