// The game's two twelve-view cameras on the real truck: the views in order with their sides, the
// cab view with its live mirrors, the stored view carried into the next scene, the follow rule's
// damping, the cab camera's ambience and the HUD camera button.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera_rig_fixture.h"
#include "cameras/smooth_camera_c.h"
#include "cameras/smooth_camera_c1_pelk.h"
#include "cameras/smooth_camera_rig.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/preference_store.h"
#include "platform/truck_camera.h"
#include "state/key_catalogue.h"
#include "vehicle/mobile_controls.h"

namespace zv {
namespace {

using nlohmann::json;

// Where the camera stands around the truck, as the view tables name it.
enum class Side {
    // The order matters: name() uses the enumerator's number as an index into its list of texts,
    // so a side added or moved here needs the same change there.
    Behind,
    Cab,
    RearLeft,
    Left,
    FrontLeft,
    Front,
    FrontRight,
    Right,
    RearRight,
    Above
};

const char* name(Side s) {
    static const char* kNames[] = {"behind",     "in the cab", "rear left",   "left",
                                   "front left", "in front",   "front right", "right",
                                   "rear right", "high above"};
    return kNames[static_cast<int>(s)];
}

// Both tables put their views on the same sides.
constexpr Side kSides[SmoothCameraRig::kViews] = {
    Side::Behind, Side::Cab,        Side::Behind, Side::RearLeft,  Side::Left,   Side::FrontLeft,
    Side::Front,  Side::FrontRight, Side::Right,  Side::RearRight, Side::Behind, Side::Above};

// The camera's bearing from the truck in degrees: 0 ahead, 90 right, -90 left, 180 behind.
float bearing(const Vec3& in_truck_frame) {
    // x goes first and z second, so the angle is 0 along +z and grows towards +x: (3, 0, -3) gives
    // 135. Straight behind lies at the jump between 180 and -180, which is why the checks for
    // behind take the absolute value.
    return glm::degrees(std::atan2(in_truck_frame.x, in_truck_frame.z));
}

::testing::AssertionResult stands(Side side, const Vec3& p) {
    // Both angles are measured from the truck's origin, not from the camera's pivot. A camera at
    // (0, 5, -11) has a bearing of 180 and an elevation of about 24 degrees, which counts as
    // behind.
    const float b = bearing(p);
    const float elevation = glm::degrees(std::atan2(p.y, glm::length(Vec2(p.x, p.z))));
    bool ok = false;
    switch (side) {
        case Side::Behind:
            ok = std::abs(b) > 150.0f && elevation < 35.0f;
            break;
        case Side::Cab:
            // The cab is tested as a box in metres, left of the centre line (x below 0) and ahead
            // of the origin, because a bearing alone would also accept a point far out in front of
            // the truck.
            ok = p.x > -1.0f && p.x < 0.0f && p.y > 1.2f && p.y < 2.1f && p.z > 1.4f && p.z < 3.4f;
            break;
        case Side::RearLeft:
            ok = b > -170.0f && b < -120.0f;
            break;
        case Side::Left:
            ok = b > -120.0f && b < -70.0f;
            break;
        case Side::FrontLeft:
            // Neighbouring ranges overlap a little: a bearing of -72 passes as left and as front
            // left. The function confirms one expected side and cannot be used to find out which
            // side a point is on.
            ok = b > -75.0f && b < -20.0f;
            break;
        case Side::Front:
            ok = std::abs(b) < 20.0f;
            break;
        case Side::FrontRight:
            ok = b > 20.0f && b < 75.0f;
            break;
        case Side::Right:
            ok = b > 70.0f && b < 120.0f;
            break;
        case Side::RearRight:
            ok = b > 120.0f && b < 170.0f;
            break;
        case Side::Above:
            // Shares its bearings with Behind, so only the elevation separates the two: under 35
            // degrees is behind, over 35 is above.
            ok = std::abs(b) > 150.0f && elevation > 35.0f;
            break;
    }
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "not " << name(side) << ": at (" << p.x << ", " << p.y << ", " << p.z << "), bearing "
           << b << ", elevation " << elevation;
}

class TwelveViews : public CameraRigTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The expected numbers come from the rig's own view table, so retuning a row needs no change
    // here as long as the view stays on its side in kSides.
    const CameraViewRow& row(int v) const {
        return std::string(GetParam()) == kChase ? SmoothCameraC::kViewTable[v]
                                                 : SmoothCameraC1_PELK::kViewTable[v];
    }
    Object& pivot() const {
        return *engine->scene().find(
            std::string(GetParam()) == kChase ? "Pivot_camera" : "Pivot_camera_PELK", true);
    }
};

TEST_P(TwelveViews, TwelvePressesVisitEveryViewInOrderAndComeBackToTheFirst) {
    load_rig(GetParam());
    ASSERT_EQ(view(), 0);
    for (int press = 1; press <= SmoothCameraRig::kViews; ++press) {
        press_camera_key();
        // The view wraps but the stored number does not: press 12 gives view 0 while the
        // preference holds 12.
        const int v = press % SmoothCameraRig::kViews;
        ASSERT_EQ(view(), v) << "press " << press;
        EXPECT_EQ(key::CAMERA_MODE1.read(engine->prefs(), -1), press) << "stored before it wraps";
        run_seconds(4.0f);  // the damped yaw and height settle
        const bool cab = v == SmoothCameraRig::kCabView;
        EXPECT_TRUE(stands(kSides[v], camera_in_truck_frame())) << "view " << v;
        EXPECT_EQ(in_cab(), cab) << "view " << v;
        EXPECT_EQ(mirror_cameras_on(), cab)
            << "the live mirrors run in the cab view only, view " << v;
        EXPECT_EQ(engine->scene().find("PlayerMesh", true)->active_self(), !cab) << "view " << v;
        EXPECT_EQ(TruckCamera::CurrentNumberCam, cab ? 2 : 1) << "view " << v;
        // The pivot sits where the row puts it, and a chase view has settled on the follow rule.
        EXPECT_LT(glm::distance(pivot().local_position(), row(v).pivot), 1e-4f) << "view " << v;
        // The horizontal distance gets a tight tolerance of 2 cm and the height a looser 10 cm,
        // since the height is damped and only approaches its target.
        const Vec3 cam = camera().position(), at = pivot().position();
        if (cab) {
            EXPECT_LT(glm::distance(cam, at), 1e-3f);
            EXPECT_GT(lens().get_component<Camera>()->field_of_view, 70.0f)
                << "both mirrors in sight";
        } else {
            EXPECT_NEAR(glm::length(Vec2(cam.x - at.x, cam.z - at.z)), row(v).distance, 0.02f)
                << "view " << v;
            EXPECT_NEAR(cam.y, at.y + row(v).height, 0.1f) << "view " << v;
        }
    }
    // Coming back to view 0 leaves the 12 in the preferences, so the next scene can start from a
    // stored number that is outside the table.
    EXPECT_EQ(key::CAMERA_MODE1.read(engine->prefs(), -1), 12);
}

TEST_P(TwelveViews, TheStoredViewIsTheFirstViewOfTheNextScene) {
    load_rig(GetParam());
    for (int i = 0; i < 5; ++i) press_camera_key();
    ASSERT_EQ(view(), 5);
    EXPECT_EQ(key::CAMERA_MODE1.read(engine->prefs(), -1), 5);
    reload();
    EXPECT_EQ(view(), 5);
    EXPECT_TRUE(stands(Side::FrontLeft, camera_in_truck_frame()));

    // Written straight into the preferences, without a key press, so the cab view and its mirrors
    // can only come from the rig's start in the new scene.
    key::CAMERA_MODE1.write(engine->prefs(), 1);
    reload();
    EXPECT_EQ(view(), 1);
    EXPECT_TRUE(mirror_cameras_on()) << "a scene that starts in the cab runs the mirrors";
    EXPECT_TRUE(stands(Side::Cab, camera_in_truck_frame()));
}

TEST_P(TwelveViews, ALevelOpensOnItsViewInsteadOfDriftingIntoIt) {
    key::CAMERA_MODE1.write(engine->prefs(), 4);
    // Made where the level set-up stands, behind the truck, as in every level.
    load_scene(
        flat_ground(),
        json::array(
            {{{"name", "MainCameraGame"}, {"template", GetParam()}, {"position", {0, 5, -11}}}}));
    const Vec3 cam = camera().position(), at = pivot().position();
    EXPECT_NEAR(glm::length(Vec2(cam.x - at.x, cam.z - at.z)), row(4).distance, 0.05f);
    EXPECT_NEAR(cam.y, at.y + row(4).height, 0.05f);
    EXPECT_TRUE(stands(Side::Left, camera_in_truck_frame()));
}

INSTANTIATE_TEST_SUITE_P(Rigs, TwelveViews, ::testing::Values("MainCameraSmooth", "MainCameraPELK"),
                         [](const auto& p) { return std::string(p.param).substr(10); });

class CameraRigs : public CameraRigTest {};

// Both rigs read and write the same preference: eight presses on the chase camera open the cab
// camera on view 8, and its one press opens the chase camera on view 9.
TEST_F(CameraRigs, AViewChosenWithEitherCameraIsTheFirstViewOfTheOther) {
    load_rig(kChase);
    for (int i = 0; i < 8; ++i) press_camera_key();
    load_rig(kCab);
    EXPECT_EQ(view(), 8);
    press_camera_key();
    load_rig(kChase);
    EXPECT_EQ(view(), 9);
}

// The chase camera keeps the 12 but stands as in view 0. The press stores 12 + 1 = 13 and starts
// again at view 0; it does not take the remainder, which would give 1. Only the second press
// reaches the cab.
TEST_F(CameraRigs, AStoredTwelveStartsTheChaseCameraAsViewZeroAndTheNextPressGivesViewZeroAgain) {
    key::CAMERA_MODE1.write(engine->prefs(), 12);
    load_rig(kChase);
    EXPECT_EQ(view(), 12) << "the number is kept";
    EXPECT_FALSE(in_cab());
    EXPECT_FALSE(engine->scene().find("Camera_zerkalo", true)->active_self());
    // The pivot offset is read from the flags before any time is run, so it shows what the start
    // applied for the number 12.
    EXPECT_EQ(
        Vec3(flags::SmoothCameraC.pos_x, flags::SmoothCameraC.pos_y, flags::SmoothCameraC.pos_z),
        SmoothCameraC::kViewTable[0].pivot);
    run_seconds(3.0f);
    EXPECT_TRUE(stands(Side::Behind, camera_in_truck_frame()));
    press_camera_key();
    EXPECT_EQ(view(), 0);
    EXPECT_EQ(key::CAMERA_MODE1.read(engine->prefs(), -1), 13);
    press_camera_key();
    EXPECT_EQ(view(), 1);
    EXPECT_TRUE(engine->scene().find("Camera_zerkalo", true)->active_self())
        << "the mirror camera, in view 1 only";
}

// Unlike the chase camera, this one turns the stored 12 into 0 at its start, so a single press
// already gives view 1.
TEST_F(CameraRigs, AStoredTwelveStartsTheCabCameraInViewZero) {
    key::CAMERA_MODE1.write(engine->prefs(), 12);
    load_rig(kCab);
    EXPECT_EQ(view(), 0);
    press_camera_key();
    EXPECT_EQ(view(), 1);
}

// Counting up from -7 would take eight presses to reach view 1. Starting at 0 instead makes the
// first press enough, and both rigs have to do so.
TEST_F(CameraRigs, ADamagedNegativeStoredViewStartsInTheFirstView) {
    for (const char* rig : {kChase, kCab}) {
        key::CAMERA_MODE1.write(engine->prefs(), -7);
        load_rig(rig);
        EXPECT_EQ(view(), 0) << rig;
        press_camera_key();
        EXPECT_EQ(view(), 1) << rig << ": one press reaches the cab, not eight";
    }
}

// The rule brings the difference into the range up to 180, clamps the factor to 0..1 and adds
// their product to the current yaw. From 0 to 190 the difference becomes -170, and half of it is
// -85. The result is not wrapped: 350 plus half of 20 stays 360, so callers must accept yaws
// outside one turn.
TEST(FollowRule, TheYawTurnsTheShortWayByTheClampedDampingFactor) {
    struct Case {
        float current, wanted, factor, expected;
    };
    const Case cases[] = {
        {0.0f, 190.0f, 0.5f, -85.0f},  // -170 the short way, not +190
        {0.0f, 170.0f, 0.5f, 85.0f},
        {350.0f, 10.0f, 0.5f, 360.0f},  // over north, 20 degrees
        {10.0f, -10.0f, 0.25f, 5.0f},
        {0.0f, 190.0f, 3.0f, -170.0f},  // a long frame snaps to the wanted yaw
        {0.0f, 90.0f, -1.0f, 0.0f},
        {45.0f, 45.0f, 0.5f, 45.0f},
        {0.0f, 540.0f, 0.5f, 90.0f},  // 540 is 180: the difference is not above 180
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SmoothCameraRig::damped_yaw(c.current, c.wanted, c.factor), c.expected, 1e-3f)
            << c.current << " -> " << c.wanted << " by " << c.factor;
}

TEST_F(CameraRigs, WhilePausedTheChaseCameraKeepsItsYawAndHeightButStaysItsDistanceBehind) {
    load_rig(kChase);
    run_seconds(3.0f);
    const Quat yaw_before = camera().rotation();
    const float height_before = camera().position().y;
    // With no time passing the damping cannot move the yaw or the height, while the distance is
    // set without damping. Moving, raising and turning the truck therefore tells the two apart:
    // the camera follows over the ground but keeps its old height and heading.
    engine->time().time_scale = 0.0;
    truck().set_position(truck().position() + Vec3(0.0f, 2.0f, 6.0f));
    truck().set_rotation(euler_degrees(Vec3(0.0f, 30.0f, 0.0f)));
    engine->frame();
    engine->frame();
    const Vec3 at = engine->scene().find("Pivot_camera", true)->position();
    const Vec3 cam = camera().position();
    EXPECT_NEAR(glm::length(Vec2(cam.x - at.x, cam.z - at.z)),
                SmoothCameraC::kViewTable[0].distance, 0.02f);
    EXPECT_NEAR(cam.y, height_before, 1e-3f);
    // Turning +z by each rotation and taking the angle of x and z compares the yaw alone, so a
    // change of pitch towards the raised truck does not count.
    const Vec3 before = yaw_before * Vec3(0, 0, 1), now = camera().rotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(std::atan2(now.x, now.z), std::atan2(before.x, before.z), 0.02f)
        << "the yaw stayed";
}

TEST_F(CameraRigs, TheCabCameraTurnsTheAmbienceDownInTheCab) {
    const json ambience = json::array(
        {{{"name", "Sounds_level"},
          {"components", {{{"type", "AudioSource"}, {"clip", "Ambience"}, {"volume", 0.6}}}}}});
    load_rig(kCab, ambience);
    auto& source = *engine->scene().find("Sounds_level")->get_component<AudioSource>();
    EXPECT_FLOAT_EQ(source.volume, SmoothCameraC1_PELK::kOutsideAmbient);
    press_camera_key();
    EXPECT_FLOAT_EQ(source.volume, SmoothCameraC1_PELK::kCabAmbient);
    EXPECT_TRUE(mirror_cameras_on());
    input().queue_tap("C");
    engine->frame();
    engine->frame();  // the view changes in this frame's camera step
    EXPECT_FLOAT_EQ(source.volume, SmoothCameraC1_PELK::kOutsideAmbient) << "at once";
    engine->frame();
    // The mirrors are checked one frame after the volume, which has to change in the same frame as
    // the view.
    EXPECT_FALSE(mirror_cameras_on());

    // A scene that opens in the cab uses its own volume, kCabAmbientAtStart, and not the
    // kCabAmbient that a key press sets.
    key::CAMERA_MODE1.write(engine->prefs(), 1);
    reload();
    EXPECT_FLOAT_EQ(engine->scene().find("Sounds_level")->get_component<AudioSource>()->volume,
                    SmoothCameraC1_PELK::kCabAmbientAtStart);
}

TEST_F(CameraRigs, TheHudCameraButtonStepsWhicheverCameraTheLevelCarries) {
    for (const char* rig : {kChase, kCab, kTruckCamera}) {
        // The buttons step the stored view as the key does, so without this reset the next rig
        // would open on the view the last one was left in and the first press would not be the
        // cab.
        key::CAMERA_MODE1.write(engine->prefs(), 0);
        load_rig(rig);
        MobileControls* buttons = nullptr;
        // The controls are found by their component and not by name. The loop runs through the
        // whole scene, so if there were several, the last one would be used.
        for (const auto& o : engine->scene().objects())
            if (auto* m = o->get_component<MobileControls>()) buttons = m;
        ASSERT_NE(buttons, nullptr) << "the truck's on-screen controls";
        buttons->ChangeCamera();
        EXPECT_TRUE(in_cab()) << rig << ": the first press is the cab view of every camera";
        EXPECT_TRUE(mirror_cameras_on()) << rig;
        buttons->ChangeCamera();
        EXPECT_FALSE(in_cab()) << rig;
        EXPECT_FALSE(mirror_cameras_on()) << rig;
    }
}

}  // namespace
}  // namespace zv
