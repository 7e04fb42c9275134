#pragma once

// The finish point of a delivery level. The level is finished when the truck's finish box
// ("Finishbox", a child of the truck) is closer than 6 units to this object and the truck is
// slower than 1 km/h, checked on every frame whose counter is a multiple of 20. The check
// repeats, and sets the flags again, while both hold. A level already lost stays lost: a load
// that falls off after the finish (or a truck that drops it and drives on to the finish) must not
// be finished, and paid, by the next check, so no finish is declared while game_over is 1.
//
// Active only while DostavkaSeasonsMode is set (delivery levels, free ride, the mountain): a
// level scene entered another way gets no finish.
//
// Scene fields:
//   PlayerCarss   CarController: the truck's controller (its speed). The truck is made by the
//                 level set-up after the scene data is read, so scenes leave this unset and the
//                 controller of "Kamaz" is taken when the scene starts.
//   car           objects: the first entry becomes "Finishbox" when the scene starts.

#include <vector>

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class CarController;

class Finish : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr float kFinishRadius = 6.0f;     // scene units, between object origins
    static constexpr float kStoppedSpeedKmh = 1.0f;  // the truck counts as stopped below this
    static constexpr int kCheckPeriod = 20;          // frames

    Ref<CarController> PlayerCarss;
    std::vector<ObjectHandle> car;

    void awake() override;
    void start() override;
    void late_update() override;

  private:
    ObjectHandle truck_;  // the object of PlayerCarss, to know when it is gone
};

}  // namespace zv
