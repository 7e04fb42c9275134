// Every parking level scene, loaded through the real engine on its own: it loads without a
// scene-data fault, it sits at its build index, its record names the right level and the next
// one, the truck's start and the bay stand clear on level ground, the bay's sensor and marker are
// there, and every fence piece is something a truck can touch.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "built_levels.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "parking/finish_trigger_parking.h"
#include "parking/game_manager_parking.h"
#include "platform/sky.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

constexpr int kLevels = 30;
constexpr int kFirstIndex = 33;  // the build index of level 1
// The truck, from its template: 2.5 m wide, 7.75 m long, its origin riding about 1 m up.
constexpr float kTruckHalfWidth = 1.25f;
constexpr float kTruckHalfLength = 3.9f;

class ParkingLevelScene : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        engine = built_levels::fresh_engine();
        ASSERT_TRUE(engine->scenes().load(name())) << name() << " is not in the build list";
        engine->frame();
        error = engine->scenes().last_error();
    }
    std::string name() const { return "ParkingLevel_" + std::to_string(GetParam()); }
    Object* named(const char* n) const { return engine->scene().find(n, true); }
    // The ground under a point, from just above it (inside a garage: under its roof).
    std::optional<RayHit> down(const Vec3& at, float above = 1.5f) {
        return engine->physics().ray_cast(at + Vec3(0, above, 0), at - Vec3(0, 6, 0));
    }

    std::unique_ptr<Engine> engine;
    std::string error;
};

TEST_P(ParkingLevelScene, LoadsAtItsBuildIndexWithItsRecord) {
    ASSERT_EQ(error, "");
    EXPECT_EQ(engine->scene().build_index(), kFirstIndex + GetParam() - 1);
    Object* record_object = named("GAMEMANAGERPARKING");
    ASSERT_NE(record_object, nullptr);
    auto* record = record_object->get_component<GAME_MANAGER_PARKING>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CurrentLevelParkingID, GetParam());
    EXPECT_EQ(record->namelevel,
              GetParam() == kLevels ? name() : "ParkingLevel_" + std::to_string(GetParam() + 1));
    EXPECT_GT(record->Money_Nagrada3, 0);
    // The level's own sky and sun; no set-up, no camera and no interface of its own.
    ASSERT_NE(named("Light_Sun"), nullptr);
    EXPECT_NE(named("Light_Sun")->get_component<Light>(), nullptr);
    EXPECT_NE(named("Light_Sun")->get_component<Sky>(), nullptr);
    EXPECT_EQ(named("LEVEL_MANAGER_ZMK1"), nullptr);
    EXPECT_EQ(named("CANVAS_GAME"), nullptr);
    EXPECT_EQ(named("MainCameraGame"), nullptr);
}

TEST_P(ParkingLevelScene, TheBayHasItsSensorAndAMarkerItHidesOnFinish) {
    ASSERT_EQ(error, "");
    Object* bay = named("Parking_bay");
    ASSERT_NE(bay, nullptr);
    auto* sensor = bay->get_component<FinishTrigger_Parking>();
    ASSERT_NE(sensor, nullptr);
    Collider* trigger = bay->get_component<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->is_trigger);
    ASSERT_NE(sensor->Finish_object, nullptr);
    EXPECT_TRUE(sensor->Finish_object->active());
    EXPECT_FALSE(sensor->Finish_object->get_components_in_children<MeshRenderer>().empty())
        << "the marker is something to see";
    // The plan's bay is this bay.
    Object* plan_bay = named("Parking_plan") ? named("Parking_plan")->find_child("Bay") : nullptr;
    ASSERT_NE(plan_bay, nullptr);
    EXPECT_LT(glm::distance(plan_bay->position(), bay->position()), 0.01f);
    EXPECT_GT(glm::dot(plan_bay->forward(), bay->forward()), 0.999f);
    // The sensor lies under the bay's middle, within its lines.
    Vec3 size = plan_bay->lossy_scale();
    EXPECT_LT(trigger->size.x, size.x - 2.0f * kTruckHalfWidth + 0.3f);
    EXPECT_LT(trigger->size.z, size.z);
}

TEST_P(ParkingLevelScene, TheBayAndTheStartAreClearAndLevel) {
    ASSERT_EQ(error, "");
    Object* bay = named("Parking_plan")->find_child("Bay");
    Object* start = named("StartPosPlayerPark");
    ASSERT_NE(start, nullptr);
    const Vec3 size = bay->lossy_scale();
    const Vec3 centre = bay->position();
    // Level: the ground at the bay's corners within a few centimetres of its middle.
    auto middle = down(centre);
    ASSERT_TRUE(middle.has_value());
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
            Vec3 at = centre + bay->right() * (x * (size.x - 0.4f)) +
                      bay->forward() * (z * (size.z - 0.4f));
            auto hit = down(at);
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->point.y, middle->point.y, 0.08f) << "the bay is not level";
        }
    // Clear: nothing solid across the bay at a truck's heights.
    for (float height : {0.7f, 1.6f, 2.8f})
        for (float x : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
            Vec3 side = bay->right() * (x * (size.x - 0.5f)) + Vec3(0, height, 0);
            Vec3 a = centre + side - bay->forward() * (0.5f * size.z - 0.3f),
                 b = centre + side + bay->forward() * (0.5f * size.z - 0.3f);
            auto hit = engine->physics().ray_cast(a, b);
            EXPECT_FALSE(hit.has_value()) << "something stands in the bay ("
                                          << (hit && engine->physics().object_of(hit->shape)
                                                  ? engine->physics().object_of(hit->shape)->path()
                                                  : "?")
                                          << ")";
        }
    // The truck's start: its origin at its ride height over the ground, with room round it.
    auto ground = down(start->position());
    ASSERT_TRUE(ground.has_value());
    EXPECT_GT(start->position().y - ground->point.y, 0.9f);
    EXPECT_LT(start->position().y - ground->point.y, 1.3f);
    for (float height : {0.0f, 1.2f})
        for (float x : {-1.0f, 1.0f}) {
            Vec3 side = start->right() * (x * kTruckHalfWidth) + Vec3(0, height, 0);
            auto hit = engine->physics().ray_cast(
                start->position() + side - start->forward() * kTruckHalfLength,
                start->position() + side + start->forward() * kTruckHalfLength);
            EXPECT_FALSE(hit.has_value()) << "something stands where the truck starts";
        }
}

TEST_P(ParkingLevelScene, FencesAndConesAreSeparatePiecesATruckCanTouch) {
    ASSERT_EQ(error, "");
    auto fences = engine->scene().find_all_with_tag("Ograda");
    EXPECT_GE(fences.size(), 2u) << "a parking level without fences or cones";
    for (Object* fence : fences) {
        Collider* c = fence->get_component<Collider>();
        ASSERT_NE(c, nullptr) << fence->path()
                              << ": its own collider, so a touch counts this piece";
        EXPECT_FALSE(c->is_trigger) << fence->path();
        for (Object* child : fence->children())
            EXPECT_NE(child->tag(), "Ograda") << child->path() << " inside another piece";
    }
}

TEST_P(ParkingLevelScene, TheWayInLeadsFromTheStartIntoTheBay) {
    ASSERT_EQ(error, "");
    Object* plan = named("Parking_plan");
    ASSERT_NE(plan, nullptr);
    std::vector<Object*> legs;
    for (Object* child : plan->children())
        if (child->name().rfind("Leg_", 0) == 0) legs.push_back(child);
    ASSERT_FALSE(legs.empty());
    Object* bay = plan->find_child("Bay");
    EXPECT_LT(glm::distance(legs.back()->position(), bay->position()), 0.01f)
        << "the last leg ends in the bay";
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const std::string& n = legs[i]->name();
        EXPECT_EQ(n.rfind("Leg_" + std::to_string(i + 1) + "_", 0), 0u) << n;
        EXPECT_TRUE(n.ends_with("_forward") || n.ends_with("_reverse")) << n;
        // On the ground where the truck can drive.
        auto ground = down(legs[i]->position());
        ASSERT_TRUE(ground.has_value()) << n;
        EXPECT_NEAR(ground->point.y, legs[i]->position().y, 0.1f) << n;
    }
}

std::vector<int> all_levels() {
    std::vector<int> n;
    for (int i = 1; i <= kLevels; ++i) n.push_back(i);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkingLevelScene, ::testing::ValuesIn(all_levels()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "ParkingLevel_" + std::to_string(p.param);
                         });

// Through the thirty, the rewards grow, and the later ones are in the other seasons' landscapes.
TEST(ParkingLevels, RewardsGrowAndTheSeasonsTurn) {
    std::ifstream in(std::string(ZORVANT_GENERATED_DIR) + "/parking_levels.json");
    ASSERT_TRUE(in) << "no parking_levels.json in the build";
    const nlohmann::json list = nlohmann::json::parse(in).at("levels");
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kLevels));
    int previous = 0;
    for (const auto& level : list) {
        int first = level.at("rewards")[0];
        EXPECT_GT(first, previous) << level.at("scene");
        previous = first;
    }
    std::set<std::string> grounds;
    for (int n : {1, 15, 20, 28}) {
        std::ifstream scene(std::string(ZORVANT_GENERATED_DIR) + "/scenes/ParkingLevel_" +
                            std::to_string(n) + ".json");
        const nlohmann::json data = nlohmann::json::parse(scene);
        for (const auto& o : data.at("objects"))
            if (o.at("name") == "Terrain")
                grounds.insert(o.at("children")[0].at("components")[0].value("texture", ""));
        for (const auto& o : data.at("objects"))
            if (o.at("name") == "Lots")
                grounds.insert(o.at("children")[0].at("components")[0].value("texture", ""));
    }
    EXPECT_TRUE(grounds.count("snow")) << "no winter level";
    EXPECT_TRUE(grounds.count("sand")) << "no desert level";
    EXPECT_TRUE(grounds.count("grass")) << "no green level";
}

}  // namespace
}  // namespace zv
