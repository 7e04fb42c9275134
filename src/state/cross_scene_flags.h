#pragma once

// The cross-scene flags: variables that live for the whole run of the app and carry what must
// outlive a scene load (the mode chosen in the menu, a level's outcome, the pause and loading
// state, counters that survive a reload, in-memory copies of stored settings).
//
// Each owner class of the game has one aggregate of its flags, `<Owner>Flags`, in a header of its
// own beside this one, and the run holds one of each, so a flag reads as
// `flags::GAME_PAUSE_zv.game_over` in its owner's code and everywhere else alike (no need to
// depend on the owner's library). The owner registers them for scene data and the console as
// class-level fields:
//
//     registry.add<GAME_PAUSE_zv>("GAME_PAUSE_zv")
//         .static_field("game_over", &flags::GAME_PAUSE_zv.game_over);
//
// Rules every flag keeps:
//   - a run starts with every flag at 0, false or empty, except Menu_zv's MENU_SCREEN at 1;
//     a scene load resets nothing: every reset is an explicit write by a component;
//   - any component may read or write any flag; there is no lock and no change notification,
//     readers poll (every frame, every N frames, or once when loaded or started);
//   - switches hold 1 on, 0 off; season and level flags 0 open, 1 locked; languages 0 English,
//     1 Russian;
//   - main thread only.
// Names are the game's own spellings, which scene data and scripts use.
//
// A flag's start-of-run value is its default member initialiser and nowhere else: every flag is
// a member of one aggregate inside `flags::run`, so reset_cross_scene_flags() is one assignment
// of a default-constructed set and no flag can be left out of it. A flag is added to its owner's
// aggregate with its start value; a new owner gets an aggregate, a member of CrossSceneFlags and
// a name in `flags` below.

#include "state/collider_enter_parking_flags.h"
#include "state/control_rul_flags.h"
#include "state/dirt_mode_flags.h"
#include "state/finish_flags.h"
#include "state/free_mode_game_flags.h"
#include "state/game_pause_zv_flags.h"
#include "state/level_manager_zmk1_flags.h"
#include "state/manager_parking_flags.h"
#include "state/menu_zv_flags.h"
#include "state/mode_camera_flags.h"
#include "state/music_manager_s_flags.h"
#include "state/player_car_manager_flags.h"
#include "state/potera_gruza_flags.h"
#include "state/select_level_parking2_flags.h"
#include "state/smooth_camera_c_flags.h"
#include "state/water_spalshes_flags.h"

namespace zv {

struct CrossSceneFlags {
    FinishFlags Finish;
    GAME_PAUSE_zvFlags GAME_PAUSE_zv;
    LEVEL_MANAGER_ZMK1Flags LEVEL_MANAGER_ZMK1;
    Menu_zvFlags Menu_zv;
    ManagerParkingFlags ManagerParking;
    SELECT_LEVEL_PARKING2Flags SELECT_LEVEL_PARKING2;
    ColliderEnter_ParkingFlags ColliderEnter_Parking;
    PlayerCarManagerFlags PlayerCarManager;
    FreeModeGameFlags FreeModeGame;
    SmoothCameraCFlags SmoothCameraC;
    MODE_CAMERAFlags MODE_CAMERA;
    MusicManagerSFlags MusicManagerS;
    DirtModeFlags DirtMode;
    WaterSpalshesFlags WaterSpalshes;
    Control_rulFlags Control_rul;
    potera_gruzaFlags potera_gruza;

    bool operator==(const CrossSceneFlags&) const = default;
};

namespace flags {

// The only storage of the flags. As an inline variable it is set up before any variable of a
// file that includes this header, so no start-up code finds a flag unset.
inline CrossSceneFlags run{};

// Each owner's flags by the owner's name.
inline constinit FinishFlags& Finish = run.Finish;
inline constinit GAME_PAUSE_zvFlags& GAME_PAUSE_zv = run.GAME_PAUSE_zv;
inline constinit LEVEL_MANAGER_ZMK1Flags& LEVEL_MANAGER_ZMK1 = run.LEVEL_MANAGER_ZMK1;
inline constinit Menu_zvFlags& Menu_zv = run.Menu_zv;
inline constinit ManagerParkingFlags& ManagerParking = run.ManagerParking;
inline constinit SELECT_LEVEL_PARKING2Flags& SELECT_LEVEL_PARKING2 = run.SELECT_LEVEL_PARKING2;
inline constinit ColliderEnter_ParkingFlags& ColliderEnter_Parking = run.ColliderEnter_Parking;
inline constinit PlayerCarManagerFlags& PlayerCarManager = run.PlayerCarManager;
inline constinit FreeModeGameFlags& FreeModeGame = run.FreeModeGame;
inline constinit SmoothCameraCFlags& SmoothCameraC = run.SmoothCameraC;
inline constinit MODE_CAMERAFlags& MODE_CAMERA = run.MODE_CAMERA;
inline constinit MusicManagerSFlags& MusicManagerS = run.MusicManagerS;
inline constinit DirtModeFlags& DirtMode = run.DirtMode;
inline constinit WaterSpalshesFlags& WaterSpalshes = run.WaterSpalshes;
inline constinit Control_rulFlags& Control_rul = run.Control_rul;
inline constinit potera_gruzaFlags& potera_gruza = run.potera_gruza;

}  // namespace flags

// Every flag of every owner back to its start-of-run value: a fresh run of the app. Tests call it
// so that each case is a fresh run.
void reset_cross_scene_flags();

}  // namespace zv
