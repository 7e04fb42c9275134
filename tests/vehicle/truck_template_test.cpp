// What the rest of the game relies on in the truck template: its names and tags, the wheel
// sensors and the finish box riding along into trigger zones, the truck camera's parts, and the
// level HUD's own buttons taking over the truck's light and gear controls.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "effects/carmat_dirt.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_model.h"
#include "platform/cab_camera_point.h"
#include "platform/load_view_pivot.h"
#include "platform/truck_camera.h"
#include "truck_fixture.h"
#include "vehicle/load_bed.h"
#include "vehicle/mobile_controls.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

// A trigger zone that remembers who entered it, as the level's die, mud and water zones see them.
class ZoneLog : public Component {
  public:
    std::set<std::string> entered;
    void on_trigger_enter(Object& other) override {
        entered.insert(other.name() + "/" + other.tag());
    }
};

class TruckTemplateTest : public TruckTest {
  protected:
    void SetUp() override {
        TruckTest::SetUp();
        engine->registry().add<ZoneLog>("ZoneLog");
    }
};

TEST_F(TruckTemplateTest, WheelSensorsAndTheFinishBoxRideIntoTriggerZones) {
    const json zone =
        json::array({{{"name", "Zone"},
                      {"position", {0.0f, 0.5f, 40.0f}},
                      {"components",
                       {{{"type", "Collider"}, {"size", {12.0f, 1.0f, 4.0f}}, {"is_trigger", true}},
                        {{"type", "ZoneLog"}}}}}});
    load_scene(flat_ground(), zone);
    settle();
    auto* log = engine->scene().find("Zone")->get_component<ZoneLog>();
    EXPECT_TRUE(log->entered.empty()) << "something of the truck reached 40 m away";
    drive(1.0f, 0.0f, 0.0f);
    run_until([&] { return truck().position().z > 50.0f; }, 30.0f);
    for (const char* expected : {"Koleso1/Player", "Koleso2/Player", "Koleso3/Player",
                                 "Koleso4/Player", "Finishbox/Player"})
        EXPECT_TRUE(log->entered.count(expected)) << expected << " never entered the zone";
}

TEST_F(TruckTemplateTest, CarriesTheNamesAndTagsTheLevelsLookFor) {
    load_scene(flat_ground());
    EXPECT_EQ(truck().tag(), "Player");
    for (const char* name :
         {"PlayerMesh", "Finishbox", "Pivot_camera", "GruzModeCam", "MirrorsZerkala"})
        EXPECT_NE(truck().find_descendant(name), nullptr) << name;
    // Every solid part of the truck is the player's, so bays and fences know what touched them.
    int solids = 0;
    // The fence sensor reaches past the body: it must not count as the truck for a parking bay.
    for (Collider* c : truck().get_components_in_children<Collider>()) {
        if (c->object().name() == "Fence_sensor") {
            EXPECT_EQ(c->object().tag(), "Untagged");
            EXPECT_TRUE(c->is_trigger);
            continue;
        }
        EXPECT_EQ(c->object().tag(), "Player") << c->object().path();
        if (!c->is_trigger) ++solids;
    }
    EXPECT_GE(solids, 5);
    EXPECT_NE(truck().get_component<Rigidbody>(), nullptr);
    EXPECT_NE(truck().get_component<CarController>(), nullptr);
    EXPECT_NE(truck().get_component_in_children<LoadViewPivot>(), nullptr);
    EXPECT_NE(truck().get_component_in_children<CabCameraPoint>(), nullptr);
    // The bed marker sits where its comment says a load goes.
    EXPECT_FALSE(bed().comment.empty());
    EXPECT_NEAR(bed().object().local_position().y, 0.55f, 1e-4f);
    EXPECT_NEAR(bed().object().local_position().z, -1.3f, 1e-4f);
}

TEST_F(TruckTemplateTest, TheCabViewHidesTheCabModelAndTheTruckStillDrives) {
    const json camera = json::array({{{"name", "MainCameraGame"}, {"template", "MainCameraGame"}}});
    load_scene(flat_ground(), camera);
    settle();
    auto* cam = engine->scene().find("MainCameraGame")->get_component<TruckCamera>();
    ASSERT_NE(cam, nullptr);
    cam->ChangeCamera();
    EXPECT_EQ(cam->view, TruckCamera::FPS) << "the truck's cab camera point was not found";
    EXPECT_FALSE(truck().find_descendant("PlayerMesh")->active_self());
    // The cab model carries no collider, so hiding it leaves the truck's body and wheels alone.
    drive(1.0f, 0.0f, 0.0f);
    run_seconds(3.0f);
    EXPECT_GT(car().speed, 10.0f);
    EXPECT_NEAR(truck().position().y, kRideHeight, 0.1f);
    for (int press : {3, 4, 1}) {
        cam->ChangeCamera();
        EXPECT_EQ(TruckCamera::CurrentNumberCam, press);
        EXPECT_TRUE(truck().find_descendant("PlayerMesh")->active_self());
    }
}

// A level HUD with its own headlights and gear buttons, as the level canvas has them.
json level_hud() {
    auto button = [](const char* name, float x) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "UiRect"},
                       {"anchor_min", {0.5, 0.5}},
                       {"anchor_max", {0.5, 0.5}},
                       {"anchored_position", {x, 0}},
                       {"size", {100, 100}}},
                      {{"type", "UiImage"}},
                      {{"type", "UiButton"}}}}};
    };
    return json::array({{{"name", "Canvas"},
                         {"components", {{{"type", "UiCanvas"}}}},
                         {"children",
                          {{{"name", "Game_Hud"},
                            {"components",
                             {{{"type", "UiRect"},
                               {"anchor_min", {0, 0}},
                               {"anchor_max", {1, 1}},
                               {"size", {0, 0}}},
                              {{"type", "UiPanel"}}}},
                            {"children",
                             {button("LightButton", -300), button("GearUpButton", 0),
                              button("GearDownButton", 300), button("GearAutoButton", 600)}}}}}}});
}

TEST_F(TruckTemplateTest, TheLevelsOwnButtonsWorkTheTruckAndTheirTwinsStayHidden) {
    // The truck comes after the level's HUD, as the level set-up makes them.
    load_scene(level_hud());
    Object* hud = engine->scene().find("Game_Hud", true);
    ASSERT_NE(car().controls(), nullptr);
    EXPECT_EQ(car().controls()->object().parent(), hud)
        << "the controls should show and hide with the HUD";
    settle(0.2f);
    auto& ui = engine->system<UiModel>();
    EXPECT_FALSE(engine->scene().find("TruckLightButton", true)->active());
    ASSERT_TRUE(ui.click(*engine->scene().find("LightButton")));
    EXPECT_EQ(car().light_mode, 1);
    ASSERT_TRUE(ui.click(*engine->scene().find("GearUpButton")));
    EXPECT_TRUE(car().manual);
    EXPECT_EQ(car().gear, 2);
    ASSERT_TRUE(ui.click(*engine->scene().find("GearAutoButton")));
    EXPECT_FALSE(car().manual) << "the way back to the automatic gearbox";
    // Hiding the level's HUD hides the pedals with it.
    hud->set_active(false);
    EXPECT_FALSE(engine->scene().find("ThrottlePedal", true)->active());
}

// The truck's dirt shows on all of it: standing in mud, the body, tyres, discs and wings of every
// wheel get their overlays' opacity raised together, and in water it falls again.
TEST_F(TruckTemplateTest, EveryDirtOverlayOfTheTruckDarkensInMudAndClearsInWater) {
    auto zone = [](const char* name, const char* type, float z) {
        return json{
            {"name", name},
            {"position", {0.0f, 0.5f, z}},
            {"components",
             {{{"type", "Collider"}, {"shape", "box"}, {"size", {12, 4, 20}}, {"is_trigger", true}},
              {{"type", type}}}}};
    };
    load_scene(flat_ground(), json::array({zone("Mud", "DirtMode", 20.0f),
                                           zone("Water", "WaterSpalshes", 70.0f)}));
    auto* dirt = truck().get_component<CarmatDirt>();
    ASSERT_NE(dirt, nullptr);
    ASSERT_EQ(dirt->CarDirt.size(), 1u);
    ASSERT_EQ(dirt->KolesoMat.size(), 3u);
    std::vector<MeshRenderer*> overlays;
    for (MeshRenderer* r : truck().get_components_in_children<MeshRenderer>())
        if (r->object().name().starts_with("Dirt_")) overlays.push_back(r);
    ASSERT_GE(overlays.size(), 15u);
    for (MeshRenderer* r : overlays) {
        EXPECT_TRUE(r->transparent) << r->object().path();
        EXPECT_FLOAT_EQ(r->color.a, 0.0f) << r->object().path() << ": the truck starts clean";
    }
    settle();
    drive(0.5f, 0.0f, 0.0f);
    run_until([&] { return truck().position().z > 20.0f; }, 20.0f);
    settle(6.0f);
    EXPECT_GT(dirt->Alpha, 0.4f);
    EXPECT_FLOAT_EQ(dirt->Alpha2, 1.0f);
    for (MeshRenderer* r : overlays)
        EXPECT_GT(r->color.a, 0.3f) << r->object().path() << " stayed clean in the mud";
    const float muddy = dirt->Alpha;
    drive(0.6f, 0.0f, 0.0f);
    run_until([&] { return truck().position().z > 70.0f; }, 20.0f);
    settle(4.0f);
    EXPECT_LT(dirt->Alpha, muddy - 0.2f);
    EXPECT_LT(dirt->Alpha2, 0.9f);
}

// The headlamps' flares show while the lamps are lit, and dim with the camera's distance.
TEST_F(TruckTemplateTest, TheHeadlampFlaresShowOnlyWhileTheLampsAreLit) {
    load_scene(flat_ground());
    settle(0.5f);
    std::vector<LensFlare*> flares;
    for (const char* lamp : {"Fara_L", "Fara_R"}) {
        Object* o = truck().find_descendant(lamp);
        ASSERT_NE(o, nullptr) << lamp;
        auto* flare = o->get_component<LensFlare>();
        ASSERT_NE(flare, nullptr) << lamp;
        flares.push_back(flare);
    }
    for (LensFlare* f : flares) EXPECT_FALSE(f->enabled());
    car().ToggleLights();
    run_seconds(0.1f);
    for (LensFlare* f : flares) EXPECT_TRUE(f->enabled());
    car().ToggleLights();
    car().ToggleLights();
    run_seconds(0.1f);
    for (LensFlare* f : flares) EXPECT_FALSE(f->enabled());
}

}  // namespace
}  // namespace zv
