// The player's own controls in a real level and in the menu: a key bound on the keys page drives
// the truck, now and after a new start of the app; a key in use is refused with a line saying
// why; the steering aids set on their page reach the truck; and the first start on a touch screen
// asks how to steer.

#include "engine/input_model.h"
#include "engine/json_file_preference_store.h"
#include "engine/log.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "level_run.h"
#include "platform/car_controller.h"
#include "platform/vehicle_package.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

// Reads a key back through a second store opened on the save file, so it sees what has been
// written out, not what the running app holds in memory. A missing key gives nullopt, which keeps
// "never stored" apart from a stored 0.
std::optional<float> on_disk(const SaveDir& save, const std::string& key) {
    Log log;
    JsonFilePreferenceStore store(save.file(), log);
    if (!store.has_key(key)) return std::nullopt;
    // An entry may be held as an integer or as a float. Integers are widened here so that the
    // tests can compare both kinds against float values. The has_key check above is what makes it
    // valid to dereference the result of find.
    if (auto* i = std::get_if<std::int32_t>(&store.entries().find(key)->second))
        return static_cast<float>(*i);
    return store.get_float(key, 0.0f);
}

class Controls : public ::testing::Test {
  protected:
    // The taps follow the menu path and must keep this order, since each button belongs to the
    // page the one before it opened. A failed ASSERT leaves this helper only; the calling test
    // goes on.
    static void open_keys_page(LevelRun& run) {
        for (const char* b :
             {"PauseButton", "OptionsButton", "OptionsControlButton", "ControlKeysButton"})
            ASSERT_TRUE(run.tap(b)) << b;
        run.frames(1);
    }
    // Unwinds the path of open_keys_page one page at a time, with ResumeButton last to set the
    // level going again.
    static void back_to_driving(LevelRun& run) {
        for (const char* b :
             {"KeysBackButton", "ControlBackButton", "OptionsBackButton", "ResumeButton"})
            ASSERT_TRUE(run.tap(b)) << b;
        run.frames(1);
    }
    // Tapping the slot makes the page wait for a key, and the next key tapped becomes its binding.
    // The frames afterwards let the queued tap be handled before a test looks at the label or the
    // file. Backspace goes through here as well, to empty a slot.
    static void bind(LevelRun& run, const std::string& slot_button, const char* key) {
        ASSERT_TRUE(run.tap(slot_button)) << slot_button;
        run.engine().system<InputModel>().queue_tap(key);
        run.frames(3);
    }
    // The speed is read while the key is still down, so it is the speed under drive and not while
    // coasting. The frame after the release lets the key-up be taken in before the next step.
    static float hold(LevelRun& run, const char* key, double seconds) {
        auto& input = run.engine().system<InputModel>();
        input.queue_key(key, true);
        run.seconds(seconds);
        const float speed = truck(run).speed_kmh();
        input.queue_key(key, false);
        run.frames(1);
        return speed;
    }
    static TruckController& truck(LevelRun& run) {
        return *run.object("Kamaz").get_component<TruckController>();
    }
    static std::string message(LevelRun& run) {
        return run.object("KeysMessage").get_component<UiLabel>()->text;
    }
    SaveDir save;
};

TEST_F(Controls, AKeyBoundOnTheKeysPageDrivesTheTruckNowAndAfterANewStart) {
    {
        // The inner block ends this run before the second one is built on the same SaveDir, so the
        // second can know the binding only from the file.
        LevelRun run(save);
        run.enter_level();
        run.seconds(1.0);  // settled on its springs
        open_keys_page(run);
        bind(run, "KeyRow0Key1", "J");
        EXPECT_EQ(run.object("KeyRow0Key1").get_component_in_children<UiLabel>()->text, "J");
        EXPECT_EQ(message(run), "ACCELERATE: J");
        EXPECT_EQ(on_disk(save, "KeyMain0"), 13.0f) << "saved at once";
        back_to_driving(run);
        // The replaced key is tried first, while the truck still stands. After the run with J it
        // could still be rolling, and the limit of 1 km/h would measure leftover speed.
        EXPECT_LT(hold(run, "Up", 2.0), 1.0f) << "the key it replaced no longer accelerates";
        EXPECT_GT(hold(run, "J", 3.0), 5.0f);
    }
    LevelRun run(save);
    run.enter_level();
    run.seconds(1.0);
    EXPECT_GT(hold(run, "J", 3.0), 5.0f) << "the binding outlives the app";
}

TEST_F(Controls, AKeyAlreadyInUseIsRefusedAndTheLineSaysWhoHasIt) {
    LevelRun run(save);
    run.enter_level();
    open_keys_page(run);
    ASSERT_TRUE(run.tap("KeysNextButton"));
    // W already serves ACCELERATE in another slot, so this slot has to keep its L and the message
    // names the action that holds the key.
    bind(run, "KeyRow9Key1", "W");
    EXPECT_EQ(message(run), "W IS ALREADY USED BY ACCELERATE");
    EXPECT_EQ(run.object("KeyRow9Key1").get_component_in_children<UiLabel>()->text, "L");
    // A refused key writes nothing. The slot was never changed, so its key is absent from the file
    // altogether, not stored with the default.
    EXPECT_EQ(on_disk(save, "KeyMain9"), std::nullopt);
    // Escape while waiting cancels, and the page stays.
    ASSERT_TRUE(run.tap("KeyRow9Key1"));
    run.engine().system<InputModel>().queue_tap("Escape");
    run.frames(3);
    EXPECT_TRUE(UiModel::visible(run.object("KeysPanel")));
    EXPECT_EQ(run.object("KeyRow9Key1").get_component_in_children<UiLabel>()->text, "L");
    // Backspace empties the slot; RESET brings every default back.
    bind(run, "KeyRow9Key1", "Backspace");
    // An emptied slot is stored as 0 and its key stays in the file. RESET then writes the default
    // value there; it does not erase the key.
    EXPECT_EQ(on_disk(save, "KeyMain9"), 0.0f);
    ASSERT_TRUE(run.tap("KeysResetButton"));
    EXPECT_EQ(on_disk(save, "KeyMain9"), 15.0f);
    EXPECT_EQ(run.object("KeyRow9Key1").get_component_in_children<UiLabel>()->text, "L");
}

TEST_F(Controls, TheSteeringAidsSetOnTheirPageReachTheTruck) {
    LevelRun run(save);
    run.enter_level();
    run.seconds(1.0);
    open_keys_page(run);
    ASSERT_TRUE(run.tap("KeysNextButton"));
    ASSERT_TRUE(run.tap("KeysNextButton"));
    auto& ui = run.engine().system<UiModel>();
    ASSERT_TRUE(ui.slide(run.object("StickDeadZoneSlider"), 0.3f));
    ASSERT_TRUE(ui.slide(run.object("SensitivitySlider"), 2.0f));
    EXPECT_EQ(on_disk(save, "StickDeadZone"), 0.3f);
    EXPECT_EQ(on_disk(save, "SteerSensitivity"), 2.0f);
    EXPECT_EQ(run.object("StickDeadZoneValue").get_component<UiLabel>()->text, "30 %");
    auto& package = run.engine().system<VehiclePackage>();
    // The slider's value has reached the package while the page is still open, before the return
    // to driving.
    EXPECT_FLOAT_EQ(package.stick_dead_zone(), 0.3f);
    back_to_driving(run);

    auto& input = run.engine().system<InputModel>();
    input.gamepad_connected = true;
    // 0.25 lies under the dead zone of 0.3, so the wheels should stay within half a degree of
    // straight, however long the stick is held.
    input.set_axis("leftx", 0.25f);
    run.seconds(1.0);
    EXPECT_NEAR(truck(run).steer_angle, 0.0f, 0.5f) << "inside the dead zone";
    // Past it, twice as much steering as the stick's travel alone would give.
    input.set_axis("leftx", 0.475f);  // (0.475 - 0.3) / 0.7 = 0.25 of the travel past the zone
    run.seconds(1.5);
    const float doubled = truck(run).steer_angle;
    // The sensitivity is changed during a pause with the stick held where it was, so the two
    // angles differ by that one setting: 0.25 of the travel times 2 against 0.25 times 1.
    ASSERT_TRUE(run.tap("PauseButton"));
    package.set_steer_sensitivity(1.0f);
    ASSERT_TRUE(run.tap("ResumeButton"));
    run.seconds(1.5);
    const float single = truck(run).steer_angle;
    // Without a clear angle at sensitivity 1 the ratio below would mean nothing, as two angles
    // near zero can give any quotient.
    EXPECT_GT(single, 0.5f);
    EXPECT_NEAR(doubled / single, 2.0f, 0.2f);
    input.set_axis("leftx", 0.0f);
}

TEST_F(Controls, AFirstStartOnATouchScreenAsksHowToSteerOnce) {
    {
        LevelRun run(save);
        // Set before the menu loads, because load already runs the menu's first frames and the
        // question is expected to be up when it returns.
        run.engine().system<InputModel>().has_touch_screen = true;
        run.load("Menu");
        ASSERT_TRUE(UiModel::visible(run.object("FirstControlChoicePanel")));
        EXPECT_EQ(run.object("FirstChoiceTitle").get_component<UiLabel>()->text,
                  "HOW DO YOU WANT TO STEER?");
        ASSERT_TRUE(run.tap("FirstChoice2"));
        EXPECT_FALSE(UiModel::visible(run.object("FirstControlChoicePanel")));
        EXPECT_EQ(on_disk(save, "Controls"), 2.0f) << "tilt, as a level reads 2";
        EXPECT_EQ(on_disk(save, "ControlChoiceShown"), 1.0f);
        run.enter_level();
        EXPECT_EQ(run.engine().system<VehiclePackage>().mobile_scheme(), VehiclePackage::kTilt);
    }
    LevelRun again(save);
    again.engine().system<InputModel>().has_touch_screen = true;
    again.load("Menu");
    EXPECT_FALSE(UiModel::visible(again.object("FirstControlChoicePanel"))) << "asked once";
}

// The first run has no touch screen. The second has one, but also a stored sum of coins, put in
// before the menu loads so that it is there when the menu decides.
TEST_F(Controls, NoTouchScreenOrCoinsAlreadyWonMeansNoQuestion) {
    {
        LevelRun run(save);
        run.load("Menu");
        EXPECT_FALSE(UiModel::visible(run.object("FirstControlChoicePanel"))) << "keys and pad";
    }
    LevelRun run(save);
    run.engine().system<InputModel>().has_touch_screen = true;
    run.engine().prefs().set_int("Money_all", 300);
    run.load("Menu");
    EXPECT_FALSE(UiModel::visible(run.object("FirstControlChoicePanel"))) << "no new player";
}

}  // namespace
}  // namespace zv
