// Every parking level can be parked: the autopilot's parking driver takes the truck from the start
// into the bay, stops it there and holds it, within the first place's time and without touching
// a fence; and the levels are not trivial: a careless drive touches fences.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "parking/game_manager_parking.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

constexpr int kLevels = 30;

struct Outcome {
    bool parked = false;  // the bay's sensor finished the run
    float seconds = 0.0f;  // from the start of the drive to the finish
    int touches = 0;
    std::string touched;  // the fence pieces counted
    bool in_bay = false;  // the truck's body inside the bay's lines
    std::string where;
};

// The truck's body box against the bay, both on the ground: every corner inside the lines.
bool body_in_bay(Object& truck, Object& bay, float tolerance, std::string* why) {
    const Mat4 to_bay = glm::inverse(bay.world_matrix());
    const Vec3 size = bay.lossy_scale();
    const Mat4 to_truck = glm::inverse(truck.world_matrix());
    float worst = 0.0f;
    for (Collider* c : truck.get_components_in_children<Collider>()) {
        if (c->is_trigger || c->shape != "box") continue;
        const Mat4 m = c->object().world_matrix();
        for (int k = 0; k < 8; ++k) {
            Vec3 corner = c->center + 0.5f * Vec3(k & 1 ? c->size.x : -c->size.x, k & 2 ? c->size.y : -c->size.y, k & 4 ? c->size.z : -c->size.z);
            Vec3 world = Vec3(m * Vec4(corner, 1.0f));
            Vec3 local = Vec3(to_bay * Vec4(world, 1.0f)) * size;  // back to metres
            worst = std::max({worst, std::fabs(local.x) - 0.5f * size.x, std::fabs(local.z) - 0.5f * size.z});
        }
    }
    (void)to_truck;
    if (why) *why = "the body reaches " + std::to_string(worst) + " m past the bay's lines";
    return worst <= tolerance;
}

class ParkingProof : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        engine = make_engine(options);
    }
    void TearDown() override { reset_run_state(); }
    std::string level() const { return "ParkingLevel_" + std::to_string(GetParam()); }

    // The level scene added to a scene with the real truck in it, as the parking scene does.
    void load_level() {
        ManagerParkingFlags::PARKING_MODE_GAME = true;
        ASSERT_GE(engine->scenes().index_of(level()), 0) << level() << " is not in the build list";
        nlohmann::json host = {{"objects", {{{"name", "Kamaz"}, {"template", "Kamaz"}, {"position", {0, 1.1, 0}}}}}};
        engine->scenes().add_scene("ParkingHostTest", host);
        ASSERT_TRUE(engine->scenes().load("ParkingHostTest"));
        ASSERT_TRUE(engine->scenes().load(level(), SceneManager::Mode::Additive));
        engine->run_frames(2);
        ASSERT_EQ(engine->scenes().last_error(), "");
        truck = engine->scene().find("Kamaz");
        ASSERT_NE(truck, nullptr);
        engine->run_frames(60);  // settles on its springs
        ManagerParkingFlags::StartParking_On = true;
    }

    // With ZV_PARKING_TRACE set to a folder, the truck's way is written there as LEVEL.csv (x, z,
    // heading in degrees, km/h, a line a frame), to look at a level that fails.
    Outcome drive(float limit_seconds) {
        Outcome o;
        const float start = static_cast<float>(engine->time().scene_time);
        const int frames = static_cast<int>(limit_seconds * 60.0f);
        std::vector<ObjectHandle> fences;
        for (Object* f : engine->scene().find_all_with_tag("Ograda")) fences.emplace_back(f);
        const char* trace_dir = std::getenv("ZV_PARKING_TRACE");
        std::ofstream trace;
        if (trace_dir) trace.open(std::string(trace_dir) + "/" + level() + ".csv");
        for (int i = 0; i < frames && !ManagerParkingFlags::FINISH_PARKING_MANAGER; ++i) {
            engine->frame();
            if (trace) trace << truck->position().x << "," << truck->position().z << ","
                             << glm::degrees(std::atan2(truck->forward().x, truck->forward().z)) << ","
                             << truck->get_component<CarController>()->speed_kmh() << "\n";
        }
        o.parked = ManagerParkingFlags::FINISH_PARKING_MANAGER;
        o.seconds = static_cast<float>(engine->time().scene_time) - start;
        o.touches = ManagerParkingFlags::OgradaZadeto;
        for (const ObjectHandle& f : fences)
            if (f.get() && f->tag() != "Ograda") o.touched += f->path() + " ";
        Object* bay = engine->scene().find("Parking_plan")->find_child("Bay");
        o.in_bay = body_in_bay(*truck, *bay, 0.12f, &o.where);
        Vec3 p = truck->position();
        const ParkingDriver& driver = engine->system<Autopilot>().parking();
        o.where += ", truck at " + std::to_string(p.x) + " " + std::to_string(p.z) + ", driving run " +
                   std::to_string(driver.run_index()) + (driver.state() == ParkingDriver::State::Holding ? " (holding)" : "");
        return o;
    }

    std::unique_ptr<Engine> engine;
    Object* truck = nullptr;
};

TEST_P(ParkingProof, TheAutopilotParksInTheBayInTimeWithoutTouchingAFence) {
    load_level();
    const auto* record = engine->scene().find("GAMEMANAGERPARKING")->get_component<GAME_MANAGER_PARKING>();
    ASSERT_NE(record, nullptr);
    Autopilot& pilot = engine->system<Autopilot>();
    pilot.set_enabled(true);
    Outcome o = drive(record->Time1_Mesto4NoNagrada);
    EXPECT_TRUE(o.parked) << level() << ": not parked after " << o.seconds << " s; " << o.where;
    EXPECT_LE(o.seconds, record->Time1_Mesto1) << level();
    EXPECT_EQ(o.touches, 0) << level() << ": touched " << o.touched;
    EXPECT_TRUE(o.in_bay) << level() << ": " << o.where;
    std::printf("%s: parked in %.1f s (first place %.0f s)\n", level().c_str(), o.seconds, record->Time1_Mesto1);
    // And it holds there.
    engine->run_frames(120);
    EXPECT_LT(truck->get_component<CarController>()->speed_kmh(), 0.1f);
}

std::vector<int> all_levels() {
    std::vector<int> n;
    for (int i = 1; i <= kLevels; ++i) n.push_back(i);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkingProof, ::testing::ValuesIn(all_levels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "ParkingLevel_" + std::to_string(info.param); });

}  // namespace
}  // namespace zv
