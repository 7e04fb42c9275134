// The settings pages through the real Menu scene: step rules, the engine values applied at once
// or at the next menu start, the render scale, the control scheme and the sound controls.

#include <gtest/gtest.h>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/ui_image.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "menu/menu_zv.h"
#include "menu_run.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using Stored = std::variant<int, float>;

// Starts each test on the menu with first-run settings and a save folder of its own. save is
// declared before run because run is built from it.
class Settings : public ::testing::Test {
  protected:
    explicit Settings(Resolution native = {1920, 1080}) : run(save, native) {
        // Registered before the menu first loads, so the clip is there when the music starts.
        run.engine().system<AudioModel>().clips().add("MenuTheme", 120.0);
        run.first_run_to_menu();
    }
    // Puts an int straight into the store, past the limits the menu's arrows keep, and reloads.
    // That is how the tests feed in damaged values as well as ordinary ones.
    void restart_menu_with(const char* key, int value) {
        run.prefs().set_int(key, value);
        run.load("Menu");
    }
    // A reference to the live settings, so a check made after a press sees the new state without
    // asking again.
    const DisplaySettings& display() { return run.engine().display(); }
    SaveFolder save;
    MenuRun run;
};

// Step 0 is half the native size and each step adds 5 percent. Step 3 is 65 percent, which turns
// 1920 by 1080 into 1248 by 702. The fixture is not used because the native size differs between
// cases.
TEST(RenderScale, TheResolutionIsAShareOfTheNativeScreenInWholePixels) {
    struct Case {
        Resolution native;
        int step;
        Resolution expected;
        const char* label;
    };
    for (const Case& c :
         {Case{{1920, 1080}, 3, {1248, 702}, "65%"}, Case{{2340, 1080}, 1, {1287, 594}, "55%"},
          Case{{1920, 1080}, 0, {960, 540}, "50%"}, Case{{2340, 1080}, 10, {2340, 1080}, "100%"}}) {
        SaveFolder save;
        MenuRun run(save, c.native);
        run.first_run_to_menu();
        run.prefs().set_int("ScreenResolution", c.step);
        run.load("Menu");
        EXPECT_EQ(run.engine().display().resolution, c.expected) << c.step;
        EXPECT_EQ(run.text("Resolution_Value"), c.label) << c.step;
    }
}

TEST_F(Settings, AStoredScaleOutsideItsRangeChangesNothing) {
    // Starts from a reduced size, so that "unchanged" cannot be confused with a fall back to the
    // full one.
    restart_menu_with("ScreenResolution", 3);
    restart_menu_with("ScreenResolution", 11);
    EXPECT_EQ(display().resolution, (Resolution{1248, 702}));
    EXPECT_EQ(run.text("Resolution_Value"), "") << "the scene's own text";
    // The next press steps from it and comes back into range.
    run.menu().ChangeResolutionMinus();
    // 11 minus 1 is 10, the top of the range, so the size is applied again.
    EXPECT_EQ(run.menu().ScreenRender, 10);
    EXPECT_EQ(display().resolution, (Resolution{1920, 1080}));
}

TEST_F(Settings, TheNativeSizeIsTakenOncePerRun) {
    restart_menu_with("ScreenResolution", 3);
    // The window now reports the reduced size; the menu still scales from the first one.
    run.engine().display().native = {1248, 702};
    restart_menu_with("ScreenResolution", 10);
    EXPECT_EQ(display().resolution, (Resolution{1920, 1080}));
    EXPECT_EQ(flags::Menu_zv.ScreenWidth, 1920);
}

TEST_F(Settings, TheResolutionArrowsStopAtTheirEndsAndStoreTheEndAgain) {
    run.tap_through("ButtonOptions");
    run.tap_through("ButtonGraphics");
    const int saves = run.prefs().save_count();
    // The first run leaves step 10, so this press is already at the end: the value stays, but it
    // is still applied and saved once.
    ASSERT_TRUE(run.click("Resolution_Right"));
    EXPECT_EQ(run.menu().ScreenRender, 10);
    EXPECT_EQ(display().resolution, (Resolution{1920, 1080}));
    EXPECT_EQ(run.prefs().save_count(), saves + 1);
    ASSERT_TRUE(run.click("Resolution_Left"));
    // Step 9 is 95 percent: 1920 becomes 1824 and 1080 becomes 1026.
    EXPECT_EQ(display().resolution, (Resolution{1824, 1026}));
    EXPECT_EQ(run.text("Resolution_Value"), "95%") << "at once";
    EXPECT_EQ(save.on_disk().at("ScreenResolution"), Stored(9));
}

TEST_F(Settings, ClampedArrowsStayAtTheirEndsAndStillApplyAndSave) {
    run.tap_through("ButtonOptions");
    run.tap_through("ButtonGraphics");
    // From the first run's 3 the limit 5 is reached on the second press. The seven presses back
    // need five to reach 0, so both loops push past their end.
    for (int i = 0; i < 4; ++i) run.click("Quality_Right");
    EXPECT_EQ(flags::Menu_zv.QUALITY, 5);
    EXPECT_EQ(display().quality_level, 5);
    EXPECT_EQ(save.on_disk().at("QUALITYSET"), Stored(5));
    for (int i = 0; i < 7; ++i) run.click("Quality_Left");
    EXPECT_EQ(flags::Menu_zv.QUALITY, 0);
    EXPECT_EQ(display().quality_level, 0);
    // The second quality control runs the other way: 1 lowers.
    run.menu().QualityGraphics(1);
    EXPECT_EQ(flags::Menu_zv.Quality_graphics, 2);
    // Both controls write the same engine level, so the last one used wins until the menu
    // restarts.
    EXPECT_EQ(display().quality_level, 2);
    run.menu().QualityGraphics(0);
    EXPECT_EQ(flags::Menu_zv.Quality_graphics, 3);
    // It is not applied at the menu start: the quality preset stands.
    run.load("Menu");
    EXPECT_EQ(display().quality_level, 0);
    // An argument other than 0 or 1 steps nothing but still stores.
    run.menu().PlusTextureSize(7);
    EXPECT_EQ(flags::Menu_zv.QUALITY_TextureSize, 1);
    EXPECT_EQ(display().mip_limit, 1);
}

// The same setting has two bias tables. Position 0 gives 0.9 when reached by a press and 0.5 when
// read at a menu start, so the picture changes after a reload even though the setting does not.
TEST_F(Settings, ViewDistanceSetsOneDetailBiasOnThePressAndAnotherAtTheNextStart) {
    // An argument of 0 lowers the distance; three presses take the first run's 3 down to 0.
    for (int i = 0; i < 3; ++i) run.menu().ChangeViewDistance(0);
    EXPECT_EQ(run.menu().View_Distance, 0);
    EXPECT_FLOAT_EQ(display().lod_bias, 0.9f);
    run.load("Menu");
    EXPECT_FLOAT_EQ(display().lod_bias, 0.5f);
    restart_menu_with("ViewDistance", 9);  // damaged: the bias stays
    EXPECT_FLOAT_EQ(display().lod_bias, 0.5f);
}

TEST_F(Settings, TheFrameRateLabelFlipsAtOnceAndTheRateFollowsAtTheNextStart) {
    EXPECT_EQ(display().target_fps, 60);
    run.menu().FPS_CHANGE(1);
    // Stored 1 stands for 60 frames and 0 for 30. The label reads the new value now, while the
    // engine keeps 60 until the reload.
    EXPECT_EQ(flags::Menu_zv.TARGET_FPS, 0);
    EXPECT_EQ(run.text("Fps_Value"), "30");
    EXPECT_EQ(display().target_fps, 60);
    run.load("Menu");
    EXPECT_EQ(display().target_fps, 30);
    run.menu().FPS_CHANGE(0);
    EXPECT_EQ(run.text("Fps_Value"), "60");
}

// Each control goes up one step from its first-run value, 1, 0 and 0. There is no reload before
// the checks, so the engine values come from the presses alone.
TEST_F(Settings, TexturesFilteringAndSyncActAtOnce) {
    run.menu().PlusTextureSize(1);
    run.menu().ANISOTROPIC_TEXTURE(1);
    run.menu().V_SYNCS(1);
    EXPECT_EQ(display().mip_limit, 2);
    EXPECT_EQ(display().anisotropic, 1);
    EXPECT_EQ(display().vsync, 1);
    auto disk = save.on_disk();
    EXPECT_EQ(disk.at("QUALITY_TextureSize"), Stored(2));
    EXPECT_EQ(disk.at("QualityTextures"), Stored(1));
    EXPECT_EQ(disk.at("V_SYNCS"), Stored(1));
}

TEST_F(Settings, TwoStateSwitchesFlipWithEitherArrowAndTheirLabelsFollowWithinFortyFrames) {
    run.tap_through("ButtonOptions");
    run.tap_through("ButtonControls");
    // Gives the label time for its first refresh, so the OFF below is the menu's text.
    run.frames(40);
    EXPECT_EQ(run.text("Gears_Value"), "OFF");
    run.click("Gears_Right");
    EXPECT_EQ(flags::Menu_zv.GEARS_ONOFF, 1);
    EXPECT_EQ(run.text("Gears_Value"), "OFF") << "not at once";
    run.frames(40);
    EXPECT_EQ(run.text("Gears_Value"), "ON");
    run.click("Gears_Right");
    EXPECT_EQ(flags::Menu_zv.GEARS_ONOFF, 0) << "twice returns to the first state";
    // One press each way tells a switch from a clamped step: a clamp would stay at 0 on the left
    // press and end at 1 after the right one, whereas two flips return to 0.
    run.click("Mirrors_Left");
    run.click("Mirrors_Right");
    EXPECT_EQ(flags::Menu_zv.MirrorBokovoeZerkalo, 0);
    // An argument of 0 still turns the setting on, because the call flips the value and does not
    // take it from the argument.
    run.menu().LIGHT_REFLECT(0);
    EXPECT_EQ(flags::Menu_zv.LIGHT_SUN_REFLECT, 1);
    EXPECT_EQ(save.on_disk().at("LIGHT_SUN_REFLECTTT"), Stored(1));
}

// The page's second button writes 1, which every level reads as the steering wheel, so that is
// the button's caption; the menu's own start maps 1 to tilt, but nothing drives in the menu and
// each level sets the scheme again.
TEST_F(Settings, TheMenusSchemeButtonsMapToTheVehiclePackageAtTheNextStart) {
    VehiclePackage& package = run.engine().system<VehiclePackage>();
    run.tap_through("ButtonOptions");
    run.tap_through("ButtonControls");
    // Drops the clicks of the navigation, so the zero below speaks for the scheme button alone.
    run.clicks_heard();
    ASSERT_TRUE(run.click("ButtonSchemeWheel"));
    EXPECT_EQ(run.clicks_heard(), 0) << "the scheme buttons do not click";
    EXPECT_EQ(save.on_disk().at("Controls"), Stored(1));
    // Full opacity marks the chosen scheme and half opacity the other. The highlight changes with
    // the press, though the vehicle package has not been told yet.
    EXPECT_FLOAT_EQ(run.object("ButtonSchemeWheel").get_component<UiImage>()->tint.a, 1.0f);
    EXPECT_FLOAT_EQ(run.object("ButtonSchemeArrows").get_component<UiImage>()->tint.a, 0.5f);
    EXPECT_EQ(package.mobile_scheme(), VehiclePackage::kTouchButtons) << "set when the menu starts";
    ASSERT_TRUE(run.click("ButtonSchemeTilt"));
    EXPECT_EQ(save.on_disk().at("Controls"), Stored(2)) << "a level's tilt";
    // Stores 1 again over the 2, so that the reload tests the menu's own reading of 1 as tilt.
    ASSERT_TRUE(run.click("ButtonSchemeWheel"));
    run.load("Menu");
    EXPECT_EQ(package.mobile_scheme(), VehiclePackage::kTilt);
    EXPECT_FLOAT_EQ(run.object("ButtonSchemeWheel").get_component<UiImage>()->tint.a, 1.0f);

    // 3 is no known scheme, so the package keeps the tilt it was given by the previous start.
    restart_menu_with("Controls", 3);
    EXPECT_EQ(package.mobile_scheme(), VehiclePackage::kTilt)
        << "an unknown scheme changes nothing";
}

// The arrows switch the music between 1.0 and 0.0, and playback may change only when the value
// does. The play position is what reveals a needless restart.
TEST_F(Settings, TheMenuMusicArrowsBeyondTheirEndsNeitherRestartNorStopIt) {
    AudioSource& music = *run.object("MusicMenu").get_component<AudioSource>();
    ASSERT_TRUE(music.is_playing());
    // Moves the position well away from zero; otherwise a restart would look the same as
    // uninterrupted play.
    run.seconds(1.0);
    const double into = music.time();
    ASSERT_GT(into, 0.5);
    run.menu().MusicVolumeChange(1);  // already on
    EXPECT_TRUE(music.is_playing());
    EXPECT_GE(music.time(), into) << "not restarted";
    EXPECT_FLOAT_EQ(flags::Menu_zv.AudioMusic_Volume, 1.0f);
    run.menu().MusicVolumeChange(0);
    EXPECT_FALSE(music.is_playing());
    run.menu().MusicVolumeChange(0);  // already off
    EXPECT_FALSE(music.is_playing());
    EXPECT_FLOAT_EQ(flags::Menu_zv.AudioMusic_Volume, 0.0f);
    EXPECT_EQ(save.on_disk().at("AudioMusicVolume"), Stored(0.0f));
    run.menu().MusicVolumeChange(1);
    EXPECT_TRUE(music.is_playing());
    EXPECT_LT(music.time(), 0.1) << "from its beginning";
    run.load("Menu");
    // Fetched anew, since the reload replaced the scene that the earlier reference came from.
    EXPECT_TRUE(run.object("MusicMenu").get_component<AudioSource>()->is_playing());
}

// Total volume and menu music reach the audio at once. The engine slider is only stored here, so
// its checks are the file and the slider's position after a reload.
TEST_F(Settings, TheSlidersSetTheirVolumesAndTheEngineVolumeWaitsForTheLevel) {
    AudioModel& audio = run.engine().system<AudioModel>();
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.75f);
    run.tap_through("ButtonOptions");
    run.tap_through("ButtonSound");
    auto& ui = run.engine().system<UiModel>();
    // slide() reports whether the slider took the value, so the assertions stop the test before it
    // checks volumes that were never set.
    ASSERT_TRUE(ui.slide(run.object("SliderTotalVolume"), 0.4f));
    ASSERT_TRUE(ui.slide(run.object("SliderMenuMusicVolume"), 0.2f));
    ASSERT_TRUE(ui.slide(run.object("SliderEngineVolume"), 0.9f));
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.4f);
    // This is the loudness of the menu music, kept under its own key, apart from the on and off
    // value that the music arrows store.
    EXPECT_FLOAT_EQ(run.object("MusicMenu").get_component<AudioSource>()->volume, 0.2f);
    auto disk = save.on_disk();
    EXPECT_EQ(disk.at("SoundAllVolume"), Stored(0.4f));
    EXPECT_EQ(disk.at("MusicMenuVolume"), Stored(0.2f));
    EXPECT_EQ(disk.at("CarEngineVolume"), Stored(0.9f));
    run.load("Menu");
    EXPECT_FLOAT_EQ(run.object("SliderEngineVolume").get_component<UiSlider>()->value, 0.9f);
    EXPECT_FLOAT_EQ(audio.master_volume(), 0.4f);
}

}  // namespace
}  // namespace zv
