// The vehicle package's on-screen driving controls, touched as a player touches them, and its own
// control-scheme choice.

#include "vehicle/mobile_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"
#include "truck_fixture.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

// Each test starts with the truck settled on flat ground, so a speed or steering angle seen later
// comes from the test's own input. The public helpers serve the steer_right functions of
// SchemeCase, which work on the fixture from outside the class.
class MobileControlsTest : public TruckTest {
  protected:
    void SetUp() override {
        TruckTest::SetUp();
        load_scene(flat_ground());
        settle();
    }

    VehiclePackage& package() const { return engine->system<VehiclePackage>(); }
    MobileControls& controls() const { return *car().controls(); }

  public:
    using TruckTest::input;

    // The search has to reach inactive objects too, because the tests look up controls they expect
    // to be hidden and then ask active().
    Object& element(const std::string& name) const {
        Object* o = engine->scene().find(name, true);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Works from the rectangle as it stands at this moment, for the current screen size: left edge
    // 100 and width 240 give x = 220. A test that changes the scheme therefore runs a frame before
    // asking.
    Vec2 centre(const std::string& name) const {
        const UiScreenRect r =
            UiRect::screen_rect_of(element(name), engine->system<UiModel>().screen_size());
        return Vec2(r.x + 0.5f * r.w, r.y + 0.5f * r.h);
    }
    // Runs one frame per event, so a Down and the Moves after it reach the controls as separate
    // steps, in order. A finger stays down until an Up is sent for it.
    void touch(int finger, PointerEvent::Phase phase, const Vec2& at) {
        input().queue_pointer(PointerEvent{finger, phase, at});
        engine->frame();
    }
};

// In each scheme the player steers right with that scheme's control while a second finger holds
// the accelerator pedal.
struct SchemeCase {
    std::string name;
    int scheme;
    std::function<void(MobileControlsTest&)> steer_right;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class EachScheme : public MobileControlsTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(EachScheme, SteersAndDrivesFromTheScreen) {
    const SchemeCase& c = GetParam();
    drive(0.0f, 0.0f, 0.0f);
    // Clears the scripted drive, so that what moves the truck below is the touched pedal and the
    // scheme's own control.
    input().scripted_drive.reset();
    package().set_mobile_scheme(c.scheme);
    engine->frame();  // the controls show what the scheme uses
    // No Up follows, so the pedal stays held through the steering gesture and the two seconds of
    // driving.
    touch(1, PointerEvent::Phase::Down, centre("ThrottlePedal"));
    c.steer_right(*this);
    run_seconds(2.0f);
    EXPECT_GT(car().speed, 5.0f) << "the accelerator pedal did not drive";
    EXPECT_GT(car().steer_angle, 3.0f) << "did not steer right";
}

INSTANTIATE_TEST_SUITE_P(
    Truck, EachScheme,
    ::testing::Values(
        SchemeCase{"TouchButtons", VehiclePackage::kTouchButtons,
                   [](MobileControlsTest& test) {
                       test.touch(2, PointerEvent::Phase::Down, test.centre("SteerRight"));
                   }},
        SchemeCase{"Tilt", VehiclePackage::kTilt,
                   [](MobileControlsTest& test) {
                       test.input().has_accelerometer = true;
                       // Tilt needs no finger and no frame of its own: the reading stays set and
                       // the frames of run_seconds pick it up. The vector is about 1 g long.
                       test.input().acceleration = Vec3(0.3f, -0.95f, 0.0f);  // turned clockwise
                   }},
        SchemeCase{"SteeringWheel", VehiclePackage::kSteeringWheel,
                   [](MobileControlsTest& test) {
                       // A quarter turn clockwise, from the top of the wheel round to
                       // its right.
                       const Vec2 c = test.centre("SteeringWheel");
                       // Screen y grows downwards, so a negative offset is above the centre. The
                       // three points lie at about the same radius (85 times the square root of 2
                       // is 120.2), 45 degrees apart.
                       test.touch(2, PointerEvent::Phase::Down, c + Vec2(0.0f, -120.0f));
                       test.touch(2, PointerEvent::Phase::Move, c + Vec2(85.0f, -85.0f));
                       test.touch(2, PointerEvent::Phase::Move, c + Vec2(120.0f, 0.0f));
                   }},
        SchemeCase{"Joystick", VehiclePackage::kJoystick,
                   [](MobileControlsTest& test) {
                       const Vec2 c = test.centre("Joystick");
                       test.touch(2, PointerEvent::Phase::Down, c);
                       test.touch(2, PointerEvent::Phase::Move, c + Vec2(90.0f, 0.0f));
                   }}),
    [](const auto& p) { return p.param.name; });

TEST_F(MobileControlsTest, ShowOnlyTheSteeringControlOfTheScheme) {
    struct Row {
        int scheme;
        bool arrows, tilt, wheel, joystick;
    };
    for (const Row& r : {Row{VehiclePackage::kTouchButtons, true, false, false, false},
                         Row{VehiclePackage::kTilt, false, true, false, false},
                         Row{VehiclePackage::kSteeringWheel, false, false, true, false},
                         Row{VehiclePackage::kJoystick, false, false, false, true}}) {
        package().set_mobile_scheme(r.scheme);
        // All rows run in one scene, so each switch must also hide the control that the row before
        // had shown.
        engine->frame();
        EXPECT_EQ(element("Arrows").active(), r.arrows) << r.scheme;
        EXPECT_EQ(element("TiltHint").active(), r.tilt) << r.scheme;
        EXPECT_EQ(element("SteeringWheel").active(), r.wheel) << r.scheme;
        EXPECT_EQ(element("Joystick").active(), r.joystick) << r.scheme;
        EXPECT_TRUE(element("ThrottlePedal").active() && element("BrakePedal").active())
            << r.scheme;
    }
}

TEST_F(MobileControlsTest, TiltFollowsThePlayersDeadZoneAndSensitivity) {
    package().set_mobile_scheme(VehiclePackage::kTilt);
    input().has_accelerometer = true;
    struct Case {
        // The expected steer is the tilt beyond the dead zone over the range left up to full lock,
        // times the sensitivity, capped at 1 and carrying the tilt's sign. A dead zone of 0.10 and
        // a tilt of 0.275 give 0.175 / 0.35 = 0.5, and sensitivity 2 makes that 1.0.
        float dead_zone, sensitivity, sideways, steer;
    };
    // Full lock is 0.45 g of sideways tilt (the controls' tuning).
    const Case cases[] = {
        {0.05f, 1.0f, 0.04f, 0.0f},  {0.10f, 1.0f, 0.08f, 0.0f},     {0.10f, 1.0f, 0.275f, 0.5f},
        {0.10f, 2.0f, 0.275f, 1.0f}, {0.10f, 0.5f, -0.275f, -0.25f}, {0.00f, 1.0f, 0.9f, 1.0f},
    };
    for (const Case& c : cases) {
        package().set_tilt_dead_zone(c.dead_zone);
        package().set_steer_sensitivity(c.sensitivity);
        input().acceleration = Vec3(c.sideways, -0.95f, 0.0f);
        // Asks for the command directly, with no frame in between, so new settings and a new
        // reading must count at once.
        EXPECT_NEAR(controls().command(input()).steer, c.steer, 1e-4f)
            << "dead zone " << c.dead_zone << ", sensitivity " << c.sensitivity << ", tilt "
            << c.sideways;
    }
}

TEST_F(MobileControlsTest, TheWheelSpringsBackWhenLetGo) {
    package().set_mobile_scheme(VehiclePackage::kSteeringWheel);
    engine->frame();
    const Vec2 c = centre("SteeringWheel");
    touch(1, PointerEvent::Phase::Down, c + Vec2(0.0f, -120.0f));
    // From twelve o'clock to three o'clock in a single move, which must read as +90 degrees:
    // clockwise is positive.
    touch(1, PointerEvent::Phase::Move, c + Vec2(120.0f, 0.0f));
    EXPECT_NEAR(controls().wheel_angle, 90.0f, 1.0f);
    touch(1, PointerEvent::Phase::Up, c + Vec2(120.0f, 0.0f));
    run_seconds(0.5f);
    EXPECT_NEAR(controls().wheel_angle, 0.0f, 0.01f);
}

TEST_F(MobileControlsTest, GearButtonsFollowTheSettingAndShiftByHand) {
    flags::Menu_zv.GEARS_ONOFF = 0;
    engine->frame();
    EXPECT_FALSE(element("GearButtons").active());
    flags::Menu_zv.GEARS_ONOFF = 1;
    engine->frame();
    ASSERT_TRUE(element("GearButtons").active());

    auto& ui = engine->system<UiModel>();
    ASSERT_TRUE(ui.click(element("TruckGearDown")));
    EXPECT_TRUE(car().manual);
    EXPECT_EQ(car().gear, 0) << "first, down, is neutral";
    // From neutral, two shifts up pass first and end in second: 0, 1, 2. No frame runs between the
    // clicks, so each click must change the gear itself.
    ASSERT_TRUE(ui.click(element("TruckGearUp")));
    ASSERT_TRUE(ui.click(element("TruckGearUp")));
    EXPECT_EQ(car().gear, 2);
    ASSERT_TRUE(ui.click(element("TruckGearAuto")));
    EXPECT_FALSE(car().manual);
}

TEST_F(MobileControlsTest, TheDrivingScreenShowsSpeedAndGearInThePlayersLanguage) {
    auto label = [&](const std::string& name) {
        return element(name).get_component<UiLabel>()->text;
    };
    engine->frame();
    EXPECT_EQ(label("SpeedLabel"), "0 km/h");
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(4.0f);
    const int kmh = static_cast<int>(std::lround(car().speed));
    // Makes sure the truck is really moving; otherwise a label stuck at 0 km/h could pass the next
    // check.
    ASSERT_GT(kmh, 5);
    EXPECT_EQ(label("SpeedLabel"), std::to_string(kmh) + " km/h");
    EXPECT_EQ(label("GearLabel").substr(0, 1), "D");
    // Switches the language in the middle of the drive: the label has to follow on the next frame,
    // without reloading the scene. The speed is read again below because that frame moves the
    // truck on.
    key::Perevods.write(engine->prefs(), kRussian);
    engine->frame();
    EXPECT_EQ(label("SpeedLabel"),
              std::to_string(static_cast<int>(std::lround(car().speed))) + " км/ч");
}

TEST_F(MobileControlsTest, LightButtonStepsTheHeadlights) {
    auto& ui = engine->system<UiModel>();
    // The third click has to wrap from 2 back to 0.
    for (int expected : {1, 2, 0}) {
        ASSERT_TRUE(ui.click(element("TruckLightButton")));
        engine->frame();
        EXPECT_EQ(car().light_mode, expected);
    }
}

// The package's own scheme choice: 1 and 2 mean the wheel and tilt, as on a level's control page;
// 3 takes the joystick for the moment without touching the saved choice.
struct SelectionCase {
    std::string name;
    int index;
    int scheme;   // the package's scheme afterwards
    bool writes;  // "Controls" and Select_Controls set to the index
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SchemeSelection : public MobileControlsTest,
                        public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SchemeSelection, SetsTheSchemeAndWritesTheChoiceUnsaved) {
    const SelectionCase& c = GetParam();
    // A value that is none of the indices tried below, so a write of any of them would show.
    constexpr int kUntouched = 9;
    package().set_mobile_scheme(VehiclePackage::kTilt);
    flags::Menu_zv.Select_Controls = kUntouched;
    const int saves = engine->prefs().save_count();

    // The scheme starts at tilt, so the cases with index 4 and -1 expect it to be left as it was.
    // Index 3 changes the scheme to the joystick yet leaves the flag at 9 and the Controls key
    // absent.
    controls().SelectControlScheme(c.index);

    EXPECT_EQ(package().mobile_scheme(), c.scheme);
    EXPECT_EQ(flags::Menu_zv.Select_Controls, c.writes ? c.index : kUntouched);
    EXPECT_EQ(engine->prefs().has_key("Controls"), c.writes);
    if (c.writes) {
        EXPECT_EQ(engine->prefs().get_int("Controls", -1), c.index);
    }
    EXPECT_EQ(engine->prefs().save_count(), saves) << "the choice is written, not saved";
}

INSTANTIATE_TEST_SUITE_P(
    Truck, SchemeSelection,
    ::testing::Values(SelectionCase{"TouchButtons", 0, VehiclePackage::kTouchButtons, true},
                      SelectionCase{"SteeringWheel", 1, VehiclePackage::kSteeringWheel, true},
                      SelectionCase{"Tilt", 2, VehiclePackage::kTilt, true},
                      SelectionCase{"Joystick", 3, VehiclePackage::kJoystick, false},
                      SelectionCase{"Four", 4, VehiclePackage::kTilt, false},
                      SelectionCase{"Negative", -1, VehiclePackage::kTilt, false}),
    [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace zv
