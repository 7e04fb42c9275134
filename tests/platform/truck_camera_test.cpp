/*
 * Drives a real TruckCamera, built from the level's camera template, behind a fake truck and
 * checks what view, position, angles and class-wide number result. A scene is built as JSON and
 * loaded through the engine, two frames let it start, and find_parts() then collects the raw
 * pointers the tests use. From there a test changes an input (a press, the truck's transform, the
 * car's speed, a pointer drag), runs frames and reads the camera. Frames last 1/60 s, so frame
 * counts stand for times. The camera's number is static and outlives each engine, so the fixture
 * resets it.
 */
#include "platform/truck_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "platform/car_controller.h"
#include "platform/platform_types.h"
#include "settings/settings_types.h"

namespace zv {
namespace {

// The truck as the camera sees it: a car whose speed the test sets.
class FakeCar : public CarController {
  public:
    // At the default 0 the pitch factor is 1 and the orbit's return timer stands still, so tests
    // that never set a speed see the full pitch and a lasting orbit.
    float speed = 0.0f;
    float speed_kmh() const override { return speed; }
};

struct TruckParts {
    // A test names just the part it changes, as in load({.cab_point = false}); the others keep
    // these defaults.
    bool cab_point = true;
    bool load_pivot = true;
    bool drag_area = false;
};

// The chase and load values differ on purpose-sized steps (8 against 11, 3 against 5), well beyond
// the 1e-3 tolerances, so a camera that used the wrong set fails the distance and height checks.
constexpr float kDistance = 8.0f;
constexpr float kHeight = 3.0f;
constexpr float kLoadDistance = 11.0f;
constexpr float kLoadHeight = 5.0f;
constexpr float kLoadPitch = 15.0f;

// Brace depth decides the JSON type here: {{"type", "X"}} is an object, and one more pair of
// braces around it makes the array of components that holds it. Losing a pair changes the scene's
// shape without a compile error.
nlohmann::json truck_scene(const TruckParts& parts) {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "PlayerMesh"}});
    children.push_back({{"name", "Pivot_camera"}, {"position", {0, 2, 0}}});
    if (parts.cab_point)
        children.push_back({{"name", "CabPoint"},
                            {"position", {0.5, 2.4, 2.0}},
                            {"components", {{{"type", "CabCameraPoint"}}}}});
    if (parts.load_pivot)
        children.push_back(
            {{"name", "GruzModeCam"}, {"components", {{{"type", "LoadViewPivot"}}}}});
    // The pos_ values become the load pivot's local position in an unexpected order: pos_yNK_left
    // or pos_yNK_Right gives x, pos_yNK gives y and pos_zNK gives z. The left view thus puts the
    // pivot at (-1.5, 2.5, -4). The truck has no position of its own, and the tests count on it
    // standing at the origin with its front towards +Z.
    nlohmann::json truck = {{"name", "Kamaz"},
                            {"components",
                             {{{"type", "Rigidbody"}},
                              {{"type", "FakeCar"}},
                              {{"type", "TruckCameraConfig"},
                               {"distance", kDistance},
                               {"height", kHeight},
                               {"distance_no_kuzov", kLoadDistance},
                               {"height_no_kuzov", kLoadHeight},
                               {"tps_pitch_no_kuzov", kLoadPitch},
                               {"pos_yNK", 2.5},
                               {"pos_zNK", -4.0},
                               {"pos_yNK_left", -1.5},
                               {"pos_yNK_Right", 1.5}}}},
                            {"children", children}};
    nlohmann::json objects = nlohmann::json::array(
        {truck, {{"name", "MainCameraGame"}, {"template", "MainCameraGame"}}});
    // The drag area's anchors run from corner to corner with no extra size, so it fills the canvas
    // and a drag can begin at any point of it.
    if (parts.drag_area)
        objects.push_back(
            nlohmann::json::parse(R"({"name": "HUD", "components": [{"type": "UiCanvas"}],
            "children": [{"name": "DragCameraUI", "components": [
                {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                {"type": "UiDragArea"}]}]})"));
    return {{"objects", objects}};
}

// Height is left out because the camera's distance is kept in the ground plane, apart from its
// height. With the camera at (0, 3, -8) and the truck at the origin this gives 8, while the
// straight line between them is about 8.54.
float horizontal_distance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// A level with the fake truck and the real camera template, loaded the way a level loads.
class TruckCameraTest : public ::testing::Test {
  protected:
    // config() has to be static, since it runs before the fixture's members exist. The types must
    // be registered before load(), because the scene names them as strings; FakeCar is added here
    // for the same reason.
    TruckCameraTest() : engine(config(), nullptr) {
        TruckCamera::reset_class_fields();
        register_platform_types(engine);
        register_settings_types(engine);  // the level camera template's settings switch
        engine.registry().add<FakeCar>("FakeCar").field("speed", &FakeCar::speed);
    }
    static EngineConfig config() {
        EngineConfig c;
        c.asset_dir = ZORVANT_ASSET_DIR;
        return c;
    }
    // Returns void because the ASSERT_ macros leave the enclosing function with a plain return.
    void load(const TruckParts& parts = {}) {
        engine.scenes().add_scene("Level", truck_scene(parts));
        ASSERT_TRUE(engine.scenes().load("Level"));
        engine.run_frames(2);  // loaded at the end of the first, started in the second
        ASSERT_EQ(engine.scenes().last_error(), "");
        find_parts();
    }
    // Must run again after every scene load: a reload makes new objects, and the pointers from
    // before it no longer refer to the current level.
    void find_parts() {
        truck = engine.scene().find("Kamaz");
        ASSERT_NE(truck, nullptr);
        car = truck->get_component<FakeCar>();
        mesh = engine.scene().find("PlayerMesh", true);
        root = engine.scene().find("MainCameraGame");
        ASSERT_NE(root, nullptr);
        cam = root->get_component<TruckCamera>();
        ASSERT_NE(cam, nullptr);
        lens = root->find_child("Camera");
        ASSERT_NE(lens, nullptr);
    }
    // The camera is split over two objects: the root carries position and yaw, and its child
    // "Camera" carries pitch (x) and tilt (z), so pitch is read from the child's local rotation.
    float lens_pitch() const { return to_euler_degrees(lens->local_rotation()).x; }

    Engine engine;
    // These point at objects the engine owns; the fixture never deletes them.
    Object* truck = nullptr;
    FakeCar* car = nullptr;
    Object* mesh = nullptr;
    Object* root = nullptr;
    TruckCamera* cam = nullptr;
    Object* lens = nullptr;
};

// --- the view cycle -----------------------------------------------------------------------------

struct CycleCase {
    // Ends up as the suffix of the generated test's name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    bool cab_point;
    std::vector<int> views;    // after each press
    std::vector<int> numbers;  // CurrentNumberCam after each press
};

class ViewCycle : public TruckCameraTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ViewCycle, StepsThroughTheViewsAndKeepsTheNumberOneAheadOfThePosition) {
    const CycleCase& c = GetParam();
    load({.cab_point = c.cab_point});
    EXPECT_EQ(cam->view, TruckCamera::TPS);
    EXPECT_EQ(TruckCamera::CurrentNumberCam, 1);
    // The number is compared twice: with the table, and with cameraSwitchCount + 1, so the two
    // counters cannot drift apart unnoticed.
    for (std::size_t i = 0; i < c.views.size(); ++i) {
        cam->ChangeCamera();
        engine.frame();
        EXPECT_EQ(cam->view, c.views[i]) << "press " << i + 1;
        EXPECT_EQ(TruckCamera::CurrentNumberCam, c.numbers[i]) << "press " << i + 1;
        EXPECT_EQ(TruckCamera::CurrentNumberCam, cam->cameraSwitchCount + 1) << "press " << i + 1;
    }
}

// With a cab, the fifth press shows the cycle starting over. Without one, the cab's place is
// skipped but its number is not handed on: the first press goes from number 1 straight to 3, and
// after 4 and 1 the fourth press gives 3 again.
INSTANTIATE_TEST_SUITE_P(
    Trucks, ViewCycle,
    ::testing::Values(CycleCase{"WithCab",
                                true,
                                {TruckCamera::FPS, TruckCamera::TPS_GRUZ_LEFT,
                                 TruckCamera::TPS_GRUZ_RIGHT, TruckCamera::TPS, TruckCamera::FPS},
                                {2, 3, 4, 1, 2}},
                      CycleCase{"WithoutCab",
                                false,
                                {TruckCamera::TPS_GRUZ_LEFT, TruckCamera::TPS_GRUZ_RIGHT,
                                 TruckCamera::TPS, TruckCamera::TPS_GRUZ_LEFT},
                                {3, 4, 1, 3}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TruckCameraTest, TheChangeCameraKeyAndTheBoundOperationBothStepTheCycle) {
    load();
    // A queued key is only seen when a frame runs, whereas the operation called through the
    // registry changes the view at once, which is why no frame follows it.
    engine.system<InputModel>().queue_tap("C");
    engine.frame();
    EXPECT_EQ(cam->view, TruckCamera::FPS);
    const OpInfo* op = engine.registry().find("TruckCamera")->op("ChangeCamera");
    ASSERT_NE(op, nullptr);
    op->call(*cam, 0, 0.0f);
    EXPECT_EQ(cam->view, TruckCamera::TPS_GRUZ_LEFT);
}

TEST_F(TruckCameraTest, ADamagedCyclePositionWrapsToTheChaseView) {
    load();
    // Both counters are put out of range and out of step with each other. One press must bring
    // them back together at 0 and 1, not carry on from 9 or 42.
    cam->cameraSwitchCount = 9;
    TruckCamera::CurrentNumberCam = 42;
    cam->ChangeCamera();
    EXPECT_EQ(cam->view, TruckCamera::TPS);
    EXPECT_EQ(cam->cameraSwitchCount, 0);
    EXPECT_EQ(TruckCamera::CurrentNumberCam, 1);
}

TEST_F(TruckCameraTest, TheCabModelIsHiddenOnlyInTheCabView) {
    load();
    ASSERT_NE(mesh, nullptr);
    // Eight presses are two full rounds of the four views, so the model has to come back after the
    // cab view as well as vanish in it, and do so twice.
    for (int press = 0; press < 8; ++press) {
        cam->ChangeCamera();
        engine.frame();
        EXPECT_EQ(mesh->active_self(), cam->view != TruckCamera::FPS) << "view " << cam->view;
    }
}

TEST_F(TruckCameraTest, ARestartBringsANewCameraInTheChaseViewWithNumberOne) {
    load();
    cam->ChangeCamera();
    cam->ChangeCamera();
    // Confirms that the static number has really moved off 1; otherwise the check after the reload
    // would prove nothing.
    ASSERT_EQ(TruckCamera::CurrentNumberCam, 3);
    engine.scenes().reload();
    engine.run_frames(2);
    find_parts();
    EXPECT_EQ(cam->view, TruckCamera::TPS);
    EXPECT_EQ(cam->cameraSwitchCount, 0);
    EXPECT_EQ(TruckCamera::CurrentNumberCam, 1);
    EXPECT_TRUE(mesh->active_self());
}

TEST_F(TruckCameraTest, LoadingTheCameraTurnsBothLoadViewsOnWhateverTheSceneSays) {
    // The templates are available as soon as the engine is built. The changed copy has to be added
    // before load(), which is when the camera is made from it.
    const nlohmann::json* found = engine.templates().find("MainCameraGame");
    ASSERT_NE(found, nullptr);
    nlohmann::json tmpl = *found;
    tmpl["components"][0]["useTPSleft"] = false;
    tmpl["components"][0]["useTPSright"] = false;
    engine.templates().add("MainCameraGame", tmpl);
    load();
    EXPECT_TRUE(cam->useTPSleft);
    EXPECT_TRUE(cam->useTPSright);
}

// --- the load views -----------------------------------------------------------------------------

TEST_F(TruckCameraTest, LoadViewsPlaceThePivotAndTheirDistanceHeightAndPitchLastIntoTheChaseView) {
    load();
    Object* pivot = truck->find_child("GruzModeCam");
    // Two presses are needed because the cab comes between the chase view and the left load view.
    cam->ChangeCamera();  // cab
    cam->ChangeCamera();  // load, left
    engine.frame();
    EXPECT_EQ(pivot->local_position(), Vec3(-1.5f, 2.5f, -4.0f));
    cam->ChangeCamera();  // load, right
    engine.frame();
    EXPECT_EQ(pivot->local_position(), Vec3(1.5f, 2.5f, -4.0f));
    // Distance is measured from the pivot here, not from the truck, because a load view circles
    // the pivot.
    EXPECT_NEAR(horizontal_distance(root->position(), pivot->position()), kLoadDistance, 1e-3f);

    cam->ChangeCamera();  // back to the chase view
    engine.run_frames(2);
    ASSERT_EQ(cam->view, TruckCamera::TPS);
    // The load views write their values into the chase view's own fields, so after a round of the
    // cycle the chase view stands 11 away and 5 up at 15 degrees instead of using the truck's 8
    // and 3.
    EXPECT_FLOAT_EQ(cam->tps_distance, kLoadDistance);
    EXPECT_FLOAT_EQ(cam->tps_height, kLoadHeight);
    EXPECT_FLOAT_EQ(cam->tps_pitch, kLoadPitch);
    EXPECT_NEAR(horizontal_distance(root->position(), truck->position()), kLoadDistance, 1e-3f);
    EXPECT_NEAR(root->position().y, truck->position().y + kLoadHeight, 1e-3f);
    // The pitch shows undiminished because the car's speed is still 0.
    EXPECT_NEAR(lens_pitch(), kLoadPitch, 1e-3f);

    // Taking the truck again restores distance and height; the pitch stays.
    cam->take_target(truck);
    EXPECT_FLOAT_EQ(cam->tps_distance, kDistance);
    EXPECT_FLOAT_EQ(cam->tps_height, kHeight);
    EXPECT_FLOAT_EQ(cam->tps_pitch, kLoadPitch);
}

TEST_F(TruckCameraTest, WithoutALoadViewPivotTheLoadViewsStillFollowTheTruck) {
    load({.load_pivot = false});
    cam->ChangeCamera();
    cam->ChangeCamera();
    engine.frame();
    ASSERT_EQ(cam->view, TruckCamera::TPS_GRUZ_LEFT);
    Vec3 before = root->position();
    // 60 steps of 0.2 move the truck 12 along z, and the camera must have moved by the same
    // amount.
    for (int i = 0; i < 60; ++i) {
        truck->set_position(truck->position() + Vec3(0.0f, 0.0f, 0.2f));
        engine.frame();
    }
    EXPECT_NEAR(root->position().z - before.z, 12.0f, 1e-3f);
    // The point it follows is where the pivot would be: the left offset in the truck's frame.
    Vec3 follow = truck->position() + Vec3(-1.5f, 2.5f, -4.0f);
    EXPECT_NEAR(horizontal_distance(root->position(), follow), kLoadDistance, 1e-3f);
    // The view ran for more than 60 frames without a pivot, so a count of 1 shows that the message
    // is not repeated each frame.
    int lines = 0;
    for (const auto& line : engine.log().recent())
        lines += line.find("LoadViewPivot") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// --- following ----------------------------------------------------------------------------------

TEST_F(TruckCameraTest, SitsBehindTheTruckAndEasesIntoATurnWithoutOvershoot) {
    load();
    EXPECT_NEAR(horizontal_distance(root->position(), truck->position()), kDistance, 1e-3f);
    // Compares with kHeight alone because the truck stands at height 0.
    EXPECT_NEAR(root->position().y, kHeight, 1e-3f);
    EXPECT_LT(root->position().z, truck->position().z);  // behind: the truck faces +Z

    truck->set_rotation(euler_degrees(Vec3(0.0f, 90.0f, 0.0f)));
    engine.frame();
    // After a sudden 90 degree turn the first frame may cover only part of it, between 1 and 20
    // degrees. That rules out both a camera that snaps round and one that does not react.
    float first = to_euler_degrees(root->rotation()).y;
    EXPECT_GT(first, 1.0f);
    EXPECT_LT(first, 20.0f);
    float last = first;
    for (int i = 0; i < 180; ++i) {
        engine.frame();
        float yaw = to_euler_degrees(root->rotation()).y;
        // Yaw may never fall back or pass 90, apart from rounding, which is how overshoot or
        // swinging would show. The 180 frames give it 3 s to arrive within a degree.
        EXPECT_GE(yaw, last - 1e-3f);
        EXPECT_LE(yaw, 90.0f + 1e-3f);
        last = yaw;
    }
    EXPECT_NEAR(last, 90.0f, 1.0f);
    EXPECT_NEAR(horizontal_distance(root->position(), truck->position()), kDistance, 1e-3f);
}

TEST_F(TruckCameraTest, DrivingStraightTheCameraKeepsItsDistanceExactlyEveryFrame) {
    load();
    for (int i = 0; i < 120; ++i) {
        truck->set_position(truck->position() + Vec3(0.0f, 0.0f, 0.4f));  // 86 km/h at 60 fps
        engine.frame();
        // Only the turn is eased. If position were eased too, the camera would trail a moving
        // truck by more than 8, so the check runs in each frame and stops at the first miss.
        ASSERT_NEAR(truck->position().z - root->position().z, kDistance, 1e-3f) << "frame " << i;
    }
}

struct PitchCase {
    // The speed goes both straight into pitch_factor() and into the fake car, so the formula and
    // its use in a frame are tested with the same numbers.
    float speed_kmh;
    float chase_factor;
    float load_factor;
};

class ChasePitch : public TruckCameraTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(ChasePitch, TheAddedPitchLessensWithSpeedUpTo100KmH) {
    const PitchCase& c = GetParam();
    EXPECT_FLOAT_EQ(TruckCamera::pitch_factor(c.speed_kmh, false), c.chase_factor);
    EXPECT_FLOAT_EQ(TruckCamera::pitch_factor(c.speed_kmh, true), c.load_factor);
    load();
    car->speed = c.speed_kmh;
    engine.frame();
    // The chase pitch comes from the template, so it is read from the camera; the load pitch is
    // the truck's 15 degrees. At 50 km/h the load view gives 15 * 0.995 = 14.925.
    EXPECT_NEAR(lens_pitch(), cam->tps_pitch * c.chase_factor, 1e-3f);
    cam->ChangeCamera();
    cam->ChangeCamera();
    engine.frame();
    ASSERT_EQ(cam->view, TruckCamera::TPS_GRUZ_LEFT);
    EXPECT_NEAR(lens_pitch(), kLoadPitch * c.load_factor, 1e-3f);
}

// The factor falls in a straight line up to 100 km/h, by a quarter in the chase view and by a
// hundredth in the load views: at 50 that is 1 - 0.25 * 0.5 = 0.875 and 1 - 0.01 * 0.5 = 0.995.
// The case at 150 shows it stays level beyond 100.
INSTANTIATE_TEST_SUITE_P(Speeds, ChasePitch,
                         ::testing::Values(PitchCase{0.0f, 1.0f, 1.0f},
                                           PitchCase{50.0f, 0.875f, 0.995f},
                                           PitchCase{100.0f, 0.75f, 0.99f},
                                           PitchCase{150.0f, 0.75f, 0.99f}));

TEST_F(TruckCameraTest, SidewaysSlidingTiltsTheChaseViewWithinItsLimit) {
    load();
    for (int i = 0; i < 60; ++i) {
        truck->set_position(truck->position() + Vec3(0.1f, 0.0f, 0.0f));  // 6 m/s to the right
        engine.frame();
    }
    // Sliding to the right gives a negative angle, so the limit is checked on the negative side.
    float tilt = to_euler_degrees(lens->local_rotation()).z;
    EXPECT_LT(tilt, -1.0f);
    EXPECT_GE(tilt, -cam->tps_tilt_maximum - 1e-3f);
}

TEST_F(TruckCameraTest, TheCabViewSitsOnTheCabPointAndMovesWithTheTruck) {
    load();
    cam->ChangeCamera();
    engine.frame();
    Object* cab = truck->find_child("CabPoint");
    EXPECT_NEAR(glm::length(root->position() - cab->position()), 0.0f, 1e-4f);
    // The truck jumps instead of driving, and one frame must be enough: the cab view has no
    // easing.
    truck->set_position(Vec3(10.0f, 0.0f, 5.0f));
    engine.frame();
    EXPECT_NEAR(glm::length(root->position() - cab->position()), 0.0f, 1e-4f);
    EXPECT_EQ(root->parent(), nullptr);  // the camera never becomes part of the truck
}

TEST_F(TruckCameraTest, ADisabledCameraStaysWhereItIs) {
    load();
    // The cab view follows the truck without delay, so any update that still ran would show at
    // once.
    cam->ChangeCamera();  // even from the cab
    engine.frame();
    Vec3 before = root->position();
    cam->set_enabled(false);
    truck->set_position(Vec3(30.0f, 0.0f, 30.0f));
    engine.run_frames(30);
    EXPECT_EQ(root->position(), before);
}

TEST_F(TruckCameraTest, NothingMovesWhileTheTruckIsInactiveOrHasNoBody) {
    load();
    Vec3 before = root->position();
    truck->set_active(false);
    engine.run_frames(10);
    EXPECT_EQ(root->position(), before);
    truck->set_active(true);
    // The body is removed and a frame run before the truck is moved, so the 50 it then travels is
    // a move without a body.
    engine.destroy(truck->get_component<Rigidbody>());
    engine.frame();
    truck->set_position(Vec3(0.0f, 0.0f, 50.0f));
    engine.run_frames(10);
    EXPECT_EQ(root->position(), before);
}

// --- the orbit view and its return timer ----------------------------------------------------------

struct ReturnCase {
    int step;
    // From step 1 to 8 the time is twice the step; step 0 gives 1 s, step 9 jumps to 20 s and step
    // 10 to 9999 s, over two and a half hours, which in play amounts to no return.
    float seconds;
};

class ReturnTime : public TruckCameraTest, public ::testing::WithParamInterface<ReturnCase> {};

// The level set-up hands the stored step over (tests/delivery/level_manager_zmk1_test.cpp).
TEST_P(ReturnTime, TheGraphicsPagesStepSetsTheReturnTime) {
    load();
    cam->set_return_step(GetParam().step);
    EXPECT_FLOAT_EQ(cam->orbit_return_time, GetParam().seconds);
}

// Steps outside 0..10 keep the template's 2 s.
INSTANTIATE_TEST_SUITE_P(Steps, ReturnTime,
                         ::testing::Values(ReturnCase{0, 1}, ReturnCase{1, 2}, ReturnCase{2, 4},
                                           ReturnCase{3, 6}, ReturnCase{4, 8}, ReturnCase{5, 10},
                                           ReturnCase{6, 12}, ReturnCase{7, 14}, ReturnCase{8, 16},
                                           ReturnCase{9, 20}, ReturnCase{10, 9999},
                                           ReturnCase{11, 2}, ReturnCase{-1, 2}));

class OrbitTest : public TruckCameraTest {
  protected:
    // Each phase gets its own frame, so the camera sees press, movement and release one after
    // another. A call therefore takes three frames, which matters to tests that read the timer
    // afterwards.
    void drag(Vec2 from, Vec2 by) {
        auto& input = engine.system<InputModel>();
        input.queue_pointer({0, PointerEvent::Phase::Down, from});
        engine.frame();
        input.queue_pointer({0, PointerEvent::Phase::Move, from + by});
        engine.frame();
        input.queue_pointer({0, PointerEvent::Phase::Up, from + by});
        engine.frame();
    }
};

TEST_F(OrbitTest, DraggingTheCameraAreaTurnsTheViewAroundTheTruck) {
    load({.drag_area = true});
    drag(Vec2(960, 540), Vec2(100, 0));
    // Sideways movement counts 0.25 degrees per unit, so 100 gives 25. The angle is set right
    // after the drag, while the root's yaw eases towards it and gets a second to arrive.
    EXPECT_NEAR(cam->orbit_x, 25.0f, 1e-3f);
    engine.run_frames(60);
    EXPECT_NEAR(to_euler_degrees(root->rotation()).y, 25.0f, 0.5f);
    EXPECT_NEAR(horizontal_distance(root->position(), truck->position()), kDistance, 1e-3f);
}

TEST_F(OrbitTest, TheMouseDraggedWhereNoInterfaceIsTurnsTheViewToo) {
    load();
    drag(Vec2(500, 500), Vec2(-40, 20));
    // Vertical movement counts less than sideways movement: -40 * 0.25 = -10, but 20 * 0.15 = 3.
    EXPECT_NEAR(cam->orbit_x, -10.0f, 1e-3f);
    EXPECT_NEAR(cam->orbit_y, 3.0f, 1e-3f);
}

TEST_F(OrbitTest, TheViewSwingsBackOnlyAfterTheReturnTimeDrivenFasterThan10KmH) {
    load({.drag_area = true});  // step absent: the template's 2 s
    drag(Vec2(960, 540), Vec2(100, 40));
    ASSERT_GT(cam->orbit_x, 1.0f);

    car->speed = 10.0f;  // not faster than 10: the timer stands
    // 600 frames are 10 s, five times the return time, so a timer that ran at exactly 10 km/h
    // would have swung the view back.
    engine.run_frames(600);
    EXPECT_FLOAT_EQ(cam->orbit_timer, 0.0f);
    EXPECT_NEAR(cam->orbit_x, 25.0f, 1e-3f);

    car->speed = 40.0f;
    engine.run_frames(60);
    EXPECT_NEAR(cam->orbit_timer, 1.0f, 1e-3f);

    car->speed = 5.0f;  // slower again: the timer keeps its value
    engine.run_frames(300);
    EXPECT_NEAR(cam->orbit_timer, 1.0f, 1e-3f);
    EXPECT_NEAR(cam->orbit_x, 25.0f, 1e-3f);

    car->speed = 40.0f;
    // The timer goes on from 1 s: 55 frames bring it to about 1.92 s, still short of 2, and the
    // next 10 to about 2.08 s. Had it started again at the slow stretch, the view would still be
    // turned at the end.
    engine.run_frames(55);
    EXPECT_GT(cam->orbit_x, 1.0f);
    engine.run_frames(10);
    EXPECT_FLOAT_EQ(cam->orbit_x, 0.0f);
    EXPECT_FLOAT_EQ(cam->orbit_y, 0.0f);
    EXPECT_FLOAT_EQ(cam->orbit_timer, 0.0f);
}

TEST_F(OrbitTest, ANewDragRestartsTheReturnTimer) {
    load({.drag_area = true});
    drag(Vec2(960, 540), Vec2(100, 0));
    car->speed = 40.0f;
    engine.run_frames(90);
    ASSERT_GT(cam->orbit_timer, 1.0f);
    // Angles add up over drags, 25 + 5 = 30, while the timer falls from 1.5 s to almost nothing.
    // The limit is 0.1 rather than 0 because frames of the drag itself may already count again.
    drag(Vec2(960, 540), Vec2(20, 0));
    EXPECT_LT(cam->orbit_timer, 0.1f);
    EXPECT_NEAR(cam->orbit_x, 30.0f, 1e-3f);
}

TEST_F(OrbitTest, ChangingTheViewPutsTheOrbitBackBehindTheTruck) {
    load({.drag_area = true});
    drag(Vec2(960, 540), Vec2(100, 0));
    cam->ChangeCamera();
    engine.frame();
    EXPECT_FLOAT_EQ(cam->orbit_x, 0.0f);
}

TEST_F(TruckCameraTest, TheAutomaticChangeStepsTheCycleEveryTenSeconds) {
    load();
    cam->auto_change_camera = true;
    // 590 frames are about 9.8 s and 605 about 10.1 s, so the change is pinned between them
    // without relying on the exact frame.
    engine.run_frames(590);
    EXPECT_EQ(cam->view, TruckCamera::TPS);
    engine.run_frames(15);
    EXPECT_EQ(cam->view, TruckCamera::FPS);
}

}  // namespace
}  // namespace zv
