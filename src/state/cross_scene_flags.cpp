#include "state/cross_scene_flags.h"

#include <array>
#include <cassert>

namespace zv {

void FinishFlags::reset() { Finish_level = 0; }

void GAME_PAUSE_zvFlags::reset() {
    game_over = 0;
    PAUSED_GAME = 0;
    Game_mode = 0;
    ISLOADINGMODE = false;
    GruzPateren = false;
    ReklamaRestartC = 0;
    LightModeTrucks = 0;
    Level_money = 0;
    light_truck_active = 0;
    RestartLEVEL = 0;
    GameOverReason = 0;
}

void LEVEL_MANAGER_ZMK1Flags::reset() {
    NameNextLevelOpenStatic.clear();
    Money_Level_current = 0;
    NumberLevel = 0;
}

int& Menu_zvFlags::Level_open_status(int level) {
    static const std::array<int*, 35> flags{
        &Level_1_open_status,  &Level_2_open_status,  &Level_3_open_status,  &Level_4_open_status,
        &Level_5_open_status,  &Level_6_open_status,  &Level_7_open_status,  &Level_8_open_status,
        &Level_9_open_status,  &Level_10_open_status, &Level_11_open_status, &Level_12_open_status,
        &Level_13_open_status, &Level_14_open_status, &Level_15_open_status, &Level_16_open_status,
        &Level_17_open_status, &Level_18_open_status, &Level_19_open_status, &Level_20_open_status,
        &Level_21_open_status, &Level_22_open_status, &Level_23_open_status, &Level_24_open_status,
        &Level_25_open_status, &Level_26_open_status, &Level_27_open_status, &Level_28_open_status,
        &Level_29_open_status, &Level_30_open_status, &Level_31_open_status, &Level_32_open_status,
        &Level_33_open_status, &Level_34_open_status, &Level_35_open_status,
    };
    assert(level >= 1 && level <= 35);
    return *flags[static_cast<std::size_t>(level - 1)];
}

int& Menu_zvFlags::Seson_open_status(int season) {
    assert(season >= 2 && season <= 4 && "season 1 has no lock flag");
    if (season == 3) return Seson_3_open_status;
    if (season == 4) return Seson_4_open_status;
    return Seson_2_open_status;
}

void Menu_zvFlags::reset() {
    DostavkaSeasonsMode = false;
    showgdpr = false;
    finished_rev = false;
    IsParkingMode = false;
    LEVEL_COMPLETEDS = 0;
    LoadingM = 0;
    ShowAp = 0;
    GetRewardeStart = 0;
    SCREEN_ZAPROS_RESET_GAME_TAB = 0;
    ResScreen = 0;
    ScreenWidth = 0;
    ScreenHeight = 0;
    OPTIONS_SCREEN = 0;
    SELECT_SESON = 0;
    SELECT_SESON_SCREEN_1 = 0;
    SELECT_SESON_SCREEN_2 = 0;
    SELECT_SESON_SCREEN_3 = 0;
    SELECT_SESON_SCREEN_4 = 0;
    SELECT_SESON_SCREEN_5 = 0;
    SCREEN_FINISH_TAB = 0;
    Show_reklama = 0;
    MENU_SCREEN = 1;

    MY_MONEY_ALL = 0;
    Seson_2_open_status = 0;
    Seson_3_open_status = 0;
    Seson_4_open_status = 0;
    for (int level = 1; level <= 35; ++level) Level_open_status(level) = 0;

    Perevod_numers = 0;
    Text_Perevod = 0;
    AudioSound_Volume = 0.0f;
    AudioMusic_Volume = 0.0f;
    Sounds_ON_OFF = 0;
    GEARS_ONOFF = 0;
    MirrorBokovoeZerkalo = 0;
    Select_Controls = 0;
    ControlType = 0;
    Type_contols_AROWS = 0;
    Type_contols_Rul = 0;
    Type_contols_ACSELIROMETR = 0;
    ResetTimeCamPos = 0;
    TARGET_FPS = 0;
    GRASS_ON_OFF = 0;
    LIGHT_SUN_SHADWOS = 0;
    LIGHT_SUN_REFLECT = 0;
    QUALITY = 0;
    POST_EFFECTS_ON = 0;
    POST_EFFECTS_BLOOM_ON = 0;
    QUALITY_TextureSize = 0;
    Quality_graphics = 0;
    MelkieObjGet = 0;
    Color_corection_eff = 0;
    Fast_bloom_eff = 0;
}

void ManagerParkingFlags::reset() {
    PARKING_MODE_GAME = false;
    FINISH_PARKING_MANAGER = false;
    GAME_OVER_PARKING_MANAGER = false;
    StartParking_On = false;
    OgradaZadeto = 0;
    OgradaZadetoPodskazka = false;
    IDlevelParking = 0;
    TimeParking_mesto1 = 0.0f;
    TimeParking_mesto2 = 0.0f;
    TimeParking_mesto3 = 0.0f;
    TimeParking_mesto_NoNagrada = 0.0f;
    CurNagradaZa1Mesto = 0;
    CurNagradaZa2Mesto = 0;
    CurNagradaZa3Mesto = 0;
    ADS = 0;
    CurrentNagradaZaParkovku = 0;
}

void SELECT_LEVEL_PARKING2Flags::reset() {
    name_level_parking.clear();
    name_level_parking_gl.clear();
}

void ColliderEnter_ParkingFlags::reset() { Zadeto = false; }

void PlayerCarManagerFlags::reset() { CurrentPlayerSpeedStatic = 0.0f; }

void FreeModeGameFlags::reset() { FreeMode = false; }

void SmoothCameraCFlags::reset() {
    CAMERA_MODE1 = 0;
    pos_x = 0.0f;
    pos_y = 0.0f;
    pos_z = 0.0f;
    rot_y = 0.0f;
    StartTarget = false;
}

void MODE_CAMERAFlags::reset() {
    CAMERA_MODE1 = 0;
    pos_x = 0.0f;
    pos_y = 0.0f;
    pos_z = 0.0f;
    rot_y = 0.0f;
}

void MusicManagerSFlags::reset() {
    pause_music = 0;
    Play_radio = 0;
    Next_radio_tracks = 0;
    play_radio_mms = ObjectHandle();
}

void DirtModeFlags::reset() {
    DirtON = 0;
    DirtON2 = 0;
    DirtON3 = 0;
    DirtON4 = 0;
}

void WaterSpalshesFlags::reset() {
    WaterON = 0;
    WaterON2 = 0;
    WaterON3 = 0;
    WaterON4 = 0;
    PoswatY = 0.0f;
}

void Control_rulFlags::reset() {
    Vlevo = 0;
    Vpravo = 0;
    Vlevo_ver = 0;
    Vpravo_ver = 0;
}

void potera_gruzaFlags::reset() { seletc_gruz_random = 0; }

void reset_cross_scene_flags() {
    FinishFlags::reset();
    GAME_PAUSE_zvFlags::reset();
    LEVEL_MANAGER_ZMK1Flags::reset();
    Menu_zvFlags::reset();
    ManagerParkingFlags::reset();
    SELECT_LEVEL_PARKING2Flags::reset();
    ColliderEnter_ParkingFlags::reset();
    PlayerCarManagerFlags::reset();
    FreeModeGameFlags::reset();
    SmoothCameraCFlags::reset();
    MODE_CAMERAFlags::reset();
    MusicManagerSFlags::reset();
    DirtModeFlags::reset();
    WaterSpalshesFlags::reset();
    Control_rulFlags::reset();
    potera_gruzaFlags::reset();
}

}  // namespace zv
