// Wooden fences against the real truck: brushed while it moves, a fence comes loose as a body of
// mass 20 and the truck drives on through it; touched by a standing truck it stays where it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "delivery/player_trigger_distruct.h"
#include "engine/physics_world.h"
#include "truck_fixture.h"
#include "vehicle/truck_controller.h"

namespace zv {
namespace {

using nlohmann::json;

// A piece of wooden fence as the levels place them: 3 m of rails along its local x, 1.2 m high.
json fence(const std::string& name, const Vec3& at, float yaw) {
    return {{"name", name},
            {"tag", "Ograda"},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0.0f, yaw, 0.0f}},
            {"components",
             {{{"type", "Collider"},
               {"shape", "box"},
               {"size", {2.88f, 1.2f, 0.16f}},
               {"center", {0.0f, 0.6f, 0.0f}}}}}};
}

class TruckFences : public TruckTest {
  protected:
    Object& piece(const char* name) const { return *engine->scene().find(name); }
    bool loose(const char* name) const { return piece(name).get_component<Rigidbody>() != nullptr; }
    // Gets up to `kmh` and holds it until the truck's origin is past `z`.
    void approach(float kmh, float z) {
        run_until(
            [&] {
                const float error = kmh - car().speed;
                drive(std::clamp(error / 4.0f, 0.0f, 1.0f), 0.0f,
                      std::clamp((-error - 2.0f) / 10.0f, 0.0f, 1.0f));
                return truck().position().z > z;
            },
            60.0f);
    }
};

TEST_F(TruckFences, AFenceAcrossTheRoadComesLooseAndTheTruckDrivesOnThroughIt) {
    load_scene(flat_ground(), json::array({fence("Fence", Vec3(0.0f, 0.0f, 120.0f), 0.0f)}));
    settle();
    approach(30.0f, 110.0f);
    ASSERT_FALSE(loose("Fence"));
    const float speed_before = car().speed;
    ASSERT_GT(speed_before, 27.0f);
    drive(0.5f, 0.0f, 0.0f);
    run_until([&] { return truck().position().z > 130.0f; }, 5.0f);
    ASSERT_TRUE(loose("Fence"));
    auto* body = piece("Fence").get_component<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass, 20.0f);
    EXPECT_TRUE(body->interpolate);
    EXPECT_FALSE(body->continuous);
    EXPECT_GT(truck().position().z, 130.0f) << "the truck was held up at the fence";
    EXPECT_GT(car().speed, 0.8f * speed_before) << "the truck lost most of its speed to the fence";
}

TEST_F(TruckFences, AFenceTouchedAtAStandstillStaysAndComesLooseOnceTheTruckMoves) {
    // Just ahead of the bumper (the cab's front is 3.7 m ahead of the truck's origin), inside
    // the truck's fence sensor but clear of its body.
    load_scene(flat_ground(), json::array({fence("Fence", Vec3(0.0f, 0.0f, 3.95f), 0.0f)}));
    settle(3.0f);
    EXPECT_LT(std::abs(car().speed), 0.005f);
    EXPECT_FALSE(loose("Fence")) << "a standing truck loosened the fence";
    run_seconds(2.0f);
    EXPECT_FALSE(loose("Fence"));
    drive(0.8f, 0.0f, 0.0f);
    run_until([&] { return truck().position().z > 12.0f; }, 10.0f);
    EXPECT_TRUE(loose("Fence"));
    EXPECT_GT(truck().position().z, 12.0f);
}

}  // namespace
}  // namespace zv
