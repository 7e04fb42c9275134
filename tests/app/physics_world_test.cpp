// The glue between scene objects and Bullet: which collider becomes which body, events reaching
// the components of both objects, bodies moved by game code, bodies added at run time.

#include "engine/physics_world.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_setup.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"

namespace zv {
namespace {

using nlohmann::json;

// Notes every contact callback as "callback:other".
class Listener : public Component {
  public:
    // Entries stay in the order the callbacks came, so a test can compare the whole list as well
    // as count single lines.
    std::vector<std::string> heard;
    std::string last_other_tag;
    void on_trigger_enter(Object& o) override { heard.push_back("enter:" + o.name()); }
    // Contact goes on over many steps, so a run of the same "stay" is kept as one entry: enter,
    // stay, stay, exit is noted as enter, stay, exit. Only the last entry is compared, so two
    // objects that take turns would each be noted again.
    void on_trigger_stay(Object& o) override {
        if (heard.empty() || heard.back() != "stay:" + o.name())
            heard.push_back("stay:" + o.name());
    }
    void on_trigger_exit(Object& o) override { heard.push_back("exit:" + o.name()); }
    void on_collision_enter(const Collision& c) override {
        heard.push_back("hit:" + c.other->name());
        // Copied at the moment of the hit. A later hit overwrites it, so it holds the tag of the
        // last object struck.
        last_other_tag = c.other->tag();
    }
    // Matches whole entries, callback and name together, so "enter:Zone" does not count
    // "exit:Zone".
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), entry));
    }
};

// GoogleTest builds a new fixture for each test, so every test has its own headless engine and no
// scene or body passes from one to the next.
class PhysicsGlue : public ::testing::Test {
  protected:
    PhysicsGlue() {
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        engine = make_engine(options);
        // The scene texts below name this type in their component lists, so it is registered
        // before a test can load one.
        engine->registry().add<Listener>("Listener");
    }
    // Takes the text of a JSON array and wraps it as the "objects" of a scene called "P". One
    // frame is run before the error check, so tests start with a scene that has already been
    // through a frame.
    void load(const std::string& objects) {
        engine->scenes().add_scene("P", json::parse("{\"objects\": " + objects + "}"));
        engine->scenes().load("P");
        engine->frame();
        ASSERT_EQ(engine->scenes().last_error(), "");
    }
    // The name must exist, as the result of find is used unchecked. The second argument is passed
    // because this helper also looks up an object that a test has switched off.
    Listener* listener(const char* name) {
        return engine->scene().find(name, true)->get_component<Listener>();
    }
    std::unique_ptr<Engine> engine;
};

// One unit thick and centred at -0.5, so its top is at height 0 and a crate one unit high rests
// with its centre at 0.5. It is a bare object, without the array's brackets, so each test can join
// more objects to it.
const char* kGround =
    R"({"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [100, 1, 100]}]})";

TEST_F(PhysicsGlue, TriggerEventsReachComponentsOnBothObjects) {
    // The zone spans heights 2.5 to 3.5, and the crate starts at 8, clear of it, so its fall takes
    // it in at the top and out at the bottom before it lands.
    load(std::string("[") + kGround + R"(,
        {"name": "Zone", "position": [0, 3, 0], "components": [{"type": "Collider", "size": [4, 1, 4], "is_trigger": true}, {"type": "Listener"}]},
        {"name": "Crate", "position": [0, 8, 0], "components": [{"type": "Collider"}, {"type": "Rigidbody", "mass": 5}, {"type": "Listener"}]}])");
    engine->run_frames(150);
    Listener* zone = listener("Zone");
    Listener* crate = listener("Crate");
    ASSERT_FALSE(zone->heard.empty());
    // The full list is compared, so a second enter, a missing exit or an event from the ground
    // would fail here.
    EXPECT_EQ(zone->heard, (std::vector<std::string>{"enter:Crate", "stay:Crate", "exit:Crate"}));
    EXPECT_EQ(crate->count("enter:Zone"), 1);
    EXPECT_EQ(crate->count("exit:Zone"), 1);
    EXPECT_EQ(crate->count("hit:Ground"), 1) << "the crate lands once";
    EXPECT_NEAR(engine->scene().find("Crate")->position().y, 0.5f, 0.05f)
        << "and rests on the ground";
}

TEST_F(PhysicsGlue, ChildColliderOfABodyIsReportedAsItself) {
    // A wheel sensor below the truck body: the zone hears "Wheel1", not the truck.
    load(std::string("[") + kGround + R"(,
        {"name": "Pit", "position": [0, 0.5, 0], "components": [{"type": "Collider", "size": [6, 1, 6], "is_trigger": true}, {"type": "Listener"}]},
        {"name": "Truck", "tag": "Player", "position": [0, 5, 0], "components": [{"type": "Collider", "size": [2, 1, 4]}, {"type": "Rigidbody", "mass": 100}],
         "children": [{"name": "Wheel1", "position": [0, -0.6, 1.5], "components": [{"type": "Collider", "shape": "sphere", "radius": 0.3, "is_trigger": true}]}]}])");
    // The pit spans heights 0 to 1. The wheel starts at 5 - 0.6 = 4.4 and has no Rigidbody of its
    // own, so it moves with the truck. Both colliders end up in the pit, and each must be named
    // once.
    engine->run_frames(120);
    Listener* pit = listener("Pit");
    EXPECT_EQ(pit->count("enter:Wheel1"), 1);
    EXPECT_EQ(pit->count("enter:Truck"), 1);
}

TEST_F(PhysicsGlue, CollisionNamesTheOtherObjectAndItsTag) {
    // There is no ground, so the ball sinks as it flies. The fence spans heights 0 to 2 and the
    // ball starts at 1, which leaves room for the drop.
    load(
        std::string("[") +
        R"({"name": "Fence", "tag": "Ograda", "position": [0, 1, 0], "components": [{"type": "Collider", "size": [4, 2, 0.2]}]},
        {"name": "Ball", "position": [0, 1, -3], "components": [{"type": "Collider", "shape": "sphere", "radius": 0.4}, {"type": "Rigidbody", "mass": 1}, {"type": "Listener"}]}])");
    Object* ball = engine->scene().find("Ball");
    // The fence's near face is at z -0.1 and the ball's front at -2.6, so at 10 units a second the
    // gap of 2.5 closes in a quarter of a second.
    ball->get_component<Rigidbody>()->set_velocity(Vec3(0, 0, 10));
    engine->run_frames(30);
    EXPECT_EQ(listener("Ball")->count("hit:Fence"), 1);
    EXPECT_EQ(listener("Ball")->last_other_tag, "Ograda");
}

TEST_F(PhysicsGlue, BodyMovedByGameCodeAndBodyAddedAtRunTime) {
    load(std::string("[") + kGround +
         R"(, {"name": "Box", "position": [0, 0.5, 0], "components": [{"type": "Collider"}]}])");
    Object* box = engine->scene().find("Box");
    // No body yet: it is a static collider and stays where it is put.
    box->set_position(Vec3(10, 5, 0));
    engine->run_frames(30);
    EXPECT_NEAR(box->position().y, 5.0f, 1e-4f);
    // A rigid body added now makes it fall.
    box->add_component<Rigidbody>()->mass = 2.0f;
    engine->run_frames(120);
    EXPECT_NEAR(box->position().y, 0.5f, 0.05f);
    // The body must start from where the object is now, not from x 0 where the scene placed it.
    EXPECT_NEAR(box->position().x, 10.0f, 0.05f);
    // Teleporting a dynamic body keeps it there (then it falls from there).
    box->set_position(Vec3(-5, 0.5f, 0));
    // The new place is already at resting height, so only x is telling: had the simulation written
    // its old pose back, x would be 10 again.
    engine->run_frames(10);
    EXPECT_NEAR(box->position().x, -5.0f, 0.05f);
}

TEST_F(PhysicsGlue, InactiveObjectsBodyLeavesTheWorld) {
    load(std::string("[") + kGround + R"(,
        {"name": "Zone", "position": [0, 3, 0], "components": [{"type": "Collider", "size": [4, 1, 4], "is_trigger": true}, {"type": "Listener"}]},
        {"name": "Crate", "position": [0, 8, 0], "components": [{"type": "Collider"}, {"type": "Rigidbody", "mass": 5}]}])");
    // The crate is still far above the zone after the one frame of load, so no event can have been
    // noted before the switch-off.
    engine->scene().find("Zone")->set_active(false);
    engine->run_frames(150);
    EXPECT_TRUE(listener("Zone")->heard.empty());
}

TEST_F(PhysicsGlue, RayFromTheCameraThroughTheScreenCentreFindsTheNearestCollider) {
    load(std::string("[") + kGround + R"(,
        {"name": "Near", "position": [0, 1, 5], "components": [{"type": "Collider"}]},
        {"name": "Far", "position": [0, 1, 15], "components": [{"type": "Collider", "size": [4, 4, 1]}]},
        {"name": "Ghost", "position": [0, 1, 2], "components": [{"type": "Collider", "is_trigger": true}]},
        {"name": "Eye", "position": [0, 1, 0], "components": [{"type": "Camera"}]}])");
    const Camera* eye = engine->scene().find("Eye")->get_component<Camera>();
    Vec2 centre(static_cast<float>(engine->display().resolution.width) / 2.0f,
                static_cast<float>(engine->display().resolution.height) / 2.0f);
    // The eye is at the origin of x and z, with Ghost, Near and Far in line at z 2, 5 and 15.
    // Ghost is closest but is a trigger, so the answer must be Near.
    Object* hit = engine->physics().ray_cast_from_camera(*eye, centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Near") << "triggers are not hit, the nearest solid is";
    engine->scene().find("Near")->set_active(false);
    // No frame is run in between, so the ray has to respect the switch-off at once.
    hit = engine->physics().ray_cast_from_camera(*eye, centre);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "Far");
    EXPECT_EQ(engine->physics().ray_cast_from_camera(*eye, Vec2(0, 0)), nullptr)
        << "the top-left corner looks past everything";
}

TEST_F(PhysicsGlue, ReloadingASceneLeavesNoStaleBodies) {
    load(
        std::string("[") + kGround +
        R"(, {"name": "Crate", "position": [0, 3, 0], "components": [{"type": "Collider"}, {"type": "Rigidbody"}]}])");
    // A crate body left over from an earlier round would rest with its top at 1 and hold the new
    // crate at 1.5 instead of 0.5.
    for (int i = 0; i < 3; ++i) {
        engine->scenes().reload();
        engine->run_frames(60);
    }
    EXPECT_NEAR(engine->scene().find("Crate")->position().y, 0.5f, 0.05f)
        << "one crate, one ground: nothing left over to land on";
}

}  // namespace
}  // namespace zv
