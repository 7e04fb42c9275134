// The cab itself: the steering wheel follows the steering, the dials follow the truck, the
// dashboard's camera button steps the camera, and the die zone freezes whichever camera it is.

#include <gtest/gtest.h>

#include <cmath>

#include "camera_rig_fixture.h"
#include "cameras/cab_gauges.h"
#include "cameras/mode_camera.h"
#include "delivery/triger_die.h"
#include "engine/camera.h"
#include "engine/input_model.h"
#include "engine/ui_model.h"
#include "platform/camera_rig.h"
#include "state/key_catalogue.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

// Degrees an object is turned about its own z axis away from `rest`.
float roll_from(const Quat& rest, const Quat& now) {
    Quat turn = glm::inverse(rest) * now;
    return glm::degrees(2.0f * std::atan2(turn.z, turn.w));
}

class Cab : public CameraRigTest {};

TEST_F(Cab, TheSteeringWheelTurnsWithTheSteeringBothWays) {
    load_rig(kChase);
    Object* wheel = truck().find_descendant("Rul");
    ASSERT_NE(wheel, nullptr);
    const Quat rest = wheel->local_rotation();
    for (float steer : {1.0f, -1.0f, 0.0f}) {
        drive(0.0f, steer, 1.0f);
        run_seconds(2.0f);
        const float turned = car().steering_wheel_degrees();
        if (steer != 0.0f) {
            EXPECT_GT(std::abs(turned), 90.0f) << "a full lock is more than a quarter turn";
        }
        EXPECT_EQ(turned > 0.0f, steer > 0.0f);
        // Clockwise seen from the seat for a right turn: a negative turn about the wheel's own z.
        const float roll = roll_from(rest, wheel->local_rotation());
        EXPECT_NEAR(std::remainder(roll + turned, 360.0f), 0.0f, 0.5f) << "steer " << steer;
    }
}

TEST_F(Cab, TheDialsFollowTheSpeedAndTheRevs) {
    load_rig(kChase);
    auto* gauges = truck().get_component_in_children<CabGauges>();
    ASSERT_NE(gauges, nullptr);
    Object* speed = gauges->speed_needle.get();
    Object* revs = gauges->rpm_needle.get();
    ASSERT_TRUE(speed && revs);
    // Both needles rest at the dial's zero, down on the left; the engine's idle already turns one.
    const Quat speed_rest = euler_degrees(Vec3(0.0f, 0.0f, 120.0f)), revs_rest = speed_rest;
    EXPECT_NEAR(roll_from(speed_rest, speed->local_rotation()), 0.0f, 0.5f) << "standing";
    drive(1.0f, 0.0f, 0.0f);
    run_until([&] { return car().speed > 30.0f; }, 20.0f);
    engine->frame();
    EXPECT_NEAR(roll_from(speed_rest, speed->local_rotation()),
                -gauges->sweep * car().speed_kmh() / gauges->full_speed_kmh, 2.0f);
    EXPECT_NEAR(roll_from(revs_rest, revs->local_rotation()),
                -gauges->sweep * std::min(car().rpm / gauges->full_rpm, 1.0f), 2.0f);
    EXPECT_LT(roll_from(revs_rest, revs->local_rotation()), -30.0f) << "the engine is turning";
}

class DashboardButton : public CameraRigTest {
  protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        const Resolution& r = engine->display().resolution;
        engine->system<UiModel>().set_screen_size(r.width, r.height);
    }
    // A tap at `where`: the finger goes down and comes up again.
    void tap(const Vec2& where) {
        for (auto phase : {PointerEvent::Phase::Down, PointerEvent::Phase::Up}) {
            input().queue_pointer({1, phase, where});
            engine->frame();
        }
    }
    Vec2 on_screen(const std::string& name) {
        Vec2 at(0.0f);
        const Resolution& r = engine->display().resolution;
        EXPECT_TRUE(lens().get_component<Camera>()->world_to_screen(
            engine->scene().find(name)->position(), Vec2(r.width, r.height), at));
        return at;
    }
};

TEST_F(DashboardButton, ATapOnItClicksAndStepsTheCameraAndATapElsewhereDoesNothing) {
    key::CAMERA_MODE1.write(engine->prefs(), 1);
    load_rig(kCab);
    ASSERT_TRUE(in_cab());
    tap(Vec2(960.0f, 60.0f));   // the cab's roof
    tap(Vec2(960.0f, 300.0f));  // the sky through the windscreen
    EXPECT_EQ(flags::MODE_CAMERA.CAMERA_MODE1, 0);
    EXPECT_TRUE(in_cab());
    tap(on_screen("Knopka_camera"));
    EXPECT_EQ(flags::MODE_CAMERA.CAMERA_MODE1, 1);
    EXPECT_EQ(view(), 2) << "out of the cab";
}

TEST_F(DashboardButton, TheTapCounterGoesRoundAtTwelve) {
    key::CAMERA_MODE1.write(engine->prefs(), 1);
    load_rig(kCab);
    flags::MODE_CAMERA.CAMERA_MODE1 = 11;
    tap(on_screen("Knopka_camera"));
    EXPECT_EQ(flags::MODE_CAMERA.CAMERA_MODE1, 0);
}

TEST_F(Cab, TheDieZoneFreezesTheChaseCamera) {
    const json zone =
        json::array({{{"name", "DieZone"}, {"components", {{{"type", "Triger_die"}}}}}});
    load_rig(kChase, zone);
    engine->scene().find("DieZone")->get_component<Triger_die>()->on_trigger_enter(
        *truck().find_descendant("Koleso1"));
    EXPECT_EQ(flags::GAME_PAUSE_zv.game_over, 1);
    EXPECT_FALSE(rig().enabled());
    const Vec3 before = camera().position();
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(2.0f);
    EXPECT_GT(truck().position().z, 2.0f);
    EXPECT_EQ(camera().position(), before) << "the player watches the truck go";
}

}  // namespace
}  // namespace zv
