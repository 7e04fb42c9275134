// What the rest of the game relies on in the truck template: its names and tags, the wheel
// sensors and the finish box riding along into trigger zones, the truck camera's parts, and the
// level HUD's own buttons taking over the truck's light and gear controls.

#include <gtest/gtest.h>

#include <set>
#include <string>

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
    for (Collider* c : truck().get_components_in_children<Collider>()) {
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

}  // namespace
}  // namespace zv
