// Every generated level, loaded through the real engine: it loads without a scene-data fault, it
// holds what the level rules need, its road can be driven from the start to the finish, nothing
// on the road kills or blocks the truck, and the levels open one another in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "built_levels.h"
#include "delivery/finish.h"
#include "delivery/level_manager_zmk1.h"
#include "delivery/potera_gruza.h"
#include "delivery/triger_die.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/light.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"
#include "vehicle/load_bed.h"

namespace zv {
namespace {

using built_levels::build_list;
using built_levels::fresh_engine;

// The truck: 2.5 m wide; its wheels run about 1.1 m either side of its centre line.
constexpr float kWheelTrack = 1.25f;
constexpr float kSteepestGrade = 0.20f;  // what the loaded truck can still climb
constexpr float kTightestBend = 12.0f;   // m, radius at the road's centre
constexpr float kSurfaceTolerance = 0.06f;

enum class Kind { Delivery, FreeRide, Mountain };

struct LevelCase {
    int index;
    std::string name;
    Kind kind;
};

// The store key that opens the delivery level at each build index.
std::string key_of_index(int index) {
    if (index >= 1 && index <= 7) return "Level_" + std::to_string(index);
    if (index >= 8 && index <= 14) return "Level_s" + std::to_string(index - 7);
    return "Level_" + std::to_string(index);
}

constexpr int kDeliveryLevels = 28;  // at build indices 1 to 28

// Every level of the game: the delivery levels by build index, then free ride and the mountain
// wherever the build list has them. A level missing from the list is still a case (under a name
// that says so, or at index -1), so that its tests fail instead of going unseen.
std::vector<LevelCase> level_cases() {
    const std::vector<std::string> names = build_list();
    std::vector<LevelCase> cases;
    for (int i = 1; i <= kDeliveryLevels; ++i) {
        const bool listed = i < static_cast<int>(names.size()) && !names[i].empty();
        cases.push_back({i, listed ? names[i] : "Missing_" + std::to_string(i), Kind::Delivery});
    }
    for (const auto& [name, kind] :
         {std::pair{"FREE_MODE", Kind::FreeRide}, std::pair{"Level_gora", Kind::Mountain}}) {
        const auto at = std::find(names.begin(), names.end(), name);
        cases.push_back(
            {at == names.end() ? -1 : static_cast<int>(at - names.begin()), name, kind});
    }
    return cases;
}

std::vector<LevelCase> cases_of(std::initializer_list<Kind> kinds) {
    std::vector<LevelCase> cases;
    for (const LevelCase& c : level_cases())
        if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end()) cases.push_back(c);
    return cases;
}

template <class T>
std::vector<T*> all_of(Engine& engine) {
    std::vector<T*> found;
    for (const auto& o : engine.scene().objects())
        if (T* c = o->get_component<T>()) found.push_back(c);
    return found;
}

class LevelScene : public ::testing::TestWithParam<LevelCase> {
  protected:
    void SetUp() override {
        engine = fresh_engine();
        // As the menu enters a level: the set-up makes the truck and the finish stays live.
        flags::Menu_zv.DostavkaSeasonsMode = true;
        ASSERT_TRUE(engine->scenes().load(GetParam().name))
            << GetParam().name << " is not in the build list";
        engine->frame();
        error = engine->scenes().last_error();
        Object* r = engine->scene().find("Route", true);
        if (r)
            for (Object* p : r->children()) route.push_back(p);
    }

    Object* named(const char* name) const { return engine->scene().find(name, true); }

    // The level without anything that moves (the truck and its load), so that rays see the road.
    void clear_the_road() {
        for (const auto& o : engine->scene().objects())
            if (o->get_component<Rigidbody>() || o->name() == "Kamaz") engine->destroy(o.get());
        engine->frame();
    }

    std::optional<RayHit> ray(const Vec3& from, const Vec3& to) {
        return engine->physics().ray_cast(from, to);
    }

    std::unique_ptr<Engine> engine;
    std::string error;
    std::vector<Object*> route;
};

// The levels with a finish (all but free ride), and the delivery levels alone.
class LevelWithFinish : public LevelScene {};
class DeliveryLevel : public LevelScene {};

TEST_P(LevelScene, LoadsWithoutSceneDataFaults) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(engine->scene().name(), GetParam().name);
    EXPECT_EQ(engine->scene().build_index(), GetParam().index);
}

TEST_P(LevelScene, HoldsWhatTheLevelRulesNeed) {
    ASSERT_EQ(error, "");
    auto setups = all_of<LEVEL_MANAGER_ZMK1>(*engine);
    ASSERT_EQ(setups.size(), 1u);
    const LEVEL_MANAGER_ZMK1& setup = *setups[0];
    const Kind kind = GetParam().kind;
    EXPECT_NE(setup.Truck_Player_Pos, nullptr);
    if (kind != Kind::FreeRide) {
        // Finishing pays the reward and opens the next level.
        EXPECT_FALSE(setup.NameNextLevelOpen.empty());
        EXPECT_LT(setup.Min_money, setup.Max_money);
    }
    ASSERT_NE(named("Light_Sun"), nullptr);
    EXPECT_NE(named("Light_Sun")->get_component<Light>(), nullptr);
    EXPECT_NE(named("Sounds_level"), nullptr);
    if (setup.Grass_level) {
        EXPECT_NE(named("Grass_Objects"), nullptr);
    }
    if (setup.LightSunReflect) {
        EXPECT_NE(named("Light_Reflect"), nullptr);
    }
    EXPECT_GE(route.size(), 2u);
    EXPECT_FALSE(all_of<Triger_die>(*engine).empty());

    EXPECT_EQ(all_of<Finish>(*engine).size(), kind == Kind::FreeRide ? 0u : 1u);
    auto loads = all_of<potera_gruza>(*engine);
    if (kind == Kind::Delivery) {
        ASSERT_EQ(loads.size(), 1u);
        Object& load = loads[0]->object();
        EXPECT_NE(load.get_component<Rigidbody>(), nullptr);
        EXPECT_FALSE(load.get_components_in_children<Collider>().empty());
    }
    // Fences break loose when a moving truck brushes them: they need a solid collider to touch.
    for (Object* fence : engine->scene().find_all_with_tag("Ograda")) {
        auto colliders = fence->get_components_in_children<Collider>();
        ASSERT_FALSE(colliders.empty()) << fence->path();
        EXPECT_FALSE(colliders[0]->is_trigger) << fence->path();
    }
}

TEST_P(LevelScene, TheTruckAndItsLoadStartOnTheRoad) {
    ASSERT_EQ(error, "");
    ASSERT_GE(route.size(), 2u);
    Object* start = named("Truck_Player_Pos");
    ASSERT_NE(start, nullptr);
    Vec3 first = route.front()->position();
    EXPECT_LT(glm::length(Vec2(start->position().x - first.x, start->position().z - first.z)),
              1.0f);
    // The truck's origin is its centre of mass, about a metre above the road.
    EXPECT_GE(start->position().y, first.y + 0.5f);
    EXPECT_LE(start->position().y, first.y + 1.6f);
    Vec3 along = glm::normalize(route[1]->position() - first);
    EXPECT_GT(glm::dot(start->forward(), along), 0.95f)
        << "the truck starts facing away from the road";
    Object* truck = named("Kamaz");
    ASSERT_NE(truck, nullptr) << "the level set-up made no truck";
    LoadBed* bed = truck->get_component_in_children<LoadBed>();
    ASSERT_NE(bed, nullptr) << "the truck has no load bed";
    for (potera_gruza* load : all_of<potera_gruza>(*engine)) {
        Vec3 at = load->object().position();
        EXPECT_LT(glm::distance(at, start->position()), load->Distance_gruz - 1.0f)
            << "the load would count as lost on the bed";
        // On the bed: above its deck and inside its rails.
        Vec3 local = Vec3(glm::inverse(bed->object().world_matrix()) * Vec4(at, 1.0f));
        EXPECT_LT(std::fabs(local.x), bed->width * 0.5f);
        EXPECT_LT(std::fabs(local.z), bed->length * 0.5f);
        EXPECT_GT(local.y, 0.0f);
        EXPECT_LT(local.y, 2.5f);
    }
}

TEST_P(LevelScene, TheRoadIsGentleEnoughToDrive) {
    ASSERT_GE(route.size(), 3u);
    for (std::size_t i = 1; i < route.size(); ++i) {
        Vec3 a = route[i - 1]->position(), b = route[i]->position();
        float run = glm::length(Vec2(b.x - a.x, b.z - a.z));
        ASSERT_GT(run, 0.5f);
        EXPECT_LE(run, 6.0f) << "route points " << i - 1 << " and " << i << " are far apart";
        EXPECT_LE(std::fabs(b.y - a.y) / run, kSteepestGrade) << "at route point " << i;
    }
    for (std::size_t i = 2; i + 2 < route.size(); ++i) {
        Vec3 a = route[i - 2]->position(), b = route[i]->position(), c = route[i + 2]->position();
        Vec2 p(a.x, a.z), q(b.x, b.z), r(c.x, c.z);
        float cross = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));
        if (cross < 1e-4f) continue;
        float radius =
            glm::length(q - p) * glm::length(r - q) * glm::length(p - r) / (2.0f * cross);
        EXPECT_GE(radius, kTightestBend) << "at route point " << i;
    }
}

TEST_P(LevelScene, TheWheelsRollOnTheRoadSurface) {
    ASSERT_EQ(error, "");
    clear_the_road();
    int checked = 0;
    for (Object* p : route) {
        Vec3 c = p->position(), right = p->right();
        for (float across : {-kWheelTrack, 0.0f, kWheelTrack}) {
            Vec3 at = c + right * across;
            auto hit = ray(at + Vec3(0, 2.0f, 0), at - Vec3(0, 3.0f, 0));
            ASSERT_TRUE(hit.has_value()) << "nothing to drive on under route point " << p->name();
            Object* what = engine->physics().object_of(hit->shape);
            EXPECT_NEAR(hit->point.y, c.y, kSurfaceTolerance)
                << "under route point " << p->name() << ", " << across << " m across, on "
                << (what ? what->path() : std::string("?"));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_P(LevelScene, NothingStandsInTheWayOfTheTruck) {
    ASSERT_EQ(error, "");
    clear_the_road();
    for (std::size_t i = 1; i < route.size(); ++i) {
        Vec3 a = route[i - 1]->position(), b = route[i]->position();
        Vec3 right = route[i]->right();
        for (float height : {0.6f, 2.0f, 3.6f})
            for (float across : {-kWheelTrack, 0.0f, kWheelTrack}) {
                Vec3 up(0, height, 0);
                auto hit = ray(a + up + right * across, b + up + right * across);
                EXPECT_FALSE(hit.has_value())
                    << "something at " << hit->point.x << ", " << hit->point.y << ", "
                    << hit->point.z << " blocks the road between route points " << i - 1 << " and "
                    << i << " ("
                    << (engine->physics().object_of(hit->shape)
                            ? engine->physics().object_of(hit->shape)->path()
                            : "?")
                    << ")";
            }
    }
}

TEST_P(LevelScene, NoDieZoneReachesTheRoad) {
    ASSERT_EQ(error, "");
    auto zones = all_of<Triger_die>(*engine);
    for (Triger_die* zone : zones) {
        Collider* box = zone->object().get_component<Collider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->is_trigger);
        Mat4 to_local = glm::inverse(zone->object().world_matrix());
        for (Object* p : route)
            for (float across : {-kWheelTrack, kWheelTrack}) {
                // Where a wheel of a truck on the road can be.
                Vec3 wheel = p->position() + p->right() * across + Vec3(0, 0.5f, 0);
                Vec3 local = Vec3(to_local * Vec4(wheel, 1.0f)) - box->center;
                bool inside = std::fabs(local.x) <= box->size.x * 0.5f &&
                              std::fabs(local.y) <= box->size.y * 0.5f &&
                              std::fabs(local.z) <= box->size.z * 0.5f;
                EXPECT_FALSE(inside)
                    << "die zone " << zone->object().path() << " covers route point " << p->name();
            }
    }
}

TEST_P(LevelWithFinish, TheFinishIsOnTheRoadAtTheRoutesEnd) {
    ASSERT_EQ(error, "");
    auto finishes = all_of<Finish>(*engine);
    ASSERT_EQ(finishes.size(), 1u);
    ASSERT_FALSE(route.empty());
    Vec3 f = finishes[0]->object().position(), last = route.back()->position();
    EXPECT_LT(glm::length(Vec2(f.x - last.x, f.z - last.z)), 1.0f);
    EXPECT_GT(f.y, last.y);
    EXPECT_LT(f.y, last.y + 2.0f);
}

TEST_P(DeliveryLevel, OpensTheNextLevel) {
    ASSERT_EQ(error, "");
    auto setups = all_of<LEVEL_MANAGER_ZMK1>(*engine);
    ASSERT_EQ(setups.size(), 1u);
    int i = GetParam().index;
    EXPECT_EQ(setups[0]->NameNextLevelOpen,
              i == 28 ? std::string("Level_29") : key_of_index(i + 1));
}

// A careful driver of the real truck along the route: it finds which way the truck steers, then
// follows the road at a pace that keeps the load on the bed and stops in the finish.
class RouteDriver {
  public:
    RouteDriver(Engine& engine, std::vector<Vec3> route)
        : engine_(engine), route_(std::move(route)) {
        along_.push_back(0.0f);
        for (std::size_t i = 1; i < route_.size(); ++i)
            along_.push_back(along_.back() + glm::distance(route_[i - 1], route_[i]));
    }
    float length() const { return along_.back(); }

    // Which way a positive steering input turns the truck, from a short test drive: +1 when its
    // heading grows (to the right), -1 when it shrinks.
    static float steering_sign(Engine& engine, Object& truck) {
        auto& input = engine.system<InputModel>();
        float before = heading(truck.forward());
        input.scripted_drive = DriveInput{0.5f, 0.5f, 0.0f};
        engine.run_frames(150);
        input.scripted_drive.reset();
        float turned = wrap(heading(truck.forward()) - before);
        return turned >= 0.0f ? 1.0f : -1.0f;
    }

    // Drives one frame; false once it has stopped at the end of the route.
    void step(Object& truck, CarController& car, float sign) {
        Vec3 pos = truck.position();
        float best = 1e30f;
        for (std::size_t i = index_; i + 1 < route_.size() && i < index_ + 20; ++i) {
            Vec3 a = route_[i], ab = route_[i + 1] - a;
            float t = std::clamp(glm::dot(Vec2(pos.x - a.x, pos.z - a.z), Vec2(ab.x, ab.z)) /
                                     std::max(1e-6f, ab.x * ab.x + ab.z * ab.z),
                                 0.0f, 1.0f);
            float d = glm::length(Vec2(a.x + ab.x * t - pos.x, a.z + ab.z * t - pos.z));
            if (d < best) {
                best = d;
                index_ = i;
                progress_ = along_[i] + t * (along_[i + 1] - along_[i]);
            }
        }
        worst_off_road_ = std::max(worst_off_road_, best);
        float speed = car.speed_kmh();
        float left = length() - progress_;
        // Slow for bends ahead and for the finish.
        float target = 28.0f;
        for (float d = 0.0f; d < 40.0f; d += 5.0f) {
            Vec3 a = at(progress_ + d), b = at(progress_ + d + 6.0f), c = at(progress_ + d + 12.0f);
            float turn = std::fabs(wrap(heading(c - b) - heading(b - a))) / 6.0f;
            if (turn > 1e-4f) target = std::min(target, 3.6f * std::sqrt(1.0f / turn));
        }
        target = std::max(target, 10.0f);
        target = std::min(target, 3.6f * std::sqrt(2.0f * 0.8f * std::max(0.0f, left - 1.0f)));
        DriveInput in;
        if (left < 1.5f) {
            in.brake = speed > 0.5f ? 0.7f : 0.0f;
        } else if (target > speed) {
            in.throttle = std::clamp((target - speed) * 0.1f, 0.0f, 1.0f);
        } else if (speed > target + 2.0f) {
            in.brake = std::clamp((speed - target) * 0.05f, 0.0f, 0.6f);
        }
        Vec3 aim = at(progress_ + 7.0f + 0.3f * speed);
        float error = wrap(heading(aim - pos) - heading(truck.forward()));
        in.steer = sign * std::clamp(glm::degrees(error) / 20.0f, -1.0f, 1.0f);
        engine_.system<InputModel>().scripted_drive = in;
    }
    float worst_off_road() const { return worst_off_road_; }
    float progress() const { return progress_; }

  private:
    static float heading(const Vec3& d) { return std::atan2(d.x, d.z); }
    static float wrap(float a) {
        while (a > glm::pi<float>()) a -= glm::two_pi<float>();
        while (a < -glm::pi<float>()) a += glm::two_pi<float>();
        return a;
    }
    Vec3 at(float s) const {
        s = std::clamp(s, 0.0f, length());
        std::size_t i = std::upper_bound(along_.begin(), along_.end(), s) - along_.begin();
        i = std::clamp<std::size_t>(i, 1, route_.size() - 1);
        float span = along_[i] - along_[i - 1];
        return glm::mix(route_[i - 1], route_[i], span > 1e-4f ? (s - along_[i - 1]) / span : 1.0f);
    }
    Engine& engine_;
    std::vector<Vec3> route_;
    std::vector<float> along_;
    std::size_t index_ = 0;
    float progress_ = 0.0f;
    float worst_off_road_ = 0.0f;
};

// The level played through with the real truck: from the start along the road to the finish,
// with the load still on the bed.
TEST_P(LevelWithFinish, CanBeFinishedWithTheLoadOnBoard) {
    ASSERT_EQ(error, "");
    Object* truck = named("Kamaz");
    ASSERT_NE(truck, nullptr) << "the level set-up made no truck";
    ASSERT_NE(truck->get_component<CarController>(), nullptr) << "the truck has no controller";
    float sign = RouteDriver::steering_sign(*engine, *truck);
    // A fresh start after the test drive.
    ASSERT_TRUE(engine->scenes().load(GetParam().name));
    engine->frame();
    std::vector<Vec3> points;
    for (Object* p : engine->scene().find("Route", true)->children())
        points.push_back(p->position());
    RouteDriver driver(*engine, points);
    truck = named("Kamaz");
    ASSERT_NE(truck, nullptr);
    CarController* car = truck->get_component<CarController>();
    const int budget = static_cast<int>((driver.length() / 3.0f + 60.0f) * 60.0f);
    int frame = 0;
    for (; frame < budget && flags::Finish.Finish_level != 1 && flags::GAME_PAUSE_zv.game_over != 1;
         ++frame) {
        driver.step(*truck, *car, sign);
        engine->frame();
    }
    EXPECT_EQ(flags::GAME_PAUSE_zv.game_over, 0)
        << "lost after " << driver.progress() << " m of " << driver.length();
    Vec3 at = truck->position();
    EXPECT_EQ(flags::Finish.Finish_level, 1)
        << "stuck after " << driver.progress() << " m of " << driver.length() << ", at " << at.x
        << ", " << at.y << ", " << at.z;
    EXPECT_LT(driver.worst_off_road(), 3.0f);
}

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name << " (build index " << c.index << ")";
}

std::string case_name(const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene, ::testing::ValuesIn(level_cases()), case_name);
INSTANTIATE_TEST_SUITE_P(Levels, LevelWithFinish,
                         ::testing::ValuesIn(cases_of({Kind::Delivery, Kind::Mountain})),
                         case_name);
INSTANTIATE_TEST_SUITE_P(Levels, DeliveryLevel, ::testing::ValuesIn(cases_of({Kind::Delivery})),
                         case_name);

// Rewards grow through the seasons, so that each season's play pays for the coin thresholds of its
// levels by its end.
TEST(LevelRewards, GrowAndReachEachSeasonsThresholds) {
    std::map<int, std::pair<int, int>> rewards;  // index -> (min, max)
    for (const LevelCase& level : cases_of({Kind::Delivery})) {
        auto engine = fresh_engine();
        flags::Menu_zv.DostavkaSeasonsMode = true;
        ASSERT_TRUE(engine->scenes().load(level.name)) << level.name << " is not in the build list";
        engine->frame();
        auto setups = all_of<LEVEL_MANAGER_ZMK1>(*engine);
        ASSERT_EQ(setups.size(), 1u) << level.name;
        rewards[level.index] = {setups[0]->Min_money, setups[0]->Max_money};
    }
    int previous = 0;
    for (const auto& [index, range] : rewards) {
        EXPECT_GE(range.first, previous)
            << "the reward of the level at index " << index << " is below the one before";
        previous = range.first;
        EXPECT_GT(range.second, range.first) << index;
    }
    // The highest threshold of each season, by the build index of its last level.
    const std::map<int, int> season_end_threshold = {
        {7, 12000}, {14, 54000}, {21, 135000}, {27, 219000}};
    for (const auto& [last, threshold] : season_end_threshold) {
        int earned = 0;
        for (int i = 1; i <= last; ++i) earned += rewards.at(i).first;
        EXPECT_GE(earned, threshold) << "after the level at build index " << last;
    }
}

}  // namespace
}  // namespace zv
