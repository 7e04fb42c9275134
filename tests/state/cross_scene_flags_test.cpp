/*
 * Checks that one reset returns the flags shared between scenes to their default-constructed
 * state, and that the numbered accessors reach the right members. The reset test writes to many
 * owners and compares the whole set with a fresh CrossSceneFlags. That proof is only as good as
 * the comparison, so a separate test checks that the comparison notices single changes. The flags
 * are globals, so the fixture resets them around each of its tests.
 */
#include "state/cross_scene_flags.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace zv {
namespace {

class CrossSceneFlagsTest : public ::testing::Test {
  protected:
    void SetUp() override { reset_cross_scene_flags(); }
    void TearDown() override { reset_cross_scene_flags(); }
};

// The flags as this program found them before any test ran: the start of a run of the app.
const CrossSceneFlags at_program_start = flags::run;

// Looks at the copy taken during static initialisation and not at flags::run, which earlier tests
// may have changed by now. It needs no fixture, since it touches no live flag.
TEST(CrossSceneFlagsAtStart, ARunStartsAtTheDefaultsWithTheMenuScreenAtOne) {
    EXPECT_TRUE(at_program_start == CrossSceneFlags{});
    EXPECT_EQ(at_program_start.Menu_zv.MENU_SCREEN, 1);
    EXPECT_EQ(at_program_start.GAME_PAUSE_zv.game_over, 0);
    EXPECT_TRUE(at_program_start.LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic.empty());
}

// Whatever a run wrote, of every kind of flag and in every owner, one reset undoes.
TEST_F(CrossSceneFlagsTest, ResetGivesTheDefaultConstructedFlags) {
    // The radio flag refers to a scene object, so an engine is needed to make one.
    Engine engine(EngineConfig{}, nullptr);
    Object* radio = engine.scene().create_object("Radio");
    flags::Finish.Finish_level = 1;
    flags::GAME_PAUSE_zv.ISLOADINGMODE = true;
    flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic = "Level_s3";
    flags::Menu_zv.MENU_SCREEN = 0;
    // Written through the accessor and checked by its member name after the reset.
    flags::Menu_zv.Level_open_status(35) = 1;
    flags::Menu_zv.AudioSound_Volume = 0.5f;
    flags::ManagerParking.TimeParking_mesto3 = 40.0f;
    flags::SELECT_LEVEL_PARKING2.name_level_parking = "Parking_3";
    flags::ColliderEnter_Parking.Zadeto = true;
    flags::PlayerCarManager.CurrentPlayerSpeedStatic = 12.0f;
    flags::FreeModeGame.FreeMode = true;
    flags::SmoothCameraC.CAMERA_MODE1 = 4;
    flags::MODE_CAMERA.rot_y = 90.0f;
    flags::MusicManagerS.play_radio_mms = radio;
    flags::DirtMode.DirtON4 = 1;
    flags::WaterSpalshes.PoswatY = -2.0f;
    flags::Control_rul.Vpravo = 1;
    flags::potera_gruza.seletc_gruz_random = 3;

    reset_cross_scene_flags();

    EXPECT_TRUE(flags::run == CrossSceneFlags{});
    EXPECT_EQ(flags::Menu_zv.MENU_SCREEN, 1);
    EXPECT_EQ(flags::Menu_zv.Level_35_open_status, 0);
    EXPECT_TRUE(flags::SELECT_LEVEL_PARKING2.name_level_parking.empty());
    // The radio object is still alive here, so the handle is empty because of the reset and not
    // because its target died.
    EXPECT_FALSE(flags::MusicManagerS.play_radio_mms);
}

// The comparison that the reset test relies on sees a change in any one owner.
TEST_F(CrossSceneFlagsTest, OneChangedFlagMakesTheSetDiffer) {
    flags::potera_gruza.seletc_gruz_random = 1;
    EXPECT_FALSE(flags::run == CrossSceneFlags{});
    // Without the resets in between, the earlier change alone would make the next comparison
    // differ.
    reset_cross_scene_flags();
    flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic = "Level_2";
    EXPECT_FALSE(flags::run == CrossSceneFlags{});
    reset_cross_scene_flags();
    Engine engine(EngineConfig{}, nullptr);
    // The engine stays in scope, so the handle refers to a live object while the sets are
    // compared.
    flags::MusicManagerS.play_radio_mms = engine.scene().create_object("Radio");
    EXPECT_FALSE(flags::run == CrossSceneFlags{});
}

// Compares addresses and not values, so an accessor that returned a different flag with an equal
// value would fail.
TEST_F(CrossSceneFlagsTest, NumberedAccessorsReachTheNamedFlags) {
    Menu_zvFlags& menu = flags::Menu_zv;
    struct Case {
        int level;
        int* flag;
    };
    // Takes both ends of the range, 1 and 35, and the neighbours 7 and 8, where an accessor off by
    // one would show.
    const Case cases[] = {
        {1, &menu.Level_1_open_status},   {7, &menu.Level_7_open_status},
        {8, &menu.Level_8_open_status},   {14, &menu.Level_14_open_status},
        {21, &menu.Level_21_open_status}, {35, &menu.Level_35_open_status},
    };
    for (const Case& c : cases) EXPECT_EQ(&menu.Level_open_status(c.level), c.flag) << c.level;
    EXPECT_EQ(&menu.Seson_open_status(2), &menu.Seson_2_open_status);
    EXPECT_EQ(&menu.Seson_open_status(3), &menu.Seson_3_open_status);
    EXPECT_EQ(&menu.Seson_open_status(4), &menu.Seson_4_open_status);
}

}  // namespace
}  // namespace zv
