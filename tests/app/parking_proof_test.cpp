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
#include "engine/ui_model.h"
#include "parking/game_manager_parking.h"
#include "parking/manager_parking.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

constexpr int kLevels = 30;
// From here on a level is hard enough that a careless drive never parks cleanly.
constexpr int kFirstHardLevel = 6;

struct Outcome {
    bool parked = false;   // the bay's sensor finished the run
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
            Vec3 corner = c->center + 0.5f * Vec3(k & 1 ? c->size.x : -c->size.x,
                                                  k & 2 ? c->size.y : -c->size.y,
                                                  k & 4 ? c->size.z : -c->size.z);
            Vec3 world = Vec3(m * Vec4(corner, 1.0f));
            Vec3 local = Vec3(to_bay * Vec4(world, 1.0f)) * size;  // back to metres
            worst = std::max(
                {worst, std::fabs(local.x) - 0.5f * size.x, std::fabs(local.z) - 0.5f * size.z});
        }
    }
    (void)to_truck;
    if (why) *why = "the body reaches " + std::to_string(worst) + " m past the bay's lines";
    return worst <= tolerance;
}

// A parking level opened from the menu, driven and watched.
class ParkingDrive : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        engine = make_engine(options);
    }
    void TearDown() override { reset_run_state(); }
    std::string level() const { return "ParkingLevel_" + std::to_string(level_number); }

    // As the level's button in the menu opens it: the parking scene with the level added, then its
    // start button; the countdown runs as the drive begins.
    void open_level() {
        ASSERT_GE(engine->scenes().index_of(level()), 0) << level() << " is not in the build list";
        flags::ManagerParking.PARKING_MODE_GAME = true;
        flags::SELECT_LEVEL_PARKING2.name_level_parking = level();
        ASSERT_TRUE(engine->scenes().load("ParkingScene1"));
        engine->run_frames(12);  // the controller starts 0.1 s after the load
        ASSERT_EQ(engine->scenes().last_error(), "");
        truck = engine->scene().find("Kamaz");
        ASSERT_NE(truck, nullptr);
        ASSERT_NE(engine->scene().find("GAMEMANAGERPARKING"), nullptr)
            << level() << " was not added";
        controller = engine->scene().find("CANVAS_GAME")->get_component<ManagerParking>();
        ASSERT_NE(controller, nullptr);
        Object* start = engine->scene().find("ParkingStartButton");
        ASSERT_NE(start, nullptr);
        std::string why;
        ASSERT_TRUE(engine->system<UiModel>().click(*start, &why)) << why;
    }

    // With ZV_PARKING_TRACE set to a folder, the truck's way is written there as LEVEL.csv (x, z,
    // heading in degrees, km/h, a line a frame), to look at a level that fails.
    Outcome drive(float limit_seconds) {
        Outcome o;
        std::vector<ObjectHandle> fences;
        for (Object* f : engine->scene().find_all_with_tag("Ograda")) fences.emplace_back(f);
        const char* trace_dir = std::getenv("ZV_PARKING_TRACE");
        std::ofstream trace;
        if (trace_dir) trace.open(std::string(trace_dir) + "/" + level() + ".csv");
        const int frames = static_cast<int>((limit_seconds + 3.0f) * 60.0f);
        for (int i = 0; i < frames && !flags::ManagerParking.FINISH_PARKING_MANAGER &&
                        !flags::ManagerParking.GAME_OVER_PARKING_MANAGER;
             ++i) {
            engine->frame();
            if (trace && flags::ManagerParking.StartParking_On)
                trace << truck->position().x << "," << truck->position().z << ","
                      << glm::degrees(std::atan2(truck->forward().x, truck->forward().z)) << ","
                      << truck->get_component<CarController>()->speed_kmh() << "\n";
        }
        o.parked = flags::ManagerParking.FINISH_PARKING_MANAGER &&
                   !flags::ManagerParking.GAME_OVER_PARKING_MANAGER;
        o.seconds = controller->TimeLVparking;
        o.touches = flags::ManagerParking.OgradaZadeto;
        for (const ObjectHandle& f : fences)
            if (f.get() && f->tag() != "Ograda") o.touched += f->path() + " ";
        Object* bay = engine->scene().find("Parking_plan")->find_child("Bay");
        o.in_bay = body_in_bay(*truck, *bay, 0.12f, &o.where);
        Vec3 p = truck->position();
        const ParkingDriver& driver = engine->system<Autopilot>().parking();
        o.where += ", truck at " + std::to_string(p.x) + " " + std::to_string(p.z) +
                   ", driving run " + std::to_string(driver.run_index()) +
                   (driver.state() == ParkingDriver::State::Holding ? " (holding)" : "");
        return o;
    }

    std::unique_ptr<Engine> engine;
    Object* truck = nullptr;
    ManagerParking* controller = nullptr;
    int level_number = 1;
};

class ParkingProof : public ParkingDrive, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        level_number = GetParam();
        ParkingDrive::SetUp();
    }
};

TEST_P(ParkingProof, TheAutopilotParksInTheBayInTimeWithoutTouchingAFence) {
    Autopilot& pilot = engine->system<Autopilot>();
    pilot.set_enabled(true);
    open_level();
    const auto* record =
        engine->scene().find("GAMEMANAGERPARKING")->get_component<GAME_MANAGER_PARKING>();
    ASSERT_NE(record, nullptr);
    Outcome o = drive(record->Time1_Mesto4NoNagrada);
    EXPECT_TRUE(o.parked) << level() << ": not parked after " << o.seconds << " s; " << o.where;
    EXPECT_LE(o.seconds, record->Time1_Mesto1) << level();
    EXPECT_EQ(o.touches, 0) << level() << ": touched " << o.touched;
    EXPECT_TRUE(o.in_bay) << level() << ": " << o.where;
    std::printf("%s: parked in %.1f s (first place %.0f s)\n", level().c_str(), o.seconds,
                record->Time1_Mesto1);
    // It holds there, and the finish panel shows the first place.
    engine->run_frames(120);
    EXPECT_LT(truck->get_component<CarController>()->speed_kmh(), 0.1f);
    ASSERT_EQ(controller->TextFinishMesto.size(), 4u);
    EXPECT_TRUE(controller->TextFinishMesto[ManagerParking::kFirstPlace]->active()) << level();
    EXPECT_FALSE(flags::ManagerParking.GAME_OVER_PARKING_MANAGER) << level();
}

// A careless driver: it takes the shortest way from the start into the bay, whatever stands on
// it, fast, braking late and turning as tight as the truck goes. Past the first levels that never
// parks cleanly: it touches a fence, or ends up stuck against a lorry, a wall or a deck, or across
// the bay's lines. And on most levels it touches fences.
class CarelessParking : public ParkingDrive {};

TEST_F(CarelessParking, NeverParksCleanlyPastTheFirstLevelsAndMostlyTouchesFences) {
    int hard = 0, touched = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("ParkingLevel_" + std::to_string(n));
        level_number = n;
        reset_run_state();
        AppOptions options;
        options.headless = true;
        engine = make_engine(options);
        Autopilot& pilot = engine->system<Autopilot>();
        pilot.set_enabled(true);
        ParkingDriver::Tuning& t = pilot.parking().tuning();
        t.straight_to_the_bay = true;
        t.turn_radius = 6.0f;
        t.forward_kmh = 28.0f;
        t.reverse_kmh = 14.0f;
        t.turning_kmh = 22.0f;
        t.reverse_turning_kmh = 12.0f;
        t.approach_kmh = 18.0f;
        t.creep_kmh = 8.0f;
        t.decel = 4.0f;
        t.settle_per_m = 0.15f;
        ASSERT_NO_FATAL_FAILURE(open_level());
        const auto* record =
            engine->scene().find("GAMEMANAGERPARKING")->get_component<GAME_MANAGER_PARKING>();
        Outcome o = drive(record->Time1_Mesto4NoNagrada);
        const bool clean = o.parked && o.in_bay && o.touches == 0;
        std::printf("%s careless: %d touches (%s), %s\n", level().c_str(), o.touches,
                    o.touched.c_str(),
                    o.parked ? (o.in_bay ? "parked" : "finished askew") : "not parked");
        if (n < kFirstHardLevel) continue;
        ++hard;
        if (o.touches > 0) ++touched;
        EXPECT_FALSE(clean) << level() << ": a careless drive parked cleanly";
    }
    EXPECT_GE(2 * touched, hard) << "a careless drive touched fences on " << touched << " of "
                                 << hard << " levels";
}

std::vector<int> all_levels() {
    std::vector<int> n;
    for (int i = 1; i <= kLevels; ++i) n.push_back(i);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, ParkingProof, ::testing::ValuesIn(all_levels()),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "ParkingLevel_" + std::to_string(p.param);
                         });

}  // namespace
}  // namespace zv
