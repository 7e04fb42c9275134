#pragma once

// A mud zone: a trigger volume that raises DirtON (DirtON2..4) while wheel 1 (2..4) is inside it.
// Each entry sets the wheel's flag and each exit clears it, so leaving one of two overlapping
// zones clears the flag although the wheel is still in the other. Only wheel 1 dirties the truck
// (CarmatDirt); the other flags are kept up to date all the same.

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class DirtMode : public Component {
  public:
    static void bind(TypeRegistry& registry);

    void start() override;
    void on_trigger_enter(Object& other) override;
    void on_trigger_exit(Object& other) override;

    // The flag of wheel 1 to 4; nullptr for any other number.
    static int* wheel_flag(int wheel);
};

}  // namespace zv
