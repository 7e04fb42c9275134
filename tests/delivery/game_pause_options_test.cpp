// The in-game options as a player reaches them: the pause panel's OPTIONS, each page's buttons
// and sliders, the store key each one writes and what it changes in the level, the indicators of
// the driving screen, and the back key that steps back a page.

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "delivery/game_pause_zv.h"
#include "delivery_test_fixture.h"
#include "engine/audio_model.h"
#include "engine/input_model.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "platform/truck_camera.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// Public, so the cases of a table can use it.
class Options : public DeliveryLevelTest {
  public:
    using DeliveryLevelTest::controller;
    using DeliveryLevelTest::find;
    using DeliveryLevelTest::truck;
    UiModel& ui() { return engine->system<UiModel>(); }
    // Asserts that the click was taken, so a control that refuses it fails here and not through
    // some later missing effect. The page holding the control has to be opened first.
    void tap(const std::string& name) { ASSERT_TRUE(ui().click(*find(name))) << name; }
    // Hands the slider its new value directly: 0.3 here is expected to reach the store as 0.3.
    void slide(const std::string& name, float v) {
        ASSERT_TRUE(ui().slide(*find(name), v)) << name;
    }
    // A queued tap is pressed in one frame and released in the next, and pausing acts on the
    // release, hence two frames.
    void back_key() {
        engine->system<InputModel>().queue_tap("Escape");
        run_frames(2);
    }
    // The chosen option is marked by the alpha of its image's tint: 1.0 for the choice in force,
    // 0.5 for the others.
    float highlight(const std::string& name) {
        return find(name)->get_component<UiImage>()->tint.a;
    }
    int picture(const std::string& name) { return find(name)->get_component<UiImage>()->picture; }
    const std::string& picture_name(const std::string& name) {
        return find(name)->get_component<UiImage>()->current_picture();
    }
    VehiclePackage& package() { return engine->system<VehiclePackage>(); }
    AudioModel& audio() { return engine->system<AudioModel>(); }
};

// --- every control of the options pages: its key, that it is saved, and its effect ----------------

struct ControlCase {
    // Also used as the suffix of the generated test's name, so it must be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    const char* page;  // the options page it sits on
    // The player's action, run with the page open and the level paused. It may take several steps,
    // such as switching the sound off and on again.
    std::function<void(Options&)> use;
    // The preference key whose value is compared once the action is done.
    const char* key;
    // The type held here decides which getter reads the store, so the literal matters: 0 is
    // compared through get_int and 0.0f through get_float.
    std::variant<int, float> stored;
    // Checks what changed in the running level. It starts with the level still paused, so a case
    // about resumed play has to resume by itself.
    std::function<void(Options&)> effect;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

// Joins the level fixture with the table's parameter, so a single test body serves each row. The
// rows' functions receive the same object as a plain Options reference.
class EachOptionsControl : public Options, public ::testing::WithParamInterface<ControlCase> {};

// Walks the player's route of pause, options and page, performs the row's action, then checks the
// save, the stored value and the effect in that order.
TEST_P(EachOptionsControl, WritesItsKeySavesAndActs) {
    const ControlCase& c = GetParam();
    enter_level();
    tap("PauseButton");
    tap("OptionsButton");
    tap(c.page);
    // Counted after the pages are open, so that a save made while getting there cannot be mistaken
    // for the control's own.
    const int saves = engine->prefs().save_count();
    c.use(*this);
    // Asks for at least one more save and not exactly one, because some rows operate two controls.
    EXPECT_GT(engine->prefs().save_count(), saves) << "saved at once";
    // The fallback of -99 matches no row's value, so a key that was never written fails the
    // comparison.
    if (const int* i = std::get_if<int>(&c.stored))
        EXPECT_EQ(engine->prefs().get_int(c.key, -99), *i);
    else
        EXPECT_FLOAT_EQ(engine->prefs().get_float(c.key, -99.0f), std::get<float>(c.stored));
    c.effect(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Level, EachOptionsControl,
    ::testing::Values(
        ControlCase{"SoundOff", "OptionsSoundButton", [](Options& o) { o.tap("SoundOffArrow"); },
                    "AudioSoundVolume", 0.0f,
                    [](Options& o) {
                        EXPECT_TRUE(o.audio().paused());
                        EXPECT_EQ(o.find("SoundValueLabel")->get_component<UiLabel>()->text, "OFF");
                    }},
        ControlCase{"SoundOnStaysPausedUntilResumed", "OptionsSoundButton",
                    [](Options& o) {
                        // Switching off first makes the tap on the other arrow a real change, so
                        // the stored 1.0 comes from that tap and not from a default.
                        o.tap("SoundOffArrow");
                        o.tap("SoundOnArrow");
                    },
                    "AudioSoundVolume", 1.0f,
                    [](Options& o) {
                        EXPECT_TRUE(o.audio().paused()) << "the level is still paused";
                        EXPECT_EQ(o.find("SoundValueLabel")->get_component<UiLabel>()->text, "ON");
                        // Resumes straight from the sound page. Leaving the pause applies the
                        // sound switch, which is on by now, so the audio runs again.
                        o.controller().PauseEscape();
                        EXPECT_FALSE(o.audio().paused());
                    }},
        ControlCase{"MasterVolume", "OptionsSoundButton",
                    [](Options& o) { o.slide("SoundAllVolumeSlider", 0.3f); }, "SoundAllVolume",
                    0.3f, [](Options& o) { EXPECT_FLOAT_EQ(o.audio().master_volume(), 0.3f); }},
        ControlCase{"EngineVolume", "OptionsSoundButton",
                    [](Options& o) { o.slide("CarEngineVolumeSlider", 0.2f); }, "CarEngineVolume",
                    0.2f,
                    [](Options& o) { EXPECT_FLOAT_EQ(o.truck().max_engine_sound_volume, 0.2f); }},
        ControlCase{"Arrows", "OptionsControlButton",
                    [](Options& o) { o.tap("ControlArrowsChoice"); }, "Controls", 0,
                    [](Options& o) {
                        // Each scheme row checks two things: the scheme the vehicle package now
                        // uses, and that the highlight moved, with the new choice at 1.0 and
                        // another at 0.5.
                        EXPECT_EQ(o.package().mobile_scheme(), VehiclePackage::kTouchButtons);
                        EXPECT_FLOAT_EQ(o.highlight("ControlArrowsChoice"), 1.0f);
                        EXPECT_FLOAT_EQ(o.highlight("ControlTiltChoice"), 0.5f);
                    }},
        ControlCase{"SteeringWheel", "OptionsControlButton",
                    [](Options& o) { o.tap("ControlWheelChoice"); }, "Controls", 1,
                    [](Options& o) {
                        EXPECT_EQ(o.package().mobile_scheme(), VehiclePackage::kSteeringWheel);
                        EXPECT_FLOAT_EQ(o.highlight("ControlWheelChoice"), 1.0f);
                        EXPECT_FLOAT_EQ(o.highlight("ControlArrowsChoice"), 0.5f);
                    }},
        ControlCase{"Tilt", "OptionsControlButton", [](Options& o) { o.tap("ControlTiltChoice"); },
                    "Controls", 2,
                    [](Options& o) {
                        EXPECT_EQ(o.package().mobile_scheme(), VehiclePackage::kTilt);
                        EXPECT_FLOAT_EQ(o.highlight("ControlTiltChoice"), 1.0f);
                        EXPECT_FLOAT_EQ(o.highlight("ControlWheelChoice"), 0.5f);
                    }},
        ControlCase{"UnknownSchemeIsStoredButChangesNothing", "OptionsControlButton",
                    [](Options& o) {
                        // Picks the wheel first so that there is a known scheme and highlight for
                        // the unknown value to leave alone.
                        o.tap("ControlWheelChoice");
                        // Calls the controller directly because the three choice buttons in this
                        // table store 0, 1 and 2. The value 3 reaches the store but matches no
                        // scheme.
                        o.controller().ChangeControlGame(3);
                    },
                    "Controls", 3,
                    [](Options& o) {
                        EXPECT_EQ(o.package().mobile_scheme(), VehiclePackage::kSteeringWheel);
                        EXPECT_FLOAT_EQ(o.highlight("ControlWheelChoice"), 1.0f);
                    }}),
    [](const auto& p) { return std::string(p.param.name); });

// Nothing on the driving screen or the options pages is a button that does nothing.
TEST_F(Options, EveryButtonOfTheOptionsAndTheDrivingScreenIsBound) {
    enter_level();
    for (const char* page : {"Game_Hud", "PausePanel", "OptionsPanel", "SoundPanel", "ControlPanel",
                             "KeysPanel", "OptionsGamePanel", "PhotoReturnButton"}) {
        Object* root = find(page);
        ASSERT_NE(root, nullptr) << page;
        // Searches the whole subtree of each page, so a button added to the template later is
        // checked without being named here.
        for (UiButton* b : root->get_components_in_children<UiButton>()) {
            // The truck's driving controls bind the gear buttons when they start; this level's
            // truck is a stand-in without them.
            if (b->object().parent()->name() == "GEARS_BUTTONS") continue;
            EXPECT_FALSE(b->on_click.empty()) << b->object().path();
        }
        // Sliders need the same check on their own event; a slider without a listener would move
        // and change nothing.
        for (UiSlider* s : root->get_components_in_children<UiSlider>())
            EXPECT_FALSE(s->on_value_changed.empty()) << s->object().path();
    }
}

// --- the driving screen's indicators ---------------------------------------------------------------

TEST_F(Options, TheDriveModeButtonStepsTheIndicatorAndTheTrucksDriveType) {
    enter_level();
    EXPECT_EQ(controller().StatePrivod, 0) << "each level starts at 0 with the template's drive";
    struct Step {
        int state;
        const char* picture;
        int drive;
    };
    // The state runs 1, 2, 0 and then 1 again. The fourth press proves that the cycle goes on
    // after wrapping, and each step checks that state, picture and drive type move together.
    for (const Step& s : {Step{1, "ui_drive_rear", CarController::kRearWheelDrive},
                          Step{2, "ui_drive_all", CarController::kAllWheelDrive},
                          Step{0, "ui_drive_front", CarController::kFrontWheelDrive},
                          Step{1, "ui_drive_rear", CarController::kRearWheelDrive}}) {
        tap("PrivodIndicator");
        EXPECT_EQ(controller().StatePrivod, s.state);
        EXPECT_EQ(picture_name("PrivodIndicator"), s.picture);
        EXPECT_EQ(truck().drive_type, s.drive);
    }
}

TEST_F(Options, TheHeadlightsButtonReturnsToItsFirstPictureAfterThreePresses) {
    enter_level();
    // The indicator starts at 0, so three presses lead through 1 and 2 back to 0. The flag is
    // checked at the end to show that it wrapped along with the picture.
    for (const char* expected : {"ui_lights_low", "ui_lights_high", "ui_lights_off"}) {
        tap("LightButton");
        EXPECT_EQ(picture_name("LightButton"), expected);
    }
    EXPECT_EQ(flags::GAME_PAUSE_zv.LightModeTrucks, 0);
}

// Puts the mirror objects into a chosen state, sets the camera view and presses twice. Both
// presses must give the same result, because the view decides what is shown and the button is not
// a toggle.
TEST_F(Options, TheMirrorFollowsTheCameraViewNotThePresses) {
    struct Case {
        // Camera view number, copied into TruckCamera::CurrentNumberCam before the presses.
        int view;
        // Value stored for the side-mirror setting; it matters in the cab view, where 0 keeps the
        // truck's own mirrors hidden.
        int side_mirrors;
        bool before;  // what is shown before the press (the camera and the display together)
        bool camera, side;
    };
    const Case cases[] = {
        {2, 1, false, true, true},   // cab view: camera, display and side mirrors
        {2, 0, false, true, false},  // cab view without the side-mirror setting
        {1, 1, true, true, true},    // chase view: nothing changes, whatever was shown stays
        {3, 1, true, false, false},  // a load view puts everything away
        {0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        // Written before the level is entered, so that the setting is already in place when the
        // level's components start.
        engine->prefs().set_int("MirrorBokovoeZerkalo", c.side_mirrors);
        enter_level();
        Object* camera = find("Camera_zerkalo");
        Object* display = find("ZerkaloUi");
        Object* side = find("MirrorsZerkala");
        // Forces the state before the press to be the opposite of what the cab and load views must
        // produce, so a press that did nothing would be noticed. For view 1 it is the state that
        // has to survive.
        camera->set_active(c.before);
        display->set_active(c.before);
        side->set_active(c.before);
        // A static member, shared beyond this scene's camera, so each case sets it after loading
        // and relies on nothing left by the case before.
        TruckCamera::CurrentNumberCam = c.view;
        // With view 2 and side mirrors 0, the first press turns the camera and the display on and
        // the side mirrors off; the second must leave them just so.
        for (int press = 0; press < 2; ++press) {
            tap("MirrorButton");
            EXPECT_EQ(camera->active_self(), c.camera) << "view " << c.view << " press " << press;
            EXPECT_EQ(display->active_self(), c.camera) << "view " << c.view;
            EXPECT_EQ(side->active_self(), c.side)
                << "view " << c.view << " mirrors " << c.side_mirrors;
        }
    }
}

// --- pages -----------------------------------------------------------------------------------------

TEST_F(Options, EveryPageOpensFromThePausePanelAndLeadsBack) {
    enter_level();
    tap("PauseButton");
    tap("OptionsButton");
    EXPECT_FALSE(visible("PausePanel"));
    EXPECT_TRUE(visible("OptionsPanel"));
    struct Page {
        const char* open;
        const char* page;
        const char* back;
    };
    // Each page replaces the options panel while it is open, and its back button swaps the two
    // again. A page left open would show up as a failed check before the next one is tapped.
    for (const Page& p : {Page{"OptionsSoundButton", "SoundPanel", "SoundBackButton"},
                          Page{"OptionsControlButton", "ControlPanel", "ControlBackButton"},
                          Page{"OptionsButtonsButton", "OptionsGamePanel", "LayoutBackButton"}}) {
        tap(p.open);
        EXPECT_TRUE(visible(p.page)) << p.page;
        EXPECT_FALSE(visible("OptionsPanel")) << p.page;
        tap(p.back);
        EXPECT_FALSE(visible(p.page)) << p.page;
        EXPECT_TRUE(visible("OptionsPanel")) << p.page;
    }
    // The keys page hangs below the control page and not below the options, so its back button
    // must lead one level up, to ControlPanel.
    tap("OptionsControlButton");
    tap("ControlKeysButton");
    EXPECT_TRUE(visible("KeysPanel"));
    EXPECT_FALSE(visible("ControlPanel"));
    tap("KeysBackButton");
    EXPECT_TRUE(visible("ControlPanel"));
    tap("ControlBackButton");
    tap("OptionsBackButton");
    EXPECT_TRUE(visible("PausePanel"));
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 1) << "the level stays paused throughout";
}

TEST_F(Options, TheLayoutPageShowsTheDrivingButtonsOverThePausedLevel) {
    enter_level();
    tap("PauseButton");
    tap("OptionsButton");
    tap("OptionsButtonsButton");
    EXPECT_TRUE(visible("Game_Hud")) << "the buttons to move";
    EXPECT_TRUE(visible("OptionsGamePanel"));
    // The driving screen is shown here without resuming, so the time scale has to stay at 0 while
    // the buttons are moved.
    EXPECT_EQ(engine->time().time_scale, 0.0);
    tap("LayoutBackButton");
    // The level is still paused after leaving the page, so the driving screen has to disappear
    // again.
    EXPECT_FALSE(visible("Game_Hud"));
    EXPECT_TRUE(visible("OptionsPanel"));
}

TEST_F(Options, TheBackKeyStepsBackOnePageAtATimeThenResumes) {
    enter_level();
    tap("PauseButton");
    tap("OptionsButton");
    tap("OptionsControlButton");
    tap("ControlKeysButton");
    // Starting four pages deep, three presses uncover the control, options and pause panels in
    // turn. The flag must stay 1 until the fourth press leaves the pause.
    for (const char* page : {"ControlPanel", "OptionsPanel", "PausePanel"}) {
        back_key();
        EXPECT_TRUE(visible(page)) << page;
        EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 1) << page;
    }
    back_key();
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
    EXPECT_TRUE(visible("Game_Hud"));
    // Checks each panel of the path, since resuming must not leave any of them drawn over the
    // level.
    for (const char* page : {"PausePanel", "OptionsPanel", "ControlPanel", "KeysPanel"})
        EXPECT_FALSE(visible(page)) << page << " left over the driving screen";
}

TEST_F(Options, ThePhotoViewHidesThePanelsAndItsButtonDrivesOn) {
    // Set before the level is entered; the gear buttons are expected on screen once driving goes
    // on.
    flags::Menu_zv.GEARS_ONOFF = 1;
    enter_level();
    tap("PauseButton");
    tap("PhotoButton");
    EXPECT_FALSE(visible("PausePanel"));
    EXPECT_FALSE(visible("Game_Hud"));
    EXPECT_TRUE(visible("PhotoReturnButton"));
    EXPECT_EQ(engine->time().time_scale, 0.0) << "the world stands still for the picture";
    // Switched on by hand so that the return button has something to hide; otherwise the last
    // check would hold without it doing anything.
    find("ZerkaloUi")->set_active(true);
    tap("PhotoReturnButton");
    EXPECT_EQ(flags::GAME_PAUSE_zv.PAUSED_GAME, 0);
    EXPECT_EQ(engine->time().time_scale, 1.0);
    EXPECT_TRUE(visible("Game_Hud"));
    EXPECT_TRUE(visible("GEARS_BUTTONS"));
    EXPECT_FALSE(visible("PhotoReturnButton"));
    EXPECT_FALSE(visible("ZerkaloUi"));
}

TEST_F(Options, TheDrivingCameraButtonKeepsTheSoundSwitchedOffWhenItIsOff) {
    // Stored before loading, so the level starts with its sound switched off and the photo view is
    // entered and left in that state.
    engine->prefs().set_float("AudioSoundVolume", 0.0f);
    enter_level();
    tap("PauseButton");
    tap("PhotoButton");
    tap("PhotoReturnButton");
    EXPECT_TRUE(audio().paused()) << "the pause toggle's sound rule runs after the camera button";
}

}  // namespace
}  // namespace zv
