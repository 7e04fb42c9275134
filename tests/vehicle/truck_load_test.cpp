// The loads on the truck's bed: carried round a gentle course, thrown in a rollover, shifted by a
// hard stop. Each load template is placed on the deck's centre as a level places it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics_world.h"
#include "truck_fixture.h"
#include "vehicle/load_bed.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

struct LoadCase {
    std::string name;
    std::string load_template;
    float bottom;  // m from the load's origin down to its underside
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase kCrates{"Crates", "Load_Crates", 0.5f};

class TruckLoadTest : public TruckTest {
  protected:
    // On the deck: inside the rails and the headboard and tailgate, resting on it (not lifted
    // off, not fallen through).
    bool on_deck(const Object& load, float bottom) const {
        const Vec3 p = on_bed(load);
        return std::abs(p.x) < 0.5f * bed().width && std::abs(p.z) < 0.5f * bed().length + 0.1f &&
               p.y > bottom - 0.1f && p.y < bottom + 0.3f;
    }

    Object& loaded_truck(const LoadCase& c, float ground_length = 900.0f) {
        load_scene(flat_ground(ground_length, 300.0f));
        settle(0.5f);
        Object& load = put_load(c.load_template, c.bottom);
        settle(1.5f);
        EXPECT_TRUE(on_deck(load, c.bottom)) << "did not come to rest on the deck";
        return load;
    }
};

class EachLoad : public TruckLoadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(EachLoad, StaysOnRoundAGentleCourseAtForty) {
    const LoadCase& c = GetParam();
    Object& load = loaded_truck(c);
    // Pulling away, a long gentle S at 40 km/h, and a gentle stop.
    cruise(40.0f, 50.0f, [](float t) { return t < 8.0f ? 0.0f : 0.3f * std::sin(t * 0.5f); });
    drive(0.0f, 0.0f, 0.3f);
    run_until([&] { return car().speed_kmh() < 0.3f; }, 20.0f);
    run_seconds(1.0f);
    EXPECT_TRUE(on_deck(load, c.bottom)) << "ended at " << on_bed(load).x << ", " << on_bed(load).y
                                         << ", " << on_bed(load).z << " on the bed";
    EXPECT_GT(truck().position().z, 300.0f) << "the course was not driven";
    EXPECT_GT(load.up().y, 0.95f) << "the load toppled";
}

INSTANTIATE_TEST_SUITE_P(Truck, EachLoad,
                         ::testing::Values(kCrates, LoadCase{"Pipes", "Load_Pipes", 0.3155f},
                                           LoadCase{"Logs", "Load_Logs", 0.4232f},
                                           LoadCase{"Barrels", "Load_Barrels", 0.525f},
                                           LoadCase{"Container", "Load_Container", 1.15f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(TruckLoadTest, ComesOffInARollover) {
    Object& load = loaded_truck(kCrates);
    // Tipped over sideways, as off the edge of a mountain track.
    auto* body = truck().get_component<Rigidbody>();
    body->set_velocity(Vec3(0.0f, 3.0f, 0.0f));
    body->set_angular_velocity(truck().forward() * 4.0f);
    run_seconds(5.0f);
    EXPECT_LT(truck().up().y, 0.3f) << "the truck did not roll over";
    EXPECT_FALSE(on_deck(load, kCrates.bottom));
    EXPECT_GT(glm::length(load.position() - truck().position()), 2.5f);
}

TEST_F(TruckLoadTest, ShiftsForwardInAHardStopFromSixty) {
    Object& load = loaded_truck(kCrates);
    drive(1.0f, 0.0f, 0.0f);
    ASSERT_LT(run_until([&] { return car().speed >= 60.0f; }, 40.0f), 40.0f);
    const float before = on_bed(load).z;
    drive(0.0f, 0.0f, 1.0f);
    run_until([&] { return car().speed_kmh() < 0.3f; }, 10.0f);
    run_seconds(1.0f);
    const float shift = on_bed(load).z - before;
    RecordProperty("hard_stop_shift_m", std::to_string(shift));
    EXPECT_GT(shift, 0.3f) << "a crate on a steel deck slides in a 0.55 g stop";
    EXPECT_TRUE(on_deck(load, kCrates.bottom)) << "the headboard should have stopped it";
}

}  // namespace
}  // namespace zv
