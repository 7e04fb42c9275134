#pragma once

// Sits on the truck (the "Kamaz" template). When the scene starts it shows or hides the side
// mirrors from the stored setting and, in a parking level, gives the truck its fence-contact
// counter (ColliderEnter_Parking). After every frame's updates it publishes the truck's speed in
// CurrentPlayerSpeedStatic, which the breakable fences read.
//
// Scene fields:
//   playercar              CarController: the truck's vehicle controller (unset: none, speed 0,
//                          and the counter goes on this object)
//   MirrorBokovoeZerkalo1  int: the side-mirror setting as read; its scene value is the read
//                          default. 1 shows the mirrors, 0 hides them, anything else leaves them
//   MirrorsZerkala         object: the truck's side mirrors

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class CarController;

class PlayerCarManager : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<CarController> playercar;
    int MirrorBokovoeZerkalo1 = 0;
    ObjectHandle MirrorsZerkala;

    void start() override;
    void late_update() override;
};

}  // namespace zv
