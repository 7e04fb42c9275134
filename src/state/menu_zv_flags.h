#pragma once

// The main menu (Menu_zv): mode and hand-over flags, progress copies and settings copies.
// Cross-scene flags, read and written as flags::Menu_zv.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

namespace zv {

struct Menu_zvFlags {
    // --- mode and hand-over ---
    // the scene about to load is a delivery/free/mountain level
    bool DostavkaSeasonsMode = false;
    int LEVEL_COMPLETEDS = 0;  // 1: the menu is entered from a completed level
    bool showgdpr = false;
    int LoadingM = 0;
    int ShowAp = 0;  // copy of "ShowAp"
    int GetRewardeStart = 0;
    bool finished_rev = false;
    bool IsParkingMode = false;
    int SCREEN_ZAPROS_RESET_GAME_TAB = 0;
    int ResScreen = 0;    // 1 once the native screen size has been taken
    int ScreenWidth = 0;  // native screen size at the first menu start
    int ScreenHeight = 0;
    int MENU_SCREEN = 1;  // the one flag that starts at 1
    int OPTIONS_SCREEN = 0;
    int SELECT_SESON = 0;
    int SELECT_SESON_SCREEN_1 = 0;
    int SELECT_SESON_SCREEN_2 = 0;
    int SELECT_SESON_SCREEN_3 = 0;
    int SELECT_SESON_SCREEN_4 = 0;
    int SELECT_SESON_SCREEN_5 = 0;
    int SCREEN_FINISH_TAB = 0;
    int Show_reklama = 0;

    // --- progress copies ---
    int MY_MONEY_ALL = 0;  // the coin total, copy of "Money_all"
    // Season lock flags. They are 0 (open) at run start; the menu start replaces them from the
    // store before any season button can be used.
    int Seson_2_open_status = 0;
    int Seson_3_open_status = 0;
    int Seson_4_open_status = 0;
    // Lock flags of the 35 delivery levels, copies of the level keys.
    int Level_1_open_status = 0;
    int Level_2_open_status = 0;
    int Level_3_open_status = 0;
    int Level_4_open_status = 0;
    int Level_5_open_status = 0;
    int Level_6_open_status = 0;
    int Level_7_open_status = 0;
    int Level_8_open_status = 0;
    int Level_9_open_status = 0;
    int Level_10_open_status = 0;
    int Level_11_open_status = 0;
    int Level_12_open_status = 0;
    int Level_13_open_status = 0;
    int Level_14_open_status = 0;
    int Level_15_open_status = 0;
    int Level_16_open_status = 0;
    int Level_17_open_status = 0;
    int Level_18_open_status = 0;
    int Level_19_open_status = 0;
    int Level_20_open_status = 0;
    int Level_21_open_status = 0;
    int Level_22_open_status = 0;
    int Level_23_open_status = 0;
    int Level_24_open_status = 0;
    int Level_25_open_status = 0;
    int Level_26_open_status = 0;
    int Level_27_open_status = 0;
    int Level_28_open_status = 0;
    int Level_29_open_status = 0;
    int Level_30_open_status = 0;
    int Level_31_open_status = 0;
    int Level_32_open_status = 0;
    int Level_33_open_status = 0;
    int Level_34_open_status = 0;
    int Level_35_open_status = 0;
    // Level_N_open_status by N (1..35), for code that walks all of them.
    int& Level_open_status(int level);
    // Seson_N_open_status by N (2..4).
    int& Seson_open_status(int season);

    // --- settings copies (each the value of the store key in the comment) ---
    int Perevod_numers = 0;          // "Perevods"
    int Text_Perevod = 0;            // "Rus_Eng_translations"
    float AudioSound_Volume = 0.0f;  // "AudioSoundVolume"
    float AudioMusic_Volume = 0.0f;  // "AudioMusicVolume"
    int Sounds_ON_OFF = 0;           // "Sounds_ONN_OFFF"
    int GEARS_ONOFF = 0;             // "GEARS_ONOFF"
    int MirrorBokovoeZerkalo = 0;    // "MirrorBokovoeZerkalo"
    int Select_Controls = 0;         // "Controls"
    int ControlType = 0;
    int Type_contols_AROWS = 0;
    int Type_contols_Rul = 0;
    int Type_contols_ACSELIROMETR = 0;
    int ResetTimeCamPos = 0;        // "ResetTimeCamPos"
    int TARGET_FPS = 0;             // "TARGET_FPS"
    int GRASS_ON_OFF = 0;           // "GRASS_ON_OFFS"
    int LIGHT_SUN_SHADWOS = 0;      // "LIGHT_SUN_SHADWOSSS"
    int LIGHT_SUN_REFLECT = 0;      // "LIGHT_SUN_REFLECTTT"
    int QUALITY = 0;                // "QUALITYSET"
    int POST_EFFECTS_ON = 0;        // "POSTEFFECTS_ON"
    int POST_EFFECTS_BLOOM_ON = 0;  // "POST_EFFECTS_BLOOM_ON"
    int QUALITY_TextureSize = 0;    // "QUALITY_TextureSize"
    int Quality_graphics = 0;       // "Quality_graphicsss"
    int MelkieObjGet = 0;           // "MelkieObjMap"
    int Color_corection_eff = 0;    // "EFEECTS_COLOR_CORRECTION"
    int Fast_bloom_eff = 0;         // "EFEECTS_FAST_BLOOMS"

    bool operator==(const Menu_zvFlags&) const = default;
};

}  // namespace zv
