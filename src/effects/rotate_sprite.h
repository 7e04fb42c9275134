#pragma once

// Turns its object about its own z axis at Rotate_z degrees per second (loading spinners).

#include "engine/component.h"

namespace zv {

class rotate_sprite : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float Rotate_z = 0.0f;  // degrees per second
    // Kept for the scenes that set them; nothing uses them.
    float Rotate_x = 0.0f;
    float Rotate_y = 0.0f;
    bool start_rotate = false;

    void update() override;
};

}  // namespace zv
