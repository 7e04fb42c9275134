#include "state/cross_scene_flags.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"

namespace zv {
namespace {

// Every flag of every owner. A flag missing from its owner's reset() would carry one test's (or
// one run's) state into the next; listing them here independently is what catches that.
struct AllFlags {
    std::vector<int*> ints{
        &FinishFlags::Finish_level,
        &GAME_PAUSE_zvFlags::game_over,
        &GAME_PAUSE_zvFlags::PAUSED_GAME,
        &GAME_PAUSE_zvFlags::Game_mode,
        &GAME_PAUSE_zvFlags::ReklamaRestartC,
        &GAME_PAUSE_zvFlags::LightModeTrucks,
        &GAME_PAUSE_zvFlags::Level_money,
        &GAME_PAUSE_zvFlags::light_truck_active,
        &GAME_PAUSE_zvFlags::RestartLEVEL,
        &LEVEL_MANAGER_ZMK1Flags::Money_Level_current,
        &LEVEL_MANAGER_ZMK1Flags::NumberLevel,
        &Menu_zvFlags::LEVEL_COMPLETEDS,
        &Menu_zvFlags::LoadingM,
        &Menu_zvFlags::ShowAp,
        &Menu_zvFlags::GetRewardeStart,
        &Menu_zvFlags::SCREEN_ZAPROS_RESET_GAME_TAB,
        &Menu_zvFlags::ResScreen,
        &Menu_zvFlags::ScreenWidth,
        &Menu_zvFlags::ScreenHeight,
        &Menu_zvFlags::OPTIONS_SCREEN,
        &Menu_zvFlags::SELECT_SESON,
        &Menu_zvFlags::SELECT_SESON_SCREEN_1,
        &Menu_zvFlags::SELECT_SESON_SCREEN_2,
        &Menu_zvFlags::SELECT_SESON_SCREEN_3,
        &Menu_zvFlags::SELECT_SESON_SCREEN_4,
        &Menu_zvFlags::SELECT_SESON_SCREEN_5,
        &Menu_zvFlags::SCREEN_FINISH_TAB,
        &Menu_zvFlags::Show_reklama,
        &Menu_zvFlags::MY_MONEY_ALL,
        &Menu_zvFlags::Seson_2_open_status,
        &Menu_zvFlags::Seson_3_open_status,
        &Menu_zvFlags::Seson_4_open_status,
        &Menu_zvFlags::Level_1_open_status,
        &Menu_zvFlags::Level_2_open_status,
        &Menu_zvFlags::Level_3_open_status,
        &Menu_zvFlags::Level_4_open_status,
        &Menu_zvFlags::Level_5_open_status,
        &Menu_zvFlags::Level_6_open_status,
        &Menu_zvFlags::Level_7_open_status,
        &Menu_zvFlags::Level_8_open_status,
        &Menu_zvFlags::Level_9_open_status,
        &Menu_zvFlags::Level_10_open_status,
        &Menu_zvFlags::Level_11_open_status,
        &Menu_zvFlags::Level_12_open_status,
        &Menu_zvFlags::Level_13_open_status,
        &Menu_zvFlags::Level_14_open_status,
        &Menu_zvFlags::Level_15_open_status,
        &Menu_zvFlags::Level_16_open_status,
        &Menu_zvFlags::Level_17_open_status,
        &Menu_zvFlags::Level_18_open_status,
        &Menu_zvFlags::Level_19_open_status,
        &Menu_zvFlags::Level_20_open_status,
        &Menu_zvFlags::Level_21_open_status,
        &Menu_zvFlags::Level_22_open_status,
        &Menu_zvFlags::Level_23_open_status,
        &Menu_zvFlags::Level_24_open_status,
        &Menu_zvFlags::Level_25_open_status,
        &Menu_zvFlags::Level_26_open_status,
        &Menu_zvFlags::Level_27_open_status,
        &Menu_zvFlags::Level_28_open_status,
        &Menu_zvFlags::Level_29_open_status,
        &Menu_zvFlags::Level_30_open_status,
        &Menu_zvFlags::Level_31_open_status,
        &Menu_zvFlags::Level_32_open_status,
        &Menu_zvFlags::Level_33_open_status,
        &Menu_zvFlags::Level_34_open_status,
        &Menu_zvFlags::Level_35_open_status,
        &Menu_zvFlags::Perevod_numers,
        &Menu_zvFlags::Text_Perevod,
        &Menu_zvFlags::Sounds_ON_OFF,
        &Menu_zvFlags::GEARS_ONOFF,
        &Menu_zvFlags::MirrorBokovoeZerkalo,
        &Menu_zvFlags::Select_Controls,
        &Menu_zvFlags::ControlType,
        &Menu_zvFlags::Type_contols_AROWS,
        &Menu_zvFlags::Type_contols_Rul,
        &Menu_zvFlags::Type_contols_ACSELIROMETR,
        &Menu_zvFlags::ResetTimeCamPos,
        &Menu_zvFlags::TARGET_FPS,
        &Menu_zvFlags::GRASS_ON_OFF,
        &Menu_zvFlags::LIGHT_SUN_SHADWOS,
        &Menu_zvFlags::LIGHT_SUN_REFLECT,
        &Menu_zvFlags::QUALITY,
        &Menu_zvFlags::POST_EFFECTS_ON,
        &Menu_zvFlags::POST_EFFECTS_BLOOM_ON,
        &Menu_zvFlags::QUALITY_TextureSize,
        &Menu_zvFlags::Quality_graphics,
        &Menu_zvFlags::MelkieObjGet,
        &Menu_zvFlags::Color_corection_eff,
        &Menu_zvFlags::Fast_bloom_eff,
        &ManagerParkingFlags::OgradaZadeto,
        &ManagerParkingFlags::IDlevelParking,
        &ManagerParkingFlags::CurNagradaZa1Mesto,
        &ManagerParkingFlags::CurNagradaZa2Mesto,
        &ManagerParkingFlags::CurNagradaZa3Mesto,
        &ManagerParkingFlags::ADS,
        &ManagerParkingFlags::CurrentNagradaZaParkovku,
        &SmoothCameraCFlags::CAMERA_MODE1,
        &MODE_CAMERAFlags::CAMERA_MODE1,
        &MusicManagerSFlags::pause_music,
        &MusicManagerSFlags::Play_radio,
        &MusicManagerSFlags::Next_radio_tracks,
        &DirtModeFlags::DirtON,
        &DirtModeFlags::DirtON2,
        &DirtModeFlags::DirtON3,
        &DirtModeFlags::DirtON4,
        &WaterSpalshesFlags::WaterON,
        &WaterSpalshesFlags::WaterON2,
        &WaterSpalshesFlags::WaterON3,
        &WaterSpalshesFlags::WaterON4,
        &Control_rulFlags::Vlevo,
        &Control_rulFlags::Vpravo,
        &Control_rulFlags::Vlevo_ver,
        &Control_rulFlags::Vpravo_ver,
        &potera_gruzaFlags::seletc_gruz_random,
        &Menu_zvFlags::MENU_SCREEN,
    };
    std::vector<float*> floats{
        &Menu_zvFlags::AudioSound_Volume,
        &Menu_zvFlags::AudioMusic_Volume,
        &ManagerParkingFlags::TimeParking_mesto1,
        &ManagerParkingFlags::TimeParking_mesto2,
        &ManagerParkingFlags::TimeParking_mesto3,
        &ManagerParkingFlags::TimeParking_mesto_NoNagrada,
        &PlayerCarManagerFlags::CurrentPlayerSpeedStatic,
        &SmoothCameraCFlags::pos_x,
        &SmoothCameraCFlags::pos_y,
        &SmoothCameraCFlags::pos_z,
        &SmoothCameraCFlags::rot_y,
        &MODE_CAMERAFlags::pos_x,
        &MODE_CAMERAFlags::pos_y,
        &MODE_CAMERAFlags::pos_z,
        &MODE_CAMERAFlags::rot_y,
        &WaterSpalshesFlags::PoswatY,
    };
    std::vector<bool*> bools{
        &GAME_PAUSE_zvFlags::ISLOADINGMODE,
        &GAME_PAUSE_zvFlags::GruzPateren,
        &Menu_zvFlags::DostavkaSeasonsMode,
        &Menu_zvFlags::showgdpr,
        &Menu_zvFlags::finished_rev,
        &Menu_zvFlags::IsParkingMode,
        &ManagerParkingFlags::PARKING_MODE_GAME,
        &ManagerParkingFlags::FINISH_PARKING_MANAGER,
        &ManagerParkingFlags::GAME_OVER_PARKING_MANAGER,
        &ManagerParkingFlags::StartParking_On,
        &ManagerParkingFlags::OgradaZadetoPodskazka,
        &ColliderEnter_ParkingFlags::Zadeto,
        &FreeModeGameFlags::FreeMode,
        &SmoothCameraCFlags::StartTarget,
    };
    std::vector<std::string*> strings{
        &LEVEL_MANAGER_ZMK1Flags::NameNextLevelOpenStatic,
        &SELECT_LEVEL_PARKING2Flags::name_level_parking,
        &SELECT_LEVEL_PARKING2Flags::name_level_parking_gl,
    };
};

class CrossSceneFlags : public ::testing::Test {
  protected:
    void SetUp() override { reset_cross_scene_flags(); }
    void TearDown() override { reset_cross_scene_flags(); }
};

// The flags as this program found them before any test ran: the start of a run of the app.
struct Snapshot {
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> strings;
};
Snapshot take_snapshot() {
    AllFlags all;
    Snapshot s;
    for (int* f : all.ints) s.ints.push_back(*f);
    for (float* f : all.floats) s.floats.push_back(*f);
    for (bool* f : all.bools) s.bools.push_back(*f);
    for (std::string* f : all.strings) s.strings.push_back(*f);
    return s;
}
const Snapshot at_program_start = take_snapshot();

TEST(CrossSceneFlagsAtStart, ARunStartsAtZeroExceptMenuScreen) {
    AllFlags all;
    for (std::size_t i = 0; i < all.ints.size(); ++i)
        EXPECT_EQ(at_program_start.ints[i], all.ints[i] == &Menu_zvFlags::MENU_SCREEN ? 1 : 0)
            << "int flag " << i;
    for (float f : at_program_start.floats) EXPECT_EQ(f, 0.0f);
    for (bool f : at_program_start.bools) EXPECT_FALSE(f);
    for (const std::string& f : at_program_start.strings) EXPECT_TRUE(f.empty());
}

TEST_F(CrossSceneFlags, ResetPutsEveryFlagBack) {
    AllFlags all;
    for (int* f : all.ints) *f = 7;
    Menu_zvFlags::MENU_SCREEN = 0;
    for (float* f : all.floats) *f = 2.5f;
    for (bool* f : all.bools) *f = true;
    for (std::string* f : all.strings) *f = "Level_s3";
    Engine engine(EngineConfig{}, nullptr);
    Object* radio = engine.scene().create_object("Radio");
    MusicManagerSFlags::play_radio_mms = radio;

    reset_cross_scene_flags();

    for (std::size_t i = 0; i < all.ints.size(); ++i) {
        if (all.ints[i] == &Menu_zvFlags::MENU_SCREEN) continue;
        EXPECT_EQ(*all.ints[i], 0) << "int flag " << i;
    }
    EXPECT_EQ(Menu_zvFlags::MENU_SCREEN, 1);
    for (std::size_t i = 0; i < all.floats.size(); ++i)
        EXPECT_EQ(*all.floats[i], 0.0f) << "float flag " << i;
    for (std::size_t i = 0; i < all.bools.size(); ++i)
        EXPECT_FALSE(*all.bools[i]) << "bool flag " << i;
    for (std::size_t i = 0; i < all.strings.size(); ++i)
        EXPECT_TRUE(all.strings[i]->empty()) << "text flag " << i;
    EXPECT_FALSE(MusicManagerSFlags::play_radio_mms);
}

TEST_F(CrossSceneFlags, NumberedAccessorsReachTheNamedFlags) {
    struct Case {
        int level;
        int* flag;
    };
    const Case cases[] = {
        {1, &Menu_zvFlags::Level_1_open_status},   {7, &Menu_zvFlags::Level_7_open_status},
        {8, &Menu_zvFlags::Level_8_open_status},   {14, &Menu_zvFlags::Level_14_open_status},
        {21, &Menu_zvFlags::Level_21_open_status}, {35, &Menu_zvFlags::Level_35_open_status},
    };
    for (const Case& c : cases)
        EXPECT_EQ(&Menu_zvFlags::Level_open_status(c.level), c.flag) << c.level;
    EXPECT_EQ(&Menu_zvFlags::Seson_open_status(2), &Menu_zvFlags::Seson_2_open_status);
    EXPECT_EQ(&Menu_zvFlags::Seson_open_status(3), &Menu_zvFlags::Seson_3_open_status);
    EXPECT_EQ(&Menu_zvFlags::Seson_open_status(4), &Menu_zvFlags::Seson_4_open_status);
}

// An owner's component inherits its struct, so the owner's name and the struct's name are one flag.
struct FakeOwner : GAME_PAUSE_zvFlags {};

TEST_F(CrossSceneFlags, OwnerAndStructNameTheSameVariable) {
    FakeOwner::game_over = 1;
    EXPECT_EQ(GAME_PAUSE_zvFlags::game_over, 1);
    EXPECT_EQ(&FakeOwner::game_over, &GAME_PAUSE_zvFlags::game_over);
}

}  // namespace
}  // namespace zv
