#pragma once

// An interface picture that starts turning about its own x axis (Rotate_x degrees per second)
// once start_time has counted up to Time_rotate1, and keeps turning while rotate_1 is 1. When
// end_time reaches end_time_rotate2 the timer starts over; nothing moves end_time, so with
// end_time below end_time_rotate2 the picture turns for good after Time_rotate1 seconds, and
// otherwise it turns only on frames long enough by themselves to reach Time_rotate1.

#include "engine/component.h"

namespace zv {

class Rotate_gui : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float Rotate_x = 0.0f;  // degrees per second
    float start_time = 0.0f;
    float Time_rotate1 = 0.0f;
    float end_time = 0.0f;
    float end_time_rotate2 = 0.0f;
    int rotate_1 = 0;
    // Kept for the scenes that set them; nothing uses them.
    float Rotate_y = 0.0f;
    float Rotate_z = 0.0f;

    void update() override;
};

}  // namespace zv
