#pragma once

// The parking bay's finish sensor, on the bay's trigger collider in a parking level scene. While
// anything tagged "Player" (the truck's colliders) stays inside the bay and the truck is at most
// 0.1 km/h, the run is finished: the bay's marker is hidden and ManagerParking's
// FINISH_PARKING_MANAGER is set. Rolling through the bay does not finish; stopping in it does,
// whatever the truck's heading. The flag is never cleared here.
//
// Scene fields:
//   Finish_object  object: the bay's visible marker, hidden on finish
//   Car            CarController: the truck's, found by the name "Kamaz" when the scene starts

#include "engine/component.h"

namespace zv {

class CarController;

class FinishTrigger_Parking : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr float kStandingStillKmh = 0.1f;
    static constexpr const char* kTruckTag = "Player";

    ObjectHandle Finish_object;
    Ref<CarController> Car;

    void start() override;
    void on_trigger_stay(Object& other) override;

  private:
    CarController* car() const;
    ObjectHandle truck_;
};

}  // namespace zv
