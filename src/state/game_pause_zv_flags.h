#pragma once

// The level controller (GAME_PAUSE_zv).
// Cross-scene flags, read and written as flags::GAME_PAUSE_zv.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct GAME_PAUSE_zvFlags {
    int game_over = 0;    // 1: the level is lost
    int PAUSED_GAME = 0;  // 1: the level is paused
    int Game_mode = 0;    // 1: a level set up by the level set-up runs; 0: the menu
    // an exit, restart from pause or completion is under way
    bool ISLOADINGMODE = false;
    bool GruzPateren = false;  // a restart after game over waits to be counted
    // restarts after game over since the last restart advert
    int ReklamaRestartC = 0;
    int LightModeTrucks = 0;  // headlights indicator state 0, 1, 2
    int Level_money = 0;      // drawn from the controller's own range; unused
    int light_truck_active = 0;
    int RestartLEVEL = 0;
    // Why the run was lost (LossReason of state/loss_reason.h), for the game-over panels; 0 while
    // it is not lost or nothing said why.
    int GameOverReason = 0;

    bool operator==(const GAME_PAUSE_zvFlags&) const = default;
};

}  // namespace zv
