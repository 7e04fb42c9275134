// The small scene behaviours where a player meets them in the generated levels: the sun's lens
// flare dimmed with distance, the depots' belt loaders running, and free ride's tractor on show
// driving its round with its shadow under it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/app_setup.h"
#include "effects/presentation.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "settings/settings_game_zv.h"
#include "state/cross_scene_flags.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

// Loads generated levels into a headless engine and checks what their components have done after a
// number of frames. A test calls enter() first, which builds a new engine and loads the level, and
// then looks objects up by name; those pointers belong to that engine's scene and must not be kept
// past the next enter(). The cross-scene flags are global and outlive an engine, so they are reset
// before each load and again after each test. The language test repeats these steps by hand,
// because its language flag has to be set between the reset and the making of the engine.
class LevelBehaviours : public ::testing::Test {
  protected:
    void enter(const std::string& level) {
        reset_cross_scene_flags();
        AppOptions options;
        options.headless = true;
        options.asset_dir = ZORVANT_ASSET_DIR;
        options.generated_dir = ZORVANT_GENERATED_DIR;
        engine = make_engine(options);
        // Comes after the reset, which would clear it, and before the load, so that the level
        // starts as it does from the menu.
        flags::Menu_zv.DostavkaSeasonsMode = true;
        ASSERT_TRUE(engine->scenes().load(level));
        // The error is read after two frames, so a fault raised in the components' first updates
        // counts as well as one from the load itself.
        engine->run_frames(2);
        ASSERT_EQ(engine->scenes().last_error(), "");
    }
    void TearDown() override { reset_cross_scene_flags(); }
    Object* named(const char* name) const { return engine->scene().find(name, true); }

    std::unique_ptr<Engine> engine;
};

TEST_F(LevelBehaviours, TheSunsFlareDimsWithTheCamerasDistance) {
    enter("Level_1");
    Object* sun = named("Light_Sun");
    Object* camera = named("MainCameraGame");
    ASSERT_NE(sun, nullptr);
    ASSERT_NE(camera, nullptr);
    auto* flare = sun->get_component<LensFlare>();
    ASSERT_NE(flare, nullptr);
    Object* lens = camera->find_child("Camera");
    ASSERT_NE(lens, nullptr);
    // Measured from the child that carries the lens, not from MainCameraGame itself. At 196 m the
    // expected brightness is 14 / 14 = 1.0; the lower bound of 0.5 below is reached at about 784
    // m.
    const float distance = glm::distance(sun->position(), lens->position());
    EXPECT_NEAR(flare->brightness, 14.0f / std::sqrt(distance), 0.05f);
    EXPECT_GT(flare->brightness, 0.5f);
}

TEST_F(LevelBehaviours, TheDepotsBeltLoaderRuns) {
    enter("Level_1");
    Object* loader = nullptr;
    // There is no break, so with several conveyors the last one is tested.
    for (Object* o : named("Depots")->children())
        if (o->name().starts_with("Conveyor")) loader = o;
    ASSERT_NE(loader, nullptr) << "the start yard has no belt loader";
    // Kept in component order, which the checks below rely on: the frame's renderer is first and
    // the belt's second.
    std::vector<MeshRenderer*> materials;
    for (const auto& c : loader->components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) materials.push_back(r);
    ASSERT_EQ(materials.size(), 2u);
    const Vec2 before = materials[1]->texture_offset;
    // Sixty frames make one second of game time. The offset is compared with its earlier value
    // because enter() has already run the belt for two frames. One frame moves it by about 0.006,
    // so the tolerance allows for some three frames.
    engine->run_frames(60);
    EXPECT_NEAR(materials[1]->texture_offset.y - before.y, 0.35f, 0.02f)
        << "the belt runs at 0.35 a second";
    EXPECT_EQ(materials[0]->texture_offset, Vec2(0.0f)) << "the frame stays put";
    for (const std::string& line : engine->log().recent())
        EXPECT_EQ(line.find("MoveTextureMaterial"), std::string::npos) << line;
}

TEST_F(LevelBehaviours, FreeRidesTractorDrivesItsShowWithItsShadowUnderIt) {
    enter("FREE_MODE");
    Object* tractor = named("Showcase_1");
    Object* shadow = named("Showcase_1_shadow");
    ASSERT_NE(tractor, nullptr);
    ASSERT_NE(shadow, nullptr);
    auto* show = tractor->get_component<Presentation>();
    ASSERT_NE(show, nullptr);
    float furthest = tractor->position().x;
    // `move` reads the other way round here: it turns true when the show is over. The limit of
    // 3600 frames, one minute, keeps a show that never ends from hanging the test. The shadow is
    // checked after each frame, so it may not lag behind the tractor even once, and its height
    // stays fixed.
    for (int frame = 0; frame < 60 * 60 && !show->move; ++frame) {
        engine->frame();
        furthest = std::max(furthest, tractor->position().x);
        ASSERT_FLOAT_EQ(shadow->position().x, tractor->position().x);
        ASSERT_FLOAT_EQ(shadow->position().z, tractor->position().z);
        ASSERT_FLOAT_EQ(shadow->position().y, -1.9f);
    }
    ASSERT_TRUE(show->move) << "the show never ended";
    EXPECT_NEAR(furthest, 35.5f, 0.1f);
    EXPECT_NEAR(tractor->position().x, 20.0f, 0.1f);
    const Vec3 stopped = tractor->position();
    engine->run_frames(120);
    // Exact equality is meant: once the show is over the tractor may not creep at all in two
    // seconds.
    EXPECT_EQ(tractor->position(), stopped);
}

// The wheels grip by what they stand on: the road's surface (asphalt, sand, snow), mud and ice on
// it, and the season's ground beside it.
TEST_F(LevelBehaviours, TheWheelsGripByTheGroundUnderThem) {
    struct Case {
        const char* level;
        const char*
            where;  // an object to stand the truck on, "" for the start, "off" 25 m beside it
        float friction;
    };
    // Rows of the same level differ only in where the truck stands, so they tell the road's own
    // grip from that of a patch on it or the ground beside it.
    const Case cases[] = {
        {"Level_5", "", 1.0f},   {"Level_5", "Road_zones/Mud_1", 0.4f},   {"Level_5", "off", 0.9f},
        {"Level_16", "", 0.45f}, {"Level_16", "Road_zones/Ice_1", 0.12f}, {"Level_24", "", 0.65f},
    };
    for (const Case& c : cases) {
        enter(c.level);
        Object* truck = named("Kamaz");
        ASSERT_NE(truck, nullptr);
        auto* car = truck->get_component<TruckController>();
        ASSERT_NE(car, nullptr);
        Vec3 at = truck->position();
        if (std::string(c.where) == "off") {
            // The ground beside the road may lie higher than the road, so the truck is dropped
            // from 6 m up. That fall takes about 1.1 s of the two seconds run below, which leaves
            // the rest for settling on the wheels.
            at += truck->right() * 25.0f;
            at.y += 6.0f;
        } else if (*c.where) {
            Object* spot = engine->scene().find_path(c.where);
            ASSERT_NE(spot, nullptr) << c.where;
            // The truck's origin is its centre of mass, about a metre above its wheels' contact,
            // so it is set down a little above the patch.
            at = spot->position() + Vec3(0.0f, 1.4f, 0.0f);
        }
        truck->set_position(at);
        engine->run_frames(120);
        PhysicsBackend* physics = engine->physics().backend();
        ASSERT_NE(physics, nullptr);
        for (int wheel = 0; wheel < 2; ++wheel) {
            WheelState state = physics->wheel_state(car->vehicle(), wheel);
            // Contact comes first, since the friction of a wheel in the air says nothing about the
            // ground.
            ASSERT_TRUE(state.in_contact) << c.level << " " << c.where;
            EXPECT_FLOAT_EQ(state.ground_friction, c.friction)
                << c.level << " " << c.where << ", wheel " << wheel;
        }
    }
}

// The boards' words follow the language the player chose: Russian at the even places of the level's
// language list, English at the odd ones.
TEST_F(LevelBehaviours, TheBoardsSpeakThePlayersLanguage) {
    for (const char* level : {"Level_1", "FREE_MODE"})
        for (int language : {0, 1}) {
            reset_cross_scene_flags();
            flags::Menu_zv.Text_Perevod = language;
            AppOptions options;
            options.headless = true;
            options.asset_dir = ZORVANT_ASSET_DIR;
            options.generated_dir = ZORVANT_GENERATED_DIR;
            engine = make_engine(options);
            flags::Menu_zv.DostavkaSeasonsMode = true;
            ASSERT_TRUE(engine->scenes().load(level));
            engine->run_frames(2);
            Object* settings = named("Settings_game");
            ASSERT_NE(settings, nullptr) << level;
            auto* language_switch = settings->get_component<Settings_game_zv>();
            ASSERT_NE(language_switch, nullptr);
            // The loop below indexes the list up to this count, so a shorter list has to stop the
            // test here.
            ASSERT_EQ(language_switch->RUS_ENG_PEREVOD.size(), Settings_game_zv::kLanguageObjects)
                << level;
            for (std::size_t i = 0; i < Settings_game_zv::kLanguageObjects; ++i) {
                Object* word = language_switch->RUS_ENG_PEREVOD[i].get();
                ASSERT_NE(word, nullptr) << level << " " << i;
                const bool russian = i % 2 == 0;
                // With language 1 the even entries must be on and the odd ones off; with language
                // 0 entry 0 gives true == false, so it must be off, and entry 1 gives false ==
                // false, so it must be on.
                EXPECT_EQ(word->active_self(), russian == (language == 1))
                    << level << ": " << word->path();
            }
        }
}

// A shipped level, entered from the menu and driven for a while, writes nothing to the log: every
// component finds what it expects.
TEST_F(LevelBehaviours, EveryShippedLevelRunsWithoutAWarning) {
    std::vector<std::string> levels = {"FREE_MODE", "Level_gora"};
    for (int i = 1; i <= 28; ++i) levels.push_back("Level_" + std::to_string(i));
    for (const std::string& level : levels) {
        enter(level);
        auto& input = engine->system<InputModel>();
        // Set after enter(), as the input belongs to the engine just made. It holds for all 300
        // frames, five seconds of driving.
        input.scripted_drive = DriveInput{0.6f, 0.0f, 0.0f};
        engine->run_frames(300);
        for (const std::string& line : engine->log().recent())
            ADD_FAILURE() << level << ": " << line;
    }
}

}  // namespace
}  // namespace zv
