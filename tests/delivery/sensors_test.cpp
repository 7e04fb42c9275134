/*
 * Checks what ends a delivery run or changes the level around the truck: the finish, the loss of
 * the load, the die zones, fences that come loose and the setup of a free ride. The level tests
 * build a scene from the fixture's JSON, place objects or set the truck's speed by hand, and step
 * to a frame on which the sensor makes its periodic check. Results are read from the global flags;
 * the panels follow them, so tests of panels run one more frame. The fence and free ride tests use
 * a bare engine and reset those flags themselves, because the flags outlive an engine.
 */
#include "delivery/finish.h"
#include "delivery/free_mode_game.h"
#include "delivery/game_pause_zv.h"
#include "delivery/player_trigger_distruct.h"
#include "delivery/potera_gruza.h"
#include "delivery/triger_die.h"
#include "delivery_test_fixture.h"
#include "engine/camera.h"
#include "engine/physics_world.h"
#include "engine/preference_store.h"
#include "engine/ui_model.h"
#include "platform/truck_camera.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using nlohmann::json;
using Sensors = DeliveryLevelTest;

// The truck stands at the origin with its finish box 4 units ahead (z = 4).
TEST_F(Sensors, TheFinishNeedsTheBoxInsideSixUnitsAndTheTruckBelowOneKmh) {
    struct Case {
        float distance;
        float speed_kmh;
        bool finishes;
    };
    // Both limits are strict: a gap of exactly 6 units or a speed of exactly 1 km/h does not
    // finish. Each failing row breaks one limit while keeping the other, so a failure points at
    // one condition.
    const Case cases[] = {
        {5.9f, 0.0f, true},
        {6.0f, 0.0f, false},
        {3.0f, 1.0f, false},
        {3.0f, 0.99f, true},
    };
    for (const Case& c : cases) {
        json data = level_data();
        // The gap is measured from the truck's box at z = 4, not from its origin, so 5.9 puts the
        // finish at z = 9.9.
        data["objects"][4]["position"] = {0, 0, 4.0 + c.distance};
        add_level(kLevel, kLevelIndex, data);
        enter_level();
        // The level is entered anew for each case, so the speed has to be set afterwards, on the
        // truck now in the scene.
        truck().speed = c.speed_kmh;
        run_to_multiple_of(Finish::kCheckPeriod);
        EXPECT_EQ(flags::Finish.Finish_level, c.finishes ? 1 : 0)
            << c.distance << " units, " << c.speed_kmh << " km/h";
        EXPECT_EQ(find("Finishbox")->active_self(), !c.finishes);
    }
}

TEST_F(Sensors, TheFinishIsCheckedOnlyEveryTwentyFrames) {
    json data = level_data();
    // The finish is 2 units from the box at z = 4, well inside the limit, so timing alone decides
    // this test.
    data["objects"][4]["position"] = {0, 0, 6};
    add_level(kLevel, kLevelIndex, data);
    enter_level();
    run_to_multiple_of(Finish::kCheckPeriod);
    // The first finish raised the flag and switched the box off. Both are undone by hand so that a
    // second finish can be seen.
    flags::Finish.Finish_level = 0;
    find("Finishbox")->set_active(true);
    flags::GAME_PAUSE_zv.PAUSED_GAME = 1;  // keep the level controller's hands off the flags
    // The last check was on a multiple of the period, so the next 19 frames must leave the flag at
    // 0 and the 20th must raise it.
    run_frames(Finish::kCheckPeriod - 1);
    EXPECT_EQ(flags::Finish.Finish_level, 0);
    run_frames(1);
    EXPECT_EQ(flags::Finish.Finish_level, 1);
}

// The truck stops in the finish, and before the player presses the finish panel's button the load
// falls off. From the frame the loss shows, the game-over panel stays, the finish never comes back
// and nothing is paid, however long the truck stands there.
TEST_F(Sensors, ALoadLostAfterTheFinishHoldsGameOverAndPaysNothing) {
    json data = level_data();
    data["objects"][4]["position"] = {0, 0, 6};
    add_level(kLevel, kLevelIndex, data);
    enter_level();
    PreferenceStore& prefs = engine->prefs();
    prefs.set_int("Money_all", 1000);
    // Counted after the starting money is written, so that any later save shows up as a
    // difference.
    const int saves = prefs.save_count();
    run_to_multiple_of(Finish::kCheckPeriod);
    // The check raises the flag; one frame more lets the finish panel appear.
    run_frames(1);
    ASSERT_EQ(flags::Finish.Finish_level, 1);
    ASSERT_TRUE(visible("FinishPanel"));

    // Eight units behind the truck is beyond the 5 units at which a load still counts as carried.
    find("Gruz")->set_position(Vec3(0.0f, 0.0f, -8.0f));
    run_to_multiple_of(potera_gruza::kCheckPeriod);
    run_frames(1);
    // At one finish check every 20 frames, 600 frames give the truck, still standing in the
    // finish, 30 chances to win again.
    for (int frame = 0; frame < 600; ++frame) {
        ASSERT_EQ(flags::GAME_PAUSE_zv.game_over, 1) << "frame " << frame;
        ASSERT_EQ(flags::Finish.Finish_level, 0) << "frame " << frame;
        ASSERT_TRUE(visible("GameOverPanel")) << "frame " << frame;
        ASSERT_FALSE(visible("FinishPanel")) << "frame " << frame;
        run_frames(1);
    }
    // The finish button, pressed however it is reached, pays nothing and leaves nothing.
    controller().Complete_level_ok();
    // Time for a delayed payment or change of scene to happen, if the button had started one.
    run_seconds(4.5);
    EXPECT_EQ(scene_name(), kLevel);
    EXPECT_EQ(prefs.get_int("Money_all", 0), 1000);
    EXPECT_EQ(prefs.get_int("Level_s1", 1), 1);
    EXPECT_EQ(prefs.save_count(), saves);
    EXPECT_EQ(flags::Menu_zv.LEVEL_COMPLETEDS, 0);
}

TEST_F(Sensors, TheLoadExactlyAtItsLimitIsStillCarriedAndBeyondItTheLevelIsLost) {
    struct Case {
        float distance;
        bool lost;
    };
    // The limit belongs to the carried side: 5.0 units is kept and 5.01 is lost.
    for (const Case& c : {Case{5.0f, false}, Case{5.01f, true}}) {
        enter_level();
        flags::Finish.Finish_level = 1;  // a finish already seen is overridden by the loss
        find("Gruz")->set_position(Vec3(0.0f, 0.0f, -c.distance));
        run_to_multiple_of(potera_gruza::kCheckPeriod);
        EXPECT_EQ(flags::GAME_PAUSE_zv.game_over, c.lost ? 1 : 0) << c.distance;
        if (c.lost) {
            // The loss clears the finish within the same check; the panels are looked at a frame
            // later.
            EXPECT_EQ(flags::Finish.Finish_level, 0);
            run_frames(1);
            EXPECT_TRUE(visible("GameOverPanel"));
            EXPECT_FALSE(visible("FinishPanel"));
        }
    }
}

// The zone reacts to the name of what enters it: Koleso1 counts, while another wheel, the truck
// itself and its finish box do not. A loss sets the game-over flag, switches the shadow projector
// off and disables the truck camera, all within the trigger call, so no frame is run before
// checking.
TEST_F(Sensors, OnlyTheFirstWheelEnteringADieZoneLosesTheLevelAndFreezesTheCamera) {
    json data = level_data();
    data["objects"].push_back({{"name", "ShadowProjector"}});
    data["objects"].push_back(
        {{"name", "DieZone"},
         {"components", {{{"type", "Triger_die"}, {"ShadowProjector", "ShadowProjector"}}}}});
    // More zones, as a level has dozens: all start in the same frame and find the same camera.
    for (const char* name : {"DieZone2", "DieZone3"})
        data["objects"].push_back({{"name", name}, {"components", {{{"type", "Triger_die"}}}}});
    add_level(kLevel, kLevelIndex, data);
    struct Case {
        const char* entering;
        bool lost;
    };
    for (const Case& c : {Case{"Koleso2", false}, Case{"Kamaz", false}, Case{"Finishbox", false},
                          Case{"Koleso1", true}}) {
        enter_level();
        auto* zone = find("DieZone")->get_component<Triger_die>();
        ASSERT_NE(zone->camera(), nullptr);
        for (const char* other : {"DieZone2", "DieZone3"})
            EXPECT_EQ(find(other)->get_component<Triger_die>()->camera(), zone->camera()) << other;
        zone->on_trigger_enter(*find(c.entering));
        EXPECT_EQ(flags::GAME_PAUSE_zv.game_over, c.lost ? 1 : 0) << c.entering;
        EXPECT_EQ(find("ShadowProjector")->active_self(), !c.lost) << c.entering;
        EXPECT_EQ(find("MainCameraGame")->get_component<TruckCamera>()->enabled(), !c.lost)
            << c.entering;
    }
}

// A fence that enters a trigger of the truck comes loose above 0.005 km/h; one already inside
// (the truck stood against it) once the truck is past walking pace, not while it rocks in place.
TEST(FenceLoosening, AFenceBrushedByAMovingTruckBecomesALooseBodyOfMassTwenty) {
    struct Case {
        const char* tag;
        float speed_kmh;
        bool already_inside;
        bool loosens;
    };
    // On entry the limit is strict: 0.005 km/h leaves the fence standing and 0.006 loosens it. For
    // a fence already inside, 0.5 is too slow and 1.1 is enough. An object without the Ograda tag
    // stays fixed even at 40 km/h.
    const Case cases[] = {
        {"Ograda", 0.0f, false, false},   {"Ograda", 0.005f, false, false},
        {"Ograda", 0.006f, false, true},  {"Untagged", 40.0f, false, false},
        {"Ograda", 0.5f, true, false},    {"Ograda", 1.1f, true, true},
        {"Untagged", 40.0f, true, false},
    };
    for (const Case& c : cases) {
        reset_cross_scene_flags();
        Engine engine(EngineConfig{}, nullptr);
        Object* kamaz = engine.scene().create_object("Kamaz");
        auto* sensor = kamaz->add_component<PlayerTriggerDistruct>();
        Object* fence = engine.scene().create_object("Fence");
        fence->set_tag(c.tag);
        fence->add_component<Collider>();
        // The sensor takes the speed from this global flag, so the bare Kamaz object needs no car
        // controller.
        flags::PlayerCarManager.CurrentPlayerSpeedStatic = c.speed_kmh;
        if (c.already_inside)
            sensor->on_trigger_stay(*fence);
        else
            sensor->on_trigger_enter(*fence);
        auto* body = fence->get_component<Rigidbody>();
        EXPECT_EQ(body != nullptr, c.loosens)
            << c.tag << " at " << c.speed_kmh << (c.already_inside ? " inside" : "");
        if (!body) continue;
        EXPECT_FLOAT_EQ(body->mass, 20.0f);
        EXPECT_TRUE(body->interpolate);
        EXPECT_FALSE(body->continuous);
        // A second Rigidbody on the same fence would be an error, so the sensor has to notice the
        // one it added before.
        sensor->on_trigger_enter(*fence);  // brushed again: still one body
        EXPECT_EQ(fence->get_components_in_children<Rigidbody>().size(), 1u);
    }
    reset_cross_scene_flags();
}

// Only the sky box is handed over. The camera is found by the component itself when it starts in
// the first frame, which is why MainCamera is compared with the lens afterwards.
TEST(FreeRide, EnlargesTheSkyBoxAndWidensTheCamerasClipRange) {
    reset_cross_scene_flags();
    Engine engine(EngineConfig{}, nullptr);
    Object* sky = engine.scene().create_object("SkyBox");
    Object* camera = engine.scene().create_object("Camera");
    auto* lens = camera->add_component<Camera>();
    auto* free_ride = engine.scene().create_object("FreeMode")->add_component<FreeModeGame>();
    free_ride->SkyBoxes = sky;
    engine.frame();
    EXPECT_TRUE(flags::FreeModeGame.FreeMode);
    EXPECT_EQ(sky->local_scale(), Vec3(350.0f));
    EXPECT_EQ(free_ride->MainCamera, lens);
    EXPECT_FLOAT_EQ(lens->near_clip, 0.15f);
    EXPECT_FLOAT_EQ(lens->far_clip, 355.0f);
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
