#pragma once

// The parking controller (ManagerParking).
// Cross-scene flags, read and written as flags::ManagerParking.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct ManagerParkingFlags {
    // the scene about to load, or running, is a parking level
    bool PARKING_MODE_GAME = false;
    bool FINISH_PARKING_MANAGER = false;     // the truck has stopped in the bay
    bool GAME_OVER_PARKING_MANAGER = false;  // the parking attempt is lost
    bool StartParking_On = false;            // the parking timer runs
    int OgradaZadeto = 0;                    // fence contacts in this attempt
    bool OgradaZadetoPodskazka = false;      // a fence contact waits to be shown
    int IDlevelParking = 0;                  // the chosen parking level
    // The chosen level's time limits in seconds.
    float TimeParking_mesto1 = 0.0f;
    float TimeParking_mesto2 = 0.0f;
    float TimeParking_mesto3 = 0.0f;
    float TimeParking_mesto_NoNagrada = 0.0f;
    // The chosen level's coin rewards for places 1 to 3.
    int CurNagradaZa1Mesto = 0;
    int CurNagradaZa2Mesto = 0;
    int CurNagradaZa3Mesto = 0;
    int ADS = 0;  // parking restarts since the last restart advert; copy of "ADS"
    int CurrentNagradaZaParkovku = 0;

    bool operator==(const ManagerParkingFlags&) const = default;
};

}  // namespace zv
