/*
 * Drives small scene behaviours through a real engine and compares the resulting transforms,
 * brightness and texture offsets with values worked out by hand from speed and frame count. A test
 * builds its objects in code, attaches the component under test, steps whole frames and reads the
 * state back; the last test loads the same kinds of component from JSON instead. At 60 frames a
 * second, a rate per second divided by 60 gives the step per frame that the expected numbers rest
 * on. The cross-scene flags are global and outlive an engine, so they are reset around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "effects/control_rul.h"
#include "effects/effects_types.h"
#include "effects/lens_flare_scale.h"
#include "effects/mov_texture.h"
#include "effects/move_texture_material.h"
#include "effects/presentation.h"
#include "effects/rotate_gui.h"
#include "effects/rotate_sprite.h"
#include "effects/shadows.h"
#include "effects/sky_box_parent_cam.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Angle between two rotations, degrees.
float degrees_between(const Quat& a, const Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; otherwise two equal rotations could read as 360 degrees apart.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push the dot product slightly above 1, where acos returns NaN, so it is capped
    // first. A dot of 0.7071 gives acos 45 degrees, doubled to a 90 degree turn.
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, d)));
}

class Behaviours : public ::testing::Test {
  protected:
    // The flags are cleared on both sides of a test: a key flag left at 1 by one test would
    // otherwise be visible to the next, even though the engine is new.
    Behaviours() : engine(EngineConfig{}, nullptr) { reset_cross_scene_flags(); }
    ~Behaviours() override { reset_cross_scene_flags(); }
    Object* make(const std::string& name, Vec3 at = Vec3(0.0f)) {
        Object* o = engine.scene().create_object(name);
        o->set_position(at);
        return o;
    }
    Engine engine;
};

// --- Presentation ---

// Facing so that its own left axis points toward increasing x, as the showcase scene places it.
Object* showcase(Engine& engine, float x, bool left = true) {
    Object* o = engine.scene().create_object("Showcase");
    o->set_position(Vec3(x, 0.0f, 0.0f));
    // The half turn about the vertical makes the object's local left point along world +x, so
    // driving left raises x and driving back lowers it.
    o->set_rotation(euler_degrees(Vec3(0.0f, 180.0f, 0.0f)));
    o->add_component<Presentation>()->left = left;
    return o;
}

TEST_F(Behaviours, PresentationDrivesOutTurnsAboutDrivesBackAndStops) {
    Object* o = showcase(engine, 34.0f);
    auto* p = o->get_component<Presentation>();
    Quat start = o->rotation();
    // Ten updates of 0.75 / 60 = 0.0125 units bring x from 34 to 34.125. If the first frame only
    // started the component, x would be one step short and miss the tolerance.
    engine.run_frames(10);  // a component's first frame already updates it
    EXPECT_NEAR(o->position().x, 34.0f + 0.75f * 10 * kDt, 1e-4) << "0.75 units per second";

    float max_x = 0.0f;
    // The cap of 3600 frames is one minute, so a route that never ends fails at the assertion
    // below instead of hanging. The expected route is about 1.5 units out and 15.5 back, roughly
    // 23 seconds at 0.75 units per second.
    for (int i = 0; i < 60 * 60 && !p->move; ++i) {
        engine.frame();
        max_x = std::max(max_x, o->position().x);
    }
    ASSERT_TRUE(p->move) << "the route ends";
    EXPECT_TRUE(p->rotated);
    EXPECT_FALSE(p->left);
    EXPECT_GE(max_x, 35.5f);
    // One step is 0.0125 units, so a margin of 0.02 lets x pass the turning point by one step but
    // not by two. The check at 20 on the way back uses the same margin.
    EXPECT_LT(max_x, 35.5f + 0.02f);
    float end_x = o->position().x;
    EXPECT_LE(end_x, 20.0f);
    EXPECT_GT(end_x, 20.0f - 0.02f);
    // 180 then -90 about the world vertical: a quarter turn from where it started.
    EXPECT_NEAR(degrees_between(o->rotation(), start), 90.0f, 0.01f);
    Quat final_rotation = o->rotation();
    // Two more seconds would add 1.5 units of travel if the drive were still running, so exact
    // equality is a fair test of standing still.
    engine.run_frames(120);
    EXPECT_EQ(o->position().x, end_x) << "after the quarter turn it stands still";
    EXPECT_EQ(o->rotation(), final_rotation);
}

TEST_F(Behaviours, PresentationTurnsAtOnceWhenPlacedPastTheTurnOrWithLeftCleared) {
    struct Case {
        float x;
        bool left;
    };
    // 35.5 is the turning point itself and must already count as reached; 50 lies well past it.
    // The case at 0 is far short of it, so there only the cleared left flag can cause the turn.
    for (Case c : {Case{35.5f, true}, Case{50.0f, true}, Case{0.0f, false}}) {
        Object* o = showcase(engine, c.x, c.left);
        Quat before = o->rotation();
        engine.frame();  // starts and updates
        EXPECT_TRUE(o->get_component<Presentation>()->rotated) << c.x;
        EXPECT_NEAR(degrees_between(o->rotation(), before), 180.0f, 0.01f) << c.x;
        EXPECT_EQ(o->position().x, c.x) << "the turn frame does not move it";
        // Destruction waits for the end of a frame, so one more frame is run to remove this object
        // before the next case creates another with the same name.
        engine.destroy(o);
        engine.frame();
    }
}

// --- Control_rul ---

class SteeringWheel : public Behaviours {
  protected:
    // The wheel and the component live on separate objects joined by the Rul handle. The closing
    // frame lets the component start before a test queues keys, so the frame counts in the tests
    // cover turning only.
    SteeringWheel() {
        wheel = make("Rul");
        control = make("Cab")->add_component<Control_rul>();
        control->Rul = wheel;
        control->Speed_rotate = 90.0f;
        input = &engine.system<InputModel>();
        engine.frame();
    }
    // Reads the local z angle in signed form, so a turn to the left shows as a negative number,
    // while gradus_rul holds the same angle in 0..360.
    float roll() const { return to_euler_degrees(wheel->local_rotation()).z; }
    Object* wheel = nullptr;
    Control_rul* control = nullptr;
    InputModel* input = nullptr;
};

TEST_F(SteeringWheel, ATurnsTheWheelLeftAndReleasingReturnsItToTheCentreWithoutOvershoot) {
    input->queue_key("A", true);
    // 90 degrees per second is 1.5 degrees a frame, so 30 frames turn the wheel by 45.
    engine.run_frames(30);
    EXPECT_EQ(flags::Control_rul.Vlevo, 1);
    EXPECT_NEAR(roll(), -45.0f, 0.01f);
    // Before the last of the 30 turns the roll was -43.5, which is 316.5 when expressed in 0..360.
    EXPECT_NEAR(control->gradus_rul, 360.0f - 45.0f + 1.5f, 0.01f)
        << "the roll before the last frame's turn, 0..360";

    input->queue_key("A", false);
    // The way back runs at the same 1.5 degrees a frame: 15 frames undo 22.5 of the 45 degrees.
    engine.run_frames(15);
    EXPECT_EQ(flags::Control_rul.Vlevo, 0);
    EXPECT_NEAR(roll(), -22.5f, 0.01f);
    // 120 frames could turn 180 degrees, far more than the 22.5 left, so a return that failed to
    // stop at the centre would show up here.
    engine.run_frames(120);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f) << "the return stops at the centre";
}

TEST_F(SteeringWheel, DOnlyRaisesVpravo) {
    input->queue_key("D", true);
    engine.run_frames(10);
    EXPECT_EQ(flags::Control_rul.Vpravo, 1);
    EXPECT_EQ(flags::Control_rul.Vlevo, 0);
    EXPECT_NEAR(roll(), 0.0f, 1e-4f);
    input->queue_key("D", false);
    engine.frame();
    EXPECT_EQ(flags::Control_rul.Vpravo, 0);
}

TEST_F(SteeringWheel, AWheelPlacedRolledReturnsToItsOwnRestAngle) {
    // The roll is set after the fixture's first frame, when the component had already seen a wheel
    // at 0, and the wheel must still come back to 10. The pitch of 20 checks that rolling does not
    // leak into the other axes.
    wheel->set_local_rotation(euler_degrees(Vec3(20.0f, 0.0f, 10.0f)));  // a tilted column
    input->queue_key("A", true);
    // 20 frames take the roll from 10 to -20, and the 120 frames after the release leave ample
    // time to recover those 30 degrees.
    engine.run_frames(20);
    input->queue_key("A", false);
    engine.run_frames(120);
    EXPECT_NEAR(roll(), 10.0f, 1e-3f);
    EXPECT_NEAR(to_euler_degrees(wheel->local_rotation()).x, 20.0f, 1e-3f);
}

TEST_F(SteeringWheel, WithoutAWheelTheKeysStillSetTheFlags) {
    // An empty handle leaves nothing to rotate; the frames must still run and the flags must still
    // follow the keys, since they do not depend on the wheel.
    control->Rul = ObjectHandle();
    input->queue_key("A", true);
    input->queue_key("D", true);
    engine.run_frames(3);
    EXPECT_EQ(flags::Control_rul.Vlevo, 1);
    EXPECT_EQ(flags::Control_rul.Vpravo, 1);
}

// --- LensFlareScale ---

TEST_F(Behaviours, LensFlareDimsWithTheSquareRootOfTheDistanceToTheCamera) {
    // The camera stays at the origin, so the lamp's height is the distance. With the default size
    // of 3 the expected brightness is 3 / sqrt(distance): at 4 units 3 / 2 = 1.5, at 100 units 3 /
    // 10 = 0.3.
    make("MainCameraGame")->add_component<Camera>();
    Object* lamp = make("Lamp");
    auto* flare = lamp->add_component<LensFlare>();
    lamp->add_component<LensFlareScale>();
    engine.frame();
    struct Case {
        float distance;
        float brightness;
    };
    for (Case c : {Case{1.0f, 3.0f}, Case{4.0f, 1.5f}, Case{9.0f, 1.0f}, Case{16.0f, 0.75f},
                   Case{100.0f, 0.3f}}) {
        lamp->set_position(Vec3(0.0f, c.distance, 0.0f));
        engine.frame();
        EXPECT_NEAR(flare->brightness, c.brightness, 1e-5f) << c.distance;
    }
    // At zero distance the formula would divide by zero, so the result only has to be finite here,
    // with no particular value demanded.
    lamp->set_position(Vec3(0.0f));
    engine.frame();
    EXPECT_TRUE(std::isfinite(flare->brightness)) << "a flare on the camera stays drawable";
}

TEST_F(Behaviours, LensFlarePrefersTheCameraTaggedMainCameraAndFollowsItsReplacement) {
    Object* screen = make("Other", Vec3(0.0f, 0.0f, 8.0f));
    screen->add_component<Camera>();
    Object* mirror = make("Camera_zerkalo", Vec3(0.0f, 0.0f, 1.0f));
    // A camera that renders into a named target must not be picked. The mirror is 8 units from the
    // lamp and would give 2 / sqrt(8), about 0.71, while the screen camera 1 unit away gives 2.
    mirror->add_component<Camera>()->target = "mirror";
    Object* lamp = make("Lamp", Vec3(0.0f, 0.0f, 9.0f));
    auto* flare = lamp->add_component<LensFlare>();
    lamp->add_component<LensFlareScale>()->size = 2.0f;
    engine.run_frames(2);
    EXPECT_NEAR(flare->brightness, 2.0f, 1e-5f) << "a screen camera, not the mirror";

    // The tagged camera is 4 units from the lamp, so the brightness becomes 2 / sqrt(4) = 1, a
    // value that neither of the other cameras would produce.
    Object* tagged = make("Main", Vec3(0.0f, 0.0f, 5.0f));
    tagged->set_tag("MainCamera");
    tagged->add_component<Camera>();
    engine.destroy(screen);
    // The old camera disappears only at the end of the first frame, so the second frame is the one
    // that must work without it.
    engine.run_frames(2);
    EXPECT_NEAR(flare->brightness, 1.0f, 1e-5f);

    engine.destroy(tagged);
    engine.destroy(mirror);
    // This frame carries out both removals, so the brightness saved next is the last one computed
    // while a camera existed.
    engine.frame();
    float last = flare->brightness;
    engine.run_frames(2);
    EXPECT_EQ(flare->brightness, last) << "without a camera the flare keeps its brightness";
}

// --- texture scrollers ---

TEST_F(Behaviours, TextureScrollersFollowTheGameTime) {
    Object* belt = make("Belt");
    auto* own = belt->add_component<MeshRenderer>();
    auto* mov = belt->add_component<MovTexture>();
    mov->scrollSpeed = 0.5f;
    mov->scrollSpeed2 = -2.0f;

    Object* river = make("River");
    // Two renderers on one object act as its first and second material, in the order they are
    // added. The scroller sits on another object and reaches them through rend.
    auto* bed = river->add_component<MeshRenderer>();
    auto* surface = river->add_component<MeshRenderer>();
    auto* move = make("RiverScroller")->add_component<MoveTextureMaterial>();
    move->rend = river;
    move->scrollSpeed = 0.25f;

    // 90 frames are 1.5 seconds, so the belt's offsets should be near 0.75 and -3. Offsets are
    // compared with the absolute game time rather than a sum of steps.
    engine.run_frames(90);
    float t = static_cast<float>(engine.time().game_time);
    EXPECT_NEAR(own->texture_offset.x, t * 0.5f, 1e-5f);
    EXPECT_NEAR(own->texture_offset.y, -t * 2.0f, 1e-5f);
    EXPECT_EQ(bed->texture_offset, Vec2(0.0f)) << "only the second material scrolls";
    EXPECT_NEAR(surface->texture_offset.x, 0.0f, 1e-6f);
    EXPECT_NEAR(surface->texture_offset.y, t * 0.25f, 1e-5f);

    // With the time scale at 0 game time stops growing, so an offset derived from it stays at the
    // value for the saved t.
    engine.time().time_scale = 0.0;
    engine.run_frames(10);
    EXPECT_NEAR(surface->texture_offset.y, t * 0.25f, 1e-5f) << "still while paused";
}

TEST_F(Behaviours, MoveTextureMaterialWithOneMaterialSaysSoOnceAndLeavesItAlone) {
    Object* sign = make("Sign");
    auto* only = sign->add_component<MeshRenderer>();
    sign->add_component<MoveTextureMaterial>();
    engine.run_frames(5);
    EXPECT_EQ(only->texture_offset, Vec2(0.0f));
    int lines = 0;
    // The component has been through five frames by now, so a report made in each update would
    // count five lines instead of one.
    for (const auto& line : engine.log().recent())
        if (line.find("has no second material") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// --- rotators ---

struct GuiCase {
    const char* name;
    float time_rotate1;
    float end_time;
    float end_time_rotate2;
    double frame_time;
    int frames;
    float turned;  // expected degrees about x after `frames` updates
};
// Lets a failing test print the case's name; without it the framework would dump the struct as raw
// bytes.
void PrintTo(const GuiCase& c, std::ostream* os) { *os << c.name; }

class RotateGuiTimer : public Behaviours, public ::testing::WithParamInterface<GuiCase> {};

TEST_P(RotateGuiTimer, TurnsAboutItsOwnXOnceTheTimerAllows) {
    const GuiCase& c = GetParam();
    // The frame length is set before any frame runs, because the restart cases differ only in how
    // it compares with the 0.5 second threshold.
    engine.time().frame_time = c.frame_time;
    Object* o = make("Gear");
    auto* r = o->add_component<Rotate_gui>();
    r->Rotate_x = 60.0f;
    r->Time_rotate1 = c.time_rotate1;
    r->end_time = c.end_time;
    r->end_time_rotate2 = c.end_time_rotate2;
    engine.run_frames(c.frames);
    // The angle helper gives the size of the turn but not its axis, so the zero y and z parts
    // below confirm that it is about x.
    EXPECT_NEAR(degrees_between(o->local_rotation(), Quat(1, 0, 0, 0)), c.turned, 1e-3f);
    EXPECT_NEAR(o->local_rotation().y, 0.0f, 1e-6f);
    EXPECT_NEAR(o->local_rotation().z, 0.0f, 1e-6f);
}

// At 60 degrees per second a 1/60 second frame turns 1 degree. The threshold 0.49 is 29.4 frames,
// so 29 frames give nothing, while frames 30 to 60 give 31 degrees. Three frames of 0.5 seconds
// turn 30 degrees each, 90 in all.
INSTANTIATE_TEST_SUITE_P(
    Rotate_gui, RotateGuiTimer,
    ::testing::Values(
        // Starts at 0.49 s (frame 30 reaches it) and never stops: 31 of 60 frames turn.
        GuiCase{"StartsLateAndKeepsTurning", 0.49f, 0.0f, 1.0f, kDt, 60, 60.0f * 31 * float(kDt)},
        GuiCase{"NotYet", 0.49f, 0.0f, 1.0f, kDt, 29, 0.0f},
        // The timer restarts every frame: a 1/60 s frame never reaches 0.5 s ...
        GuiCase{"RestartingTimerShortFrames", 0.5f, 1.0f, 1.0f, kDt, 60, 0.0f},
        // ... but every frame of 0.5 s does.
        GuiCase{"RestartingTimerLongFrames", 0.5f, 1.0f, 1.0f, 0.5, 3, 60.0f * 1.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Behaviours, RotateSpriteTurnsAboutItsOwnZ) {
    Object* parent = make("Canvas");
    // With the parent turned by 90 degrees the child's own z axis no longer matches the world's,
    // so a turn about the world axis would give a different local rotation.
    parent->set_rotation(euler_degrees(Vec3(0.0f, 90.0f, 0.0f)));
    Object* spinner = engine.scene().create_object("Spinner", parent);
    spinner->add_component<rotate_sprite>()->Rotate_z = -120.0f;
    engine.run_frames(30);  // half a second
    EXPECT_NEAR(to_euler_degrees(spinner->local_rotation()).z, -60.0f, 1e-3f);
}

// --- shadows ---

TEST_F(Behaviours, ShadowFollowsTheEntityOnTheGroundWithItsHeadingOnly) {
    Object* truck = make("Truck", Vec3(3.0f, 5.0f, 7.0f));
    // The pitch of 15 must not reach the shadow, and the truck's height of 5 must not either: the
    // shadow is expected at the fixed height -1.9.
    truck->set_rotation(euler_degrees(Vec3(15.0f, 40.0f, 0.0f)));  // climbing a slope
    Object* shadow = make("Shadow");
    auto* s = shadow->add_component<shadows>();
    s->entity = truck;
    s->rotateX = 90.0f;
    engine.run_frames(2);
    EXPECT_NEAR(shadow->position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(shadow->position().y, -1.9f, 1e-5f);
    EXPECT_NEAR(shadow->position().z, 7.0f, 1e-5f);
    // Heading 40 degrees (its pitch dropped), then tilted flat about its own x.
    Quat expected =
        euler_degrees(Vec3(0.0f, 40.0f, 0.0f)) * glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    EXPECT_NEAR(degrees_between(shadow->rotation(), expected), 0.0f, 0.01f);

    // Half a turn about x is the quaternion (0, 1, 0, 0), whose w and y parts are both zero. A
    // heading built from those two has zero length, and normalising it would give NaN.
    truck->set_rotation(glm::angleAxis(glm::radians(180.0f), Vec3(1, 0, 0)));  // no yaw part left
    engine.frame();
    EXPECT_FALSE(std::isnan(shadow->rotation().w));

    Vec3 last = shadow->position();
    // The shadow refers to the truck by a handle, which goes empty once the truck is destroyed,
    // and from then on the shadow must stay where it was.
    engine.destroy(truck);
    engine.run_frames(2);
    EXPECT_EQ(shadow->position(), last);
}

// --- SkyBox_parent_cam ---

TEST_F(Behaviours, SkyDomeStaysCentredOnTheGameCameraButKeepsItsRotation) {
    // This object carries no Camera component, so the dome has to find it by its name. The next
    // test does the reverse, with a Camera under another name, and the dome must ignore it.
    Object* camera = make("MainCameraGame", Vec3(1.0f, 2.0f, 3.0f));
    Object* sky = make("Sky", Vec3(0.0f, -50.0f, 0.0f));
    sky->set_rotation(euler_degrees(Vec3(0.0f, 30.0f, 0.0f)));
    Quat sky_rotation = sky->rotation();
    sky->add_component<SkyBox_parent_cam>();
    engine.frame();
    EXPECT_EQ(sky->position(), Vec3(1.0f, 2.0f, 3.0f));
    camera->set_position(Vec3(-40.0f, 8.0f, 100.0f));
    camera->set_rotation(euler_degrees(Vec3(10.0f, 70.0f, 0.0f)));
    engine.frame();
    EXPECT_EQ(sky->position(), Vec3(-40.0f, 8.0f, 100.0f));
    EXPECT_EQ(sky->rotation(), sky_rotation);
}

TEST_F(Behaviours, SkyDomeWithoutTheGameCameraStaysWhereItIs) {
    make("SomeOtherCamera", Vec3(5.0f))->add_component<Camera>();
    Object* sky = make("Sky", Vec3(0.0f, -50.0f, 0.0f));
    sky->add_component<SkyBox_parent_cam>();
    engine.run_frames(3);
    EXPECT_EQ(sky->position(), Vec3(0.0f, -50.0f, 0.0f));
}

// --- scene data ---

TEST(BehavioursSceneData, EveryBehaviourLoadsByItsGameNameWithItsDefaults) {
    // This test does not use the fixture, so it resets the global flags itself.
    reset_cross_scene_flags();
    Engine engine(EngineConfig{}, nullptr);
    // The types must be registered before the load, because the scene data names its components by
    // their registered strings.
    register_effects_types(engine);
    engine.scenes().add_scene("Level", nlohmann::json::parse(R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Light"}, {"type": "Enabled_light_st", "lights_objetcs": "Lamp"},
                                        {"type": "LensFlare"}, {"type": "LensFlareScale"}]},
        {"name": "Show", "components": [{"type": "Presentation", "left": false}]},
        {"name": "Rul"},
        {"name": "Cab", "components": [{"type": "Control_rul", "Rul": "Rul", "Speed_rotate": 200.0}]},
        {"name": "Water", "components": [{"type": "MeshRenderer"}, {"type": "MeshRenderer"},
                                         {"type": "MoveTextureMaterial", "rend": "Water"},
                                         {"type": "MovTexture", "obj": "Water"}]},
        {"name": "Icon", "components": [{"type": "Rotate_gui", "Rotate_x": 5.0, "Time_rotate1": 2.0},
                                        {"type": "rotate_sprite", "Rotate_z": 9.0}]},
        {"name": "Shadow", "components": [{"type": "shadows", "entity": "Show", "rotateX": 90.0}]},
        {"name": "Sky", "components": [{"type": "SkyBox_parent_cam"}, {"type": "New"},
                                       {"type": "NewBehaviourScript"}]}
    ]})"));
    engine.scenes().load("Level");
    // The load is carried out at the end of this frame, so the loaded components get their first
    // start and update in the frame after the error check.
    engine.frame();
    ASSERT_EQ(engine.scenes().last_error(), "");
    engine.frame();
    Scene& s = engine.scene();
    EXPECT_EQ(s.find("Lamp")->get_component<LensFlareScale>()->size, 3.0f);
    // The JSON holds only an object's name; after loading, the handle must point to the object of
    // that name in the scene.
    EXPECT_EQ(s.find("Cab")->get_component<Control_rul>()->Rul.get(), s.find("Rul"));
    auto* mtm = s.find("Water")->get_component<MoveTextureMaterial>();
    EXPECT_EQ(mtm->scrollSpeed, 0.5f);
    EXPECT_EQ(mtm->scrollSpeedX, 0.5f);
    EXPECT_EQ(s.find("Water")->get_component<MovTexture>()->scrollSpeed2, 0.5f);
    EXPECT_EQ(s.find("Icon")->get_component<Rotate_gui>()->Time_rotate1, 2.0f);
    EXPECT_EQ(s.find("Shadow")->get_component<shadows>()->entity.get(), s.find("Show"));
    EXPECT_TRUE(s.find("Show")->get_component<Presentation>()->rotated) << "left false: it turned";
    // The flag is stored globally rather than in the component, yet it must still be reachable as
    // a field of the registered type.
    EXPECT_NE(engine.registry().find("Control_rul")->field("Vlevo"), nullptr);
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
