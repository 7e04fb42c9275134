#include "parking/game_manager_parking.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/scene_object_names.h"

namespace zv {

void GAME_MANAGER_PARKING::awake() {
    Scene& scene = engine().scene();
    TruckPoss = scene.find(object_name::Kamaz, /*include_inactive=*/true);
    TruckNewPos = scene.find(kStartPointName, /*include_inactive=*/true);
    if (!TruckNewPos) {
        engine().log().write(
            "GAME_MANAGER_PARKING: the level has no start point StartPosPlayerPark; the truck "
            "stays where the parking scene put it");
        return;
    }
    // No truck outside a parking run (a level scene opened on its own): nothing to move.
    Object* truck = TruckPoss.get();
    if (!truck) return;
    const Vec3 from = truck->position();
    truck->set_position(TruckNewPos->position());
    truck->set_rotation(TruckNewPos->rotation());
    // The level camera was made beside the truck's first place; it keeps that offset, so the
    // first frame does not sweep across the level to find the truck.
    if (Object* camera = scene.find(object_name::MainCameraGame, /*include_inactive=*/true))
        camera->set_position(camera->position() + (truck->position() - from));
}

std::string GAME_MANAGER_PARKING::validate(const TypeRegistry&) const {
    if (CurrentLevelParkingID < 1)
        return "CurrentLevelParkingID must be 1 or more (it is " +
               std::to_string(CurrentLevelParkingID) + ")";
    if (!(Time1_Mesto1 > 0.0f && Time1_Mesto1 < Time1_Mesto2 && Time1_Mesto2 < Time1_Mesto3 &&
          Time1_Mesto3 < Time1_Mesto4NoNagrada))
        return "the place times must grow: 0 < Time1_Mesto1 < Time1_Mesto2 < Time1_Mesto3 < "
               "Time1_Mesto4NoNagrada";
    if (Money_Nagrada1 < 0 || Money_Nagrada2 < 0 || Money_Nagrada3 < 0)
        return "a reward (Money_Nagrada1..3) is below zero";
    if (namelevel.empty()) return "namelevel (the next level's scene) is not set";
    return "";
}

void GAME_MANAGER_PARKING::bind(TypeRegistry& registry) {
    using T = GAME_MANAGER_PARKING;
    registry.add<T>("GAME_MANAGER_PARKING")
        .field("CurrentLevelParkingID", &T::CurrentLevelParkingID)
        .field("Time1_Mesto1", &T::Time1_Mesto1)
        .field("Time1_Mesto2", &T::Time1_Mesto2)
        .field("Time1_Mesto3", &T::Time1_Mesto3)
        .field("Time1_Mesto4NoNagrada", &T::Time1_Mesto4NoNagrada)
        .field("Money_Nagrada1", &T::Money_Nagrada1)
        .field("Money_Nagrada2", &T::Money_Nagrada2)
        .field("Money_Nagrada3", &T::Money_Nagrada3)
        .field("namelevel", &T::namelevel)
        .field("TruckPoss", &T::TruckPoss)
        .field("TruckNewPos", &T::TruckNewPos);
}

}  // namespace zv
