#pragma once

// The cross-scene flags: class-level variables that live for the whole run of the app and carry
// what must outlive a scene load (the mode chosen in the menu, a level's outcome, the pause and
// loading state, counters that survive a reload, in-memory copies of stored settings).
//
// Each owner class of the game has one struct here, `<Owner>Flags`, and the owner's component
// inherits from it, so the flag reads as `GAME_PAUSE_zv::game_over` in its own code and as
// `GAME_PAUSE_zvFlags::game_over` from anywhere else (no need to depend on the owner's library).
// The owner registers them for scene data and the console as class-level fields:
//
//     class GAME_PAUSE_zv : public Component, public GAME_PAUSE_zvFlags { ... };
//     registry.add<GAME_PAUSE_zv>("GAME_PAUSE_zv").static_field("game_over",
//     &GAME_PAUSE_zv::game_over);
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
// reset_cross_scene_flags() puts every flag back to its start-of-run value: tests call it so that
// each case is a fresh run of the app. A flag added to a struct is added to that struct's reset().

#include <string>

#include "engine/object.h"

namespace zv {

// The delivery level's finish (Finish).
struct FinishFlags {
    // 1: the delivery level is finished. Written by the finish sensor, cleared by the level
    // set-up, the level controller, the load sensor and the leaving sequences.
    inline static int Finish_level = 0;

    static void reset();
};

// The level controller (GAME_PAUSE_zv).
struct GAME_PAUSE_zvFlags {
    inline static int game_over = 0;    // 1: the level is lost
    inline static int PAUSED_GAME = 0;  // 1: the level is paused
    inline static int Game_mode = 0;    // 1: a level set up by the level set-up runs; 0: the menu
    // an exit, restart from pause or completion is under way
    inline static bool ISLOADINGMODE = false;
    inline static bool GruzPateren = false;  // a restart after game over waits to be counted
    // restarts after game over since the last restart advert
    inline static int ReklamaRestartC = 0;
    inline static int LightModeTrucks = 0;  // headlights indicator state 0, 1, 2
    inline static int Level_money = 0;      // drawn from the controller's own range; unused
    inline static int light_truck_active = 0;
    inline static int RestartLEVEL = 0;
    // Why the run was lost (LossReason of state/loss_reason.h), for the game-over panels; 0 while
    // it is not lost or nothing said why.
    inline static int GameOverReason = 0;

    static void reset();
};

// The level set-up (LEVEL_MANAGER_ZMK1).
struct LEVEL_MANAGER_ZMK1Flags {
    // Store key of the level that completing the current level unlocks.
    inline static std::string NameNextLevelOpenStatic;
    // The current level's reward in coins, drawn when the level scene starts.
    inline static int Money_Level_current = 0;
    // Build index of the current level scene: 7, 14 and 21 open seasons 2, 3 and 4.
    inline static int NumberLevel = 0;

    static void reset();
};

// The main menu (Menu_zv): mode and hand-over flags, progress copies and settings copies.
struct Menu_zvFlags {
    // --- mode and hand-over ---
    // the scene about to load is a delivery/free/mountain level
    inline static bool DostavkaSeasonsMode = false;
    inline static int LEVEL_COMPLETEDS = 0;  // 1: the menu is entered from a completed level
    inline static bool showgdpr = false;
    inline static int LoadingM = 0;
    inline static int ShowAp = 0;  // copy of "ShowAp"
    inline static int GetRewardeStart = 0;
    inline static bool finished_rev = false;
    inline static bool IsParkingMode = false;
    inline static int SCREEN_ZAPROS_RESET_GAME_TAB = 0;
    inline static int ResScreen = 0;    // 1 once the native screen size has been taken
    inline static int ScreenWidth = 0;  // native screen size at the first menu start
    inline static int ScreenHeight = 0;
    inline static int MENU_SCREEN = 1;  // the one flag that starts at 1
    inline static int OPTIONS_SCREEN = 0;
    inline static int SELECT_SESON = 0;
    inline static int SELECT_SESON_SCREEN_1 = 0;
    inline static int SELECT_SESON_SCREEN_2 = 0;
    inline static int SELECT_SESON_SCREEN_3 = 0;
    inline static int SELECT_SESON_SCREEN_4 = 0;
    inline static int SELECT_SESON_SCREEN_5 = 0;
    inline static int SCREEN_FINISH_TAB = 0;
    inline static int Show_reklama = 0;

    // --- progress copies ---
    inline static int MY_MONEY_ALL = 0;  // the coin total, copy of "Money_all"
    // Season lock flags. They are 0 (open) at run start; the menu start replaces them from the
    // store before any season button can be used.
    inline static int Seson_2_open_status = 0;
    inline static int Seson_3_open_status = 0;
    inline static int Seson_4_open_status = 0;
    // Lock flags of the 35 delivery levels, copies of the level keys.
    inline static int Level_1_open_status = 0;
    inline static int Level_2_open_status = 0;
    inline static int Level_3_open_status = 0;
    inline static int Level_4_open_status = 0;
    inline static int Level_5_open_status = 0;
    inline static int Level_6_open_status = 0;
    inline static int Level_7_open_status = 0;
    inline static int Level_8_open_status = 0;
    inline static int Level_9_open_status = 0;
    inline static int Level_10_open_status = 0;
    inline static int Level_11_open_status = 0;
    inline static int Level_12_open_status = 0;
    inline static int Level_13_open_status = 0;
    inline static int Level_14_open_status = 0;
    inline static int Level_15_open_status = 0;
    inline static int Level_16_open_status = 0;
    inline static int Level_17_open_status = 0;
    inline static int Level_18_open_status = 0;
    inline static int Level_19_open_status = 0;
    inline static int Level_20_open_status = 0;
    inline static int Level_21_open_status = 0;
    inline static int Level_22_open_status = 0;
    inline static int Level_23_open_status = 0;
    inline static int Level_24_open_status = 0;
    inline static int Level_25_open_status = 0;
    inline static int Level_26_open_status = 0;
    inline static int Level_27_open_status = 0;
    inline static int Level_28_open_status = 0;
    inline static int Level_29_open_status = 0;
    inline static int Level_30_open_status = 0;
    inline static int Level_31_open_status = 0;
    inline static int Level_32_open_status = 0;
    inline static int Level_33_open_status = 0;
    inline static int Level_34_open_status = 0;
    inline static int Level_35_open_status = 0;
    // Level_N_open_status by N (1..35), for code that walks all of them.
    static int& Level_open_status(int level);
    // Seson_N_open_status by N (2..4).
    static int& Seson_open_status(int season);

    // --- settings copies (each the value of the store key in the comment) ---
    inline static int Perevod_numers = 0;          // "Perevods"
    inline static int Text_Perevod = 0;            // "Rus_Eng_translations"
    inline static float AudioSound_Volume = 0.0f;  // "AudioSoundVolume"
    inline static float AudioMusic_Volume = 0.0f;  // "AudioMusicVolume"
    inline static int Sounds_ON_OFF = 0;           // "Sounds_ONN_OFFF"
    inline static int GEARS_ONOFF = 0;             // "GEARS_ONOFF"
    inline static int MirrorBokovoeZerkalo = 0;    // "MirrorBokovoeZerkalo"
    inline static int Select_Controls = 0;         // "Controls"
    inline static int ControlType = 0;
    inline static int Type_contols_AROWS = 0;
    inline static int Type_contols_Rul = 0;
    inline static int Type_contols_ACSELIROMETR = 0;
    inline static int ResetTimeCamPos = 0;        // "ResetTimeCamPos"
    inline static int TARGET_FPS = 0;             // "TARGET_FPS"
    inline static int GRASS_ON_OFF = 0;           // "GRASS_ON_OFFS"
    inline static int LIGHT_SUN_SHADWOS = 0;      // "LIGHT_SUN_SHADWOSSS"
    inline static int LIGHT_SUN_REFLECT = 0;      // "LIGHT_SUN_REFLECTTT"
    inline static int QUALITY = 0;                // "QUALITYSET"
    inline static int POST_EFFECTS_ON = 0;        // "POSTEFFECTS_ON"
    inline static int POST_EFFECTS_BLOOM_ON = 0;  // "POST_EFFECTS_BLOOM_ON"
    inline static int QUALITY_TextureSize = 0;    // "QUALITY_TextureSize"
    inline static int Quality_graphics = 0;       // "Quality_graphicsss"
    inline static int MelkieObjGet = 0;           // "MelkieObjMap"
    inline static int Color_corection_eff = 0;    // "EFEECTS_COLOR_CORRECTION"
    inline static int Fast_bloom_eff = 0;         // "EFEECTS_FAST_BLOOMS"

    static void reset();
};

// The parking controller (ManagerParking).
struct ManagerParkingFlags {
    // the scene about to load, or running, is a parking level
    inline static bool PARKING_MODE_GAME = false;
    inline static bool FINISH_PARKING_MANAGER = false;     // the truck has stopped in the bay
    inline static bool GAME_OVER_PARKING_MANAGER = false;  // the parking attempt is lost
    inline static bool StartParking_On = false;            // the parking timer runs
    inline static int OgradaZadeto = 0;                    // fence contacts in this attempt
    inline static bool OgradaZadetoPodskazka = false;      // a fence contact waits to be shown
    inline static int IDlevelParking = 0;                  // the chosen parking level
    // The chosen level's time limits in seconds.
    inline static float TimeParking_mesto1 = 0.0f;
    inline static float TimeParking_mesto2 = 0.0f;
    inline static float TimeParking_mesto3 = 0.0f;
    inline static float TimeParking_mesto_NoNagrada = 0.0f;
    // The chosen level's coin rewards for places 1 to 3.
    inline static int CurNagradaZa1Mesto = 0;
    inline static int CurNagradaZa2Mesto = 0;
    inline static int CurNagradaZa3Mesto = 0;
    inline static int ADS = 0;  // parking restarts since the last restart advert; copy of "ADS"
    inline static int CurrentNagradaZaParkovku = 0;

    static void reset();
};

// The parking level buttons (SELECT_LEVEL_PARKING2).
struct SELECT_LEVEL_PARKING2Flags {
    inline static std::string name_level_parking;  // scene the parking scene adds
    inline static std::string name_level_parking_gl;

    static void reset();
};

// The fence contact counter (ColliderEnter_Parking).
struct ColliderEnter_ParkingFlags {
    // A contact is being counted; no second contact counts while it is set.
    inline static bool Zadeto = false;

    static void reset();
};

// The truck's manager (PlayerCarManager).
struct PlayerCarManagerFlags {
    // The truck's speed in km/h as last published after a frame's updates.
    inline static float CurrentPlayerSpeedStatic = 0.0f;

    static void reset();
};

// Free ride (FreeModeGame).
struct FreeModeGameFlags {
    inline static bool FreeMode = false;  // set by free ride; nothing depends on it

    static void reset();
};

// The chase camera (SmoothCameraC).
struct SmoothCameraCFlags {
    inline static int CAMERA_MODE1 = 0;  // view number, copy of "CAMERA_MODE1"
    // Pivot offset and yaw of the current view.
    inline static float pos_x = 0.0f;
    inline static float pos_y = 0.0f;
    inline static float pos_z = 0.0f;
    inline static float rot_y = 0.0f;
    inline static bool StartTarget = false;

    static void reset();
};

// The cab and multi-view camera (MODE_CAMERA).
struct MODE_CAMERAFlags {
    inline static int CAMERA_MODE1 = 0;  // tap count of the camera button, 0 to 11
    inline static float pos_x = 0.0f;
    inline static float pos_y = 0.0f;
    inline static float pos_z = 0.0f;
    inline static float rot_y = 0.0f;

    static void reset();
};

// The level music player (MusicManagerS).
struct MusicManagerSFlags {
    inline static int pause_music = 0;  // 1: music may play; 0: muted (the pause toggle flips it)
    inline static int Play_radio = 0;
    inline static int Next_radio_tracks = 0;
    // Never set; a handle because anything it named would die with its scene.
    inline static ObjectHandle play_radio_mms;

    static void reset();
};

// Dirt zones (DirtMode): 1 while wheel "Koleso1" … "Koleso4" is inside one.
struct DirtModeFlags {
    inline static int DirtON = 0;
    inline static int DirtON2 = 0;
    inline static int DirtON3 = 0;
    inline static int DirtON4 = 0;

    static void reset();
};

// Water zones (WaterSpalshes): as DirtModeFlags, for water.
struct WaterSpalshesFlags {
    inline static int WaterON = 0;
    inline static int WaterON2 = 0;
    inline static int WaterON3 = 0;
    inline static int WaterON4 = 0;
    inline static float PoswatY = 0.0f;  // height of the last water zone entered

    static void reset();
};

// The steering keys (Control_rul).
struct Control_rulFlags {
    inline static int Vlevo = 0;   // 1 while A is held
    inline static int Vpravo = 0;  // 1 while D is held
    inline static int Vlevo_ver = 0;
    inline static int Vpravo_ver = 0;

    static void reset();
};

// The load sensor (potera_gruza).
struct potera_gruzaFlags {
    inline static int seletc_gruz_random = 0;

    static void reset();
};

// Every flag of every owner back to its start-of-run value: a fresh run of the app.
void reset_cross_scene_flags();

}  // namespace zv
