#pragma once

// On the parking scene "ParkingScene1": adds the chosen parking level's own scene (named by
// flags::SELECT_LEVEL_PARKING2.name_level_parking) to it. The parking scene stays the current scene, so
// a restart reloads it and the same level is added again.
//
// It adds the level when it is loaded rather than when it starts: scenes added while a scene loads
// join it before anything starts, so the level set-up, the sensors and the truck's own start all
// find the level's objects (its sun, its sky, the bay) in their first step. A level that is not in
// this build is one log line, and the player goes back to the menu.

#include "engine/component.h"
#include "engine/sequence.h"

namespace zv {

class Manager_Parking_mode : public Component {
  public:
    static constexpr const char* kMenuScene = "Menu";

    void awake() override;
};

}  // namespace zv
