// The HUD layout editor in the first delivery level, as a player uses it: the eighteen movable
// buttons, dragging, selecting and sizing them, SAVE, RESET and leaving without saving, and the
// layout read back by a new run of the app at other screen sizes, damaged values included.

#include <cmath>
#include <limits>
#include <set>

#include "engine/input_model.h"
#include "engine/json_file_preference_store.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "level_run.h"
#include "settings/manager_hud_position_data.h"
#include "settings/move_hud.h"

namespace zv {
namespace {

// The movable buttons by ID.
constexpr const char* kButtons[18] = {
    "SteerLeft",      "SteerRight",      "BrakePedal",      "ThrottlePedal",  "SteeringWheel",
    "Joystick",       "HandbrakeButton", "GearIndicator",   "SpeedIndicator", "CameraButton",
    "PauseButton",    "LightButton",     "PrivodIndicator", "MirrorButton",   "GearUpButton",
    "GearDownButton", "GearAutoButton",  "TiltHint"};
// These are indexes into kButtons and also the button IDs, which end the stored keys: the
// throttle's position is in PosUIX3 and PosUIY3, the brake's in PosUIX2 and PosUIY2.
constexpr int kThrottle = 3;
constexpr int kBrake = 2;

// What a new run of the app would read from the save file.
std::optional<float> on_disk(const SaveDir& save, const std::string& key) {
    // The file is parsed anew on each call, apart from the preferences of the running engine. A
    // value changed in memory but not yet saved therefore does not show up here.
    Log log;
    JsonFilePreferenceStore store(save.file(), log);
    if (!store.has_key(key)) return std::nullopt;
    // Flags set with set_int and positions set with set_float come back through the same float
    // result, so integers are converted first.
    if (auto* i = std::get_if<std::int32_t>(&store.entries().find(key)->second))
        return static_cast<float>(*i);
    return store.get_float(key, 0.0f);
}

// Gives the layout position, in the same units as the stored PosUIX and PosUIY values, so the two
// can be compared exactly. For pixels on the screen the tests use rect_of.
Vec2 position(LevelRun& run, const char* name) {
    return run.object(name).get_component<UiRect>()->anchored_position;
}

// The test framework builds a new fixture for each test, so each one starts with an empty save
// directory of its own.
class HudLayout : public ::testing::Test {
  protected:
    SaveDir save;
};

// Entering a level with an empty save writes a full layout for all eighteen buttons, so later code
// finds every key present. The loop compares the file with each button's own default fields, not
// with numbers repeated here.
TEST_F(HudLayout, AFirstLevelStoresEveryButtonsDefaultLayout) {
    LevelRun run(save);
    run.enter_level();
    ManagerHudPositionData& editor = run.editor();
    EXPECT_EQ(editor.Bhud, 18);
    std::set<std::string> keys;
    for (int id = 0; id < 18; ++id) {
        MoveHud& b = run.button(id);
        EXPECT_EQ(b.object().name(), kButtons[id]) << id;
        keys.insert(b.NamePosUIX);
        keys.insert(b.NamePosUIY);
        const std::string n = std::to_string(id);
        EXPECT_EQ(on_disk(save, "uipos" + n), 1.0f) << id;
        // The steering wheel, ID 4, starts at size 1.5 and the others at 1.
        EXPECT_EQ(on_disk(save, "SizeUI" + n), id == 4 ? 1.5f : 1.0f) << id;
        EXPECT_EQ(on_disk(save, b.NamePosUIX), b.xxDefault) << id;
        EXPECT_EQ(on_disk(save, b.NamePosUIY), b.yyDefault) << id;
        EXPECT_FALSE(b.enabled()) << "a driving control while driving: " << id;
        // Where a button has a Dragtransform, that rectangle carries the position; otherwise the
        // button's own rectangle does.
        EXPECT_EQ(b.Dragtransform ? b.Dragtransform->anchored_position
                                  : b.object().get_component<UiRect>()->anchored_position,
                  Vec2(b.xxDefault, b.yyDefault))
            << "the default layout is the template's: " << id;
    }
    // A set drops duplicates, so two buttons sharing a key would make it smaller than 18 x 2 = 36
    // and would overwrite each other's position in the file.
    EXPECT_EQ(keys.size(), 36u) << "every button has its own two position keys";
}

TEST_F(HudLayout, WhileDrivingAButtonIsADrivingControlAndCannotBeMoved) {
    LevelRun run(save);
    run.enter_level();
    const Vec2 before = position(run, "ThrottlePedal");
    run.drag("ThrottlePedal", Vec2(-300.0f, -200.0f));
    EXPECT_EQ(position(run, "ThrottlePedal"), before);
    // Held down, it is the accelerator.
    const UiScreenRect r = run.rect_of("ThrottlePedal");
    auto& input = run.engine().system<InputModel>();
    // Only the press is queued, with no release, so the button is still held when pressed() is
    // read. The release below ends the touch.
    input.queue_pointer({4, PointerEvent::Phase::Down, Vec2(r.x + r.w / 2, r.y + r.h / 2)});
    run.frames(1);
    EXPECT_TRUE(run.object("ThrottlePedal").get_component<UiButton>()->pressed());
    input.queue_pointer({4, PointerEvent::Phase::Up, Vec2(r.x + r.w / 2, r.y + r.h / 2)});
    run.frames(1);
}

// Checks that BACK undoes everything since the editor opened: positions, size, selection preview
// and the buttons' own behaviour. The file must not have changed either.
TEST_F(HudLayout, LeavingWithoutSavingPutsDraggedAndResizedButtonsBack) {
    LevelRun run(save);
    run.enter_level();
    // Both positions are taken before the editor opens and serve as the values BACK has to
    // restore.
    const Vec2 throttle = position(run, "ThrottlePedal");
    const Vec2 brake = position(run, "BrakePedal");
    run.pause_and_open_layout_editor();
    run.drag("ThrottlePedal", Vec2(-300.0f, -100.0f));
    run.drag("ThrottlePedal", Vec2(-50.0f, 0.0f));
    run.drag("BrakePedal", Vec2(-200.0f, -100.0f));
    ManagerHudPositionData& editor = run.editor();
    EXPECT_EQ(editor.TargetButton.size(), 2u) << "a button dragged twice is listed once";
    // The brake was dragged last, so it is the selected button, and the size slider below acts on
    // it alone. This is an ASSERT because the slider step makes no sense with another button
    // selected.
    ASSERT_EQ(editor.UIscript, &run.button(kBrake)) << "touching a button selects it";
    EXPECT_EQ(editor.ImageCur->current_picture(), run.button(kBrake).ImgSpr);
    EXPECT_EQ(editor.ImageCur->tint.a, 1.0f);
    ASSERT_TRUE(run.engine().system<UiModel>().slide(run.object("LayoutSizeSlider"), 1.6f));
    EXPECT_FLOAT_EQ(run.object("BrakePedal").get_component<UiRect>()->scale.x, 1.6f);
    // Proves that the drags really moved the pedal. Otherwise the equality after BACK would also
    // hold if nothing had happened.
    EXPECT_NE(position(run, "ThrottlePedal"), throttle);

    ASSERT_TRUE(run.tap("LayoutBackButton"));
    EXPECT_EQ(position(run, "ThrottlePedal"), throttle);
    EXPECT_EQ(position(run, "BrakePedal"), brake);
    EXPECT_FLOAT_EQ(run.object("BrakePedal").get_component<UiRect>()->scale.x, 1.0f);
    // The default written on entering the level is still in the file, so dragging alone stores
    // nothing.
    EXPECT_EQ(on_disk(save, run.button(kThrottle).NamePosUIX), throttle.x);
    EXPECT_EQ(editor.ImageCur->tint.a, 0.0f) << "the preview empties";
    EXPECT_TRUE(run.object("ThrottlePedal").get_component<UiButton>()->interactable);
}

TEST_F(HudLayout, SaveKeepsTheLayoutOnScreenAndMakesItDurableAtOnce) {
    LevelRun run(save);
    run.enter_level();
    run.pause_and_open_layout_editor();
    run.drag("ThrottlePedal", Vec2(-400.0f, -150.0f));
    // Taken from the screen and not worked out from the drag, since the drag is given in pixels
    // and the position in layout units.
    const Vec2 moved = position(run, "ThrottlePedal");
    ASSERT_TRUE(run.tap("LayoutSaveButton"));
    // Durable now, not only at some later save: a kill here keeps the layout.
    EXPECT_EQ(on_disk(save, "PosUIX3"), moved.x);
    EXPECT_EQ(on_disk(save, "PosUIY3"), moved.y);
    // After SAVE the same BACK button has nothing to undo: the moved position stays, and the
    // button turns from a movable item back into a driving control.
    ASSERT_TRUE(run.tap("LayoutBackButton"));
    EXPECT_EQ(position(run, "ThrottlePedal"), moved);
    EXPECT_FALSE(run.button(kThrottle).enabled());
}

TEST_F(HudLayout, ResetStoresTheDefaultsAtOnceAndLeavingKeepsThem) {
    LevelRun run(save);
    run.enter_level();
    const Vec2 defaults = position(run, "ThrottlePedal");
    run.pause_and_open_layout_editor();
    run.drag("ThrottlePedal", Vec2(-400.0f, -150.0f));
    run.drag("BrakePedal", Vec2(0.0f, -120.0f));
    // A moved layout is saved first so that RESET has something to overwrite. The ASSERT_NE below
    // confirms that the file really differs from the defaults before the reset.
    ASSERT_TRUE(run.tap("LayoutSaveButton"));
    ASSERT_NE(on_disk(save, "PosUIX3"), defaults.x);

    ASSERT_TRUE(run.tap("LayoutResetButton"));
    EXPECT_EQ(on_disk(save, "PosUIX3"), defaults.x) << "written and saved by the reset itself";
    EXPECT_EQ(on_disk(save, "PosUIY2"), run.button(kBrake).yyDefault);
    // RESET also drops the selection, so the size slider has no button to act on until one is
    // touched again.
    EXPECT_EQ(run.editor().UIscript, nullptr);
    ASSERT_TRUE(run.tap("LayoutBackButton"));
    EXPECT_EQ(position(run, "ThrottlePedal"), defaults);
}

// The speed and gear readouts sit with the pedals, not in the middle of the screen: just above
// them, over the pedals' own width, at every supported shape of screen. A player's own layout
// from an earlier build (the readouts stacked above the handbrake) still applies, and RESET
// brings the readouts to the pedals.
TEST_F(HudLayout, TheSpeedAndGearSitWithThePedalsAndAPlayersOwnLayoutStillApplies) {
    // The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10
    // and 10 to 20 fail at 10 < 10.
    auto overlap = [](const UiScreenRect& a, const UiScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (Resolution screen :
         {Resolution{1920, 1080}, Resolution{2340, 1080}, Resolution{800, 360}}) {
        // Each screen shape gets an empty save, so no layout carries over from the previous one.
        // It is declared before the run so that the run is destroyed first and the directory after
        // it.
        SaveDir fresh;
        LevelRun run(fresh, screen);
        run.enter_level();
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        const UiScreenRect throttle = run.rect_of("ThrottlePedal");
        const UiScreenRect brake = run.rect_of("BrakePedal");
        // Screen y grows downwards, so the smaller y is the higher top edge of the two pedals.
        const float pedals_top = std::min(throttle.y, brake.y);
        for (const char* readout : {"SpeedIndicator", "GearIndicator"}) {
            const UiScreenRect r = run.rect_of(readout);
            EXPECT_GE(r.x, brake.x) << readout << " at " << at;
            EXPECT_LE(r.x + r.w, throttle.x + throttle.w + 1.0f) << readout << " at " << at;
            // On a screen 1080 high the readout must start below 540, and its bottom edge may be
            // less than 216 above the pedals. At 360 high the limits are 180 and 72.
            EXPECT_GT(r.y, static_cast<float>(screen.height) * 0.5f)
                << readout << " in the lower half at " << at;
            EXPECT_LT(pedals_top - (r.y + r.h), static_cast<float>(screen.height) * 0.2f)
                << readout << " near the pedals at " << at;
            for (const char* control : {"ThrottlePedal", "BrakePedal", "HandbrakeButton"})
                EXPECT_FALSE(overlap(r, run.rect_of(control)))
                    << readout << " over " << control << " at " << at;
        }
        EXPECT_FALSE(overlap(run.rect_of("SpeedIndicator"), run.rect_of("GearIndicator"))) << at;
    }

    LevelRun run(save);
    PreferenceStore& prefs = run.engine().prefs();
    // The uipos flag marks a button's position as stored. Flags and positions must be in place
    // before enter_level, because the buttons take up their layout as the level loads.
    for (int id : {7, 8}) prefs.set_int("uipos" + std::to_string(id), 1);
    prefs.set_float("PosUIX7", -330.0f);
    prefs.set_float("PosUIY7", 500.0f);
    prefs.set_float("PosUIX8", -330.0f);
    prefs.set_float("PosUIY8", 590.0f);
    run.enter_level();
    EXPECT_EQ(position(run, "GearIndicator"), Vec2(-330.0f, 500.0f));
    EXPECT_EQ(position(run, "SpeedIndicator"), Vec2(-330.0f, 590.0f));
    run.pause_and_open_layout_editor();
    ASSERT_TRUE(run.tap("LayoutResetButton"));
    ASSERT_TRUE(run.tap("LayoutBackButton"));
    EXPECT_EQ(position(run, "GearIndicator"),
              Vec2(run.button(7).xxDefault, run.button(7).yyDefault));
    EXPECT_EQ(position(run, "SpeedIndicator"),
              Vec2(run.button(8).xxDefault, run.button(8).yyDefault));
    // Shows that the defaults differ from the older layout, so the two checks above cannot pass
    // with the readouts left where they were.
    EXPECT_NE(position(run, "SpeedIndicator"), Vec2(-330.0f, 590.0f));
}

// What the driving screen tells (the route strip, the load gauge, the stuck hint) lies on the
// screen and under no button a thumb may need, and clear of the mirror view, at every supported
// shape of screen and with every control scheme's buttons.
TEST_F(HudLayout, TheDrivingScreensInformationCoversNoButton) {
    auto overlap = [](const UiScreenRect& a, const UiScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (Resolution screen : {Resolution{1920, 1080}, Resolution{2340, 1080}, Resolution{800, 360},
                              Resolution{1280, 720}}) {
        SaveDir fresh;
        LevelRun run(fresh, screen);
        run.enter_level();
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        // Things that normally show only at certain moments or under certain control schemes are
        // switched on together. The loop below skips what is not visible, so anything left hidden
        // would go unchecked.
        run.object("StuckHint").set_active(true);
        run.object("ZerkaloUi").set_active(true);
        for (const char* shown : {"Joystick", "SteeringWheel", "GearButtons"})
            run.object(shown).set_active(true);
        run.object("GEARS_BUTTONS").set_active(true);
        for (const char* info : {"RouteStrip", "LoadGauge", "StuckHint"}) {
            ASSERT_TRUE(UiModel::visible(run.object(info))) << info;
            EXPECT_TRUE(run.on_screen(info)) << info << " at " << at;
            const UiScreenRect r = run.rect_of(info);
            // Walks the whole scene and not the list of movable buttons, so a button that is not
            // in kButtons is covered too.
            for (const auto& o : run.engine().scene().objects()) {
                if (!o->get_component<UiButton>() || !UiModel::visible(*o)) continue;
                EXPECT_FALSE(
                    overlap(r, UiRect::screen_rect_of(*o, Vec2(screen.width, screen.height))))
                    << info << " over " << o->path() << " at " << at;
            }
            // The loop looks only at objects with a UiButton, so the mirror view gets a check of
            // its own.
            EXPECT_FALSE(overlap(r, run.rect_of("ZerkaloUi")))
                << info << " over the mirror view at " << at;
        }
        EXPECT_FALSE(overlap(run.rect_of("RouteStrip"), run.rect_of("LoadGauge"))) << at;
        for (const char* info : {"RouteStrip", "LoadGauge"})
            EXPECT_FALSE(overlap(run.rect_of("StuckHint"), run.rect_of(info)))
                << "the hint over " << info << " at " << at;
    }
}

TEST_F(HudLayout, ADragAfterResetIsWhatSaveKeeps) {
    LevelRun run(save);
    run.enter_level();
    run.pause_and_open_layout_editor();
    ASSERT_TRUE(run.tap("LayoutResetButton"));
    // The drag comes after RESET has already written the defaults, so SAVE has to store the new
    // throttle position over them while the brake keeps its default.
    run.drag("ThrottlePedal", Vec2(-400.0f, -150.0f));
    const Vec2 moved = position(run, "ThrottlePedal");
    ASSERT_TRUE(run.tap("LayoutSaveButton"));
    EXPECT_EQ(on_disk(save, "PosUIX3"), moved.x);
    EXPECT_EQ(on_disk(save, "PosUIX2"), run.button(kBrake).xxDefault) << "the rest stays reset";
}

TEST_F(HudLayout, TheEditorsWindowMovesOffAButtonDroppedUnderIt) {
    auto overlap = [](const UiScreenRect& a, const UiScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    LevelRun run(save);
    run.enter_level();
    run.pause_and_open_layout_editor();
    // Where the window stands before anything is dropped on it. It serves as the target of the
    // drag and is not used afterwards, since the window is expected to move.
    const UiScreenRect window = run.rect_of("LayoutBar");
    for (const char* name : kButtons) {
        if (UiModel::visible(run.object(name))) {
            EXPECT_FALSE(overlap(window, run.rect_of(name)))
                << name << " under the window at the start";
        }
    }
    const UiScreenRect pedal = run.rect_of("ThrottlePedal");
    // The distance from the pedal's centre to the window's centre. With centres at (1700, 900) and
    // (960, 200) it is (-740, -700), which drops the pedal squarely under the window.
    run.drag("ThrottlePedal", Vec2(window.x + window.w / 2 - (pedal.x + pedal.w / 2),
                                   window.y + window.h / 2 - (pedal.y + pedal.h / 2)));
    // One more frame gives the window time to move. Both rectangles are then measured anew.
    run.frames(1);
    EXPECT_FALSE(overlap(run.rect_of("LayoutBar"), run.rect_of("ThrottlePedal")));
    EXPECT_TRUE(run.on_screen("LayoutBar"));
}

TEST_F(HudLayout, TheSizeSliderWithNothingSelectedChangesNothing) {
    LevelRun run(save);
    run.enter_level();
    run.pause_and_open_layout_editor();
    // 1.8 is within the slider's range, so the sizes stay put because no button is selected and
    // not because the value was cut off.
    ASSERT_TRUE(run.engine().system<UiModel>().slide(run.object("LayoutSizeSlider"), 1.8f));
    for (int id = 0; id < 18; ++id)
        EXPECT_FLOAT_EQ(run.button(id).SizeUI, id == 4 ? 1.5f : 1.0f) << id;
    // Nothing has been listed as changed either, so BACK would have nothing to put back.
    EXPECT_TRUE(run.editor().TargetButton.empty());
}

// A layout made at one window size, read by new runs of the app at others: the same numbers in
// the store, every button wholly on the screen.
TEST_F(HudLayout, ALayoutOutlivesTheAppAndStaysOnScreenAtEveryAspect) {
    // Kept outside the block because the run that makes the layout must be gone before the others
    // read it from the file.
    Vec2 saved;
    {
        LevelRun run(save, {1920, 1080});
        run.enter_level();
        run.pause_and_open_layout_editor();
        run.drag("ThrottlePedal", Vec2(-900.0f, -400.0f));
        run.drag("PauseButton", Vec2(-1500.0f, 0.0f));
        ASSERT_TRUE(run.tap("LayoutSaveButton"));
        saved = position(run, "ThrottlePedal");
    }
    for (Resolution screen : {Resolution{1920, 1080}, Resolution{2340, 1080}, Resolution{800, 360},
                              Resolution{1024, 768}, Resolution{1280, 1024}}) {
        LevelRun run(save, screen);
        run.enter_level();
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_EQ(on_disk(save, "PosUIX3"), saved.x) << at << ": nothing rewrites the layout";
        // True for exact 16:9 (1920 x 9 = 1080 x 16 = 17280) and for screens wider than 2:1 (2340
        // > 2160, 800 > 720). There the saved position must hold exactly. 1024x768 and 1280x1024
        // are narrower, so a button may be pulled inwards and only has to be on the screen.
        if (screen.width * 9 == screen.height * 16 || screen.width > screen.height * 2) {
            EXPECT_EQ(position(run, "ThrottlePedal"), saved) << at;
        }
        for (const char* name : kButtons) {
            // Which buttons show depends on the control scheme, and hidden ones are skipped.
            if (!UiModel::visible(run.object(name))) continue;
            EXPECT_TRUE(run.on_screen(name)) << name << " at " << at;
        }
        // Hidden controls are on the screen too once they show.
        run.object("GEARS_BUTTONS").set_active(true);
        for (const char* name : {"GearUpButton", "GearDownButton", "GearAutoButton"})
            EXPECT_TRUE(run.on_screen(name)) << name << " at " << at;
    }
}

TEST_F(HudLayout, ADamagedLayoutIsPulledOnScreenAndItsSizesClamped) {
    LevelRun run(save);
    PreferenceStore& prefs = run.engine().prefs();
    // The damage goes in before the level loads: positions far outside any screen, one that is not
    // a number, and sizes beyond both ends of the slider. The uipos flags make the level treat
    // them as a stored layout.
    prefs.set_int("uipos3", 1);
    prefs.set_float("PosUIX3", 99999.0f);
    prefs.set_float("PosUIY3", -99999.0f);
    prefs.set_float("SizeUI3", 50.0f);
    prefs.set_int("uipos2", 1);
    prefs.set_float("PosUIX2", std::numeric_limits<float>::quiet_NaN());
    prefs.set_float("SizeUI2", 0.01f);
    prefs.set_int("uipos10", 1);
    prefs.set_float("PosUIX10", -4000.0f);
    prefs.set_float("PosUIY10", 3000.0f);
    run.enter_level();
    EXPECT_TRUE(run.on_screen("ThrottlePedal"));
    // 50 comes down to 2 and 0.01 goes up to 0.5, so a damaged size can neither fill the screen
    // nor shrink a button out of reach.
    EXPECT_FLOAT_EQ(run.button(kThrottle).SizeUI, 2.0f) << "the slider's largest size";
    EXPECT_FLOAT_EQ(run.button(kBrake).SizeUI, 0.5f) << "the slider's smallest size";
    EXPECT_EQ(run.button(kBrake).xx, run.button(kBrake).xxDefault) << "not a number: the default";
    EXPECT_TRUE(run.on_screen("BrakePedal"));
    EXPECT_TRUE(run.on_screen("PauseButton"));
    // Still in reach: the editor can pick it up and the player can pause with it.
    EXPECT_TRUE(run.tap("PauseButton"));
}

TEST_F(HudLayout, AWindowThatChangesSizeKeepsEveryButtonOnIt) {
    LevelRun run(save, {2340, 1080});
    run.enter_level();
    run.pause_and_open_layout_editor();
    run.drag("ThrottlePedal", Vec2(-1500.0f, -500.0f));
    ASSERT_TRUE(run.tap("LayoutSaveButton"));
    ASSERT_TRUE(run.tap("LayoutBackButton"));
    // The size changes under a running level with no reload, from wider than 2:1 to 5:4. The frame
    // that follows is when the layout has to adapt.
    run.engine().system<UiModel>().set_screen_size(900, 720);
    run.frames(1);
    for (const char* name : kButtons) {
        if (UiModel::visible(run.object(name))) {
            EXPECT_TRUE(run.on_screen(name)) << name;
        }
    }
    // Asks only that the saved position is still in the file, not that it has a certain value.
    EXPECT_NE(on_disk(save, "PosUIX3"), std::nullopt);
}

}  // namespace
}  // namespace zv
