#pragma once

// Hangs the radio's object under the level's camera when the scene starts, keeping where it is in
// the world, so the radio's sound goes wherever the camera goes in every view. The camera is the
// scene object named "Camera" (the level camera's own camera object). Nothing on later frames.
//
// Fields: radio (its own object, taken when loaded), cam (found when the scene starts).

#include "engine/component.h"

namespace zv {

class ParentRadioCamera : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle radio;
    ObjectHandle cam;

    void awake() override;
    void start() override;
};

}  // namespace zv
