#pragma once

// The record of one parking level, on the object "GAMEMANAGERPARKING" of the level's scene: its
// number in the stored keys ("PTime"+N, "ParkingMesto"+N), its place times and rewards, and the
// level scene the finish panel's next-level button opens. When loaded it moves the truck "Kamaz"
// (made by the parking scene's level set-up at "StartPossPlayerParking") to the level's own start
// point "StartPosPlayerPark" (and the level camera "MainCameraGame" along with it).
//
// Scene fields (all required):
//   CurrentLevelParkingID   int, 1 or more
//   Time1_Mesto1, Time1_Mesto2, Time1_Mesto3, Time1_Mesto4NoNagrada   float seconds: first-,
//                           second-, third-place and no-prize times, each above the one before
//   Money_Nagrada1, Money_Nagrada2, Money_Nagrada3   int coins for places 1 to 3, never negative
//   namelevel               text: the scene of the next level (the last level names itself)
// Working fields: TruckPoss (the truck) and TruckNewPos (the start point), found when loaded.

#include <string>

#include "engine/component.h"

namespace zv {

class GAME_MANAGER_PARKING : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr const char* kObjectName = "GAMEMANAGERPARKING";
    static constexpr const char* kStartPointName = "StartPosPlayerPark";

    int CurrentLevelParkingID = 0;
    float Time1_Mesto1 = 0.0f;
    float Time1_Mesto2 = 0.0f;
    float Time1_Mesto3 = 0.0f;
    float Time1_Mesto4NoNagrada = 0.0f;
    int Money_Nagrada1 = 0;
    int Money_Nagrada2 = 0;
    int Money_Nagrada3 = 0;
    std::string namelevel;

    ObjectHandle TruckPoss;
    ObjectHandle TruckNewPos;

    void awake() override;
    std::string validate(const TypeRegistry& registry) const override;
};

}  // namespace zv
