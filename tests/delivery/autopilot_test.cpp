// The autopilot on a road of its own, with a simple truck that obeys the scripted inputs the way a
// truck would (speed from throttle and brake, heading from steering): it follows bends, slows
// for them, and stops with its finish box inside the finish.

#include "delivery/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "delivery/delivery_types.h"
#include "delivery/finish.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

// Drives like a slow, obedient truck: 1.2 m/s^2 at full throttle, 4 m/s^2 at full brake, and a
// turning circle that widens with speed.
class ObedientTruck : public CarController {
  public:
    float speed = 0.0f;  // m/s
    float worst_lateral = 0.0f;
    float speed_kmh() const override { return speed * 3.6f; }
    void update() override {
        float dt = static_cast<float>(engine().time().delta());
        DriveInput in = engine().system<InputModel>().scripted_drive.value_or(DriveInput{});
        speed += (in.throttle * 1.2f - in.brake * 4.0f - 0.05f) * dt;
        speed = std::max(speed, 0.0f);
        float max_yaw_rate = glm::radians(25.0f) * std::min(1.0f, speed / 3.0f);
        float yaw_rate = in.steer * max_yaw_rate;
        worst_lateral = std::max(worst_lateral, std::fabs(yaw_rate * speed));
        Object& o = object();
        o.set_rotation(glm::angleAxis(yaw_rate * dt, Vec3(0, 1, 0)) * o.rotation());
        o.set_position(o.position() + o.forward() * speed * dt);
    }
};

class AutopilotTest : public ::testing::Test {
  protected:
    AutopilotTest() : engine(EngineConfig{}, nullptr) {
        reset_cross_scene_flags();
        register_delivery_types(engine);
        engine.frame();
        pilot = &engine.system<Autopilot>();
    }
    // An S-shaped road: 60 m straight, a quarter bend of radius 40 m to the right, then 80 m.
    void build_road() {
        Object* route = engine.scene().create_object("Route");
        std::vector<Vec3> pts;
        for (float z = 0; z <= 60; z += 5) pts.push_back({0, 0, z});
        for (int i = 1; i <= 12; ++i) {
            float a = glm::radians(90.0f * static_cast<float>(i) / 12.0f);
            pts.push_back({40.0f - 40.0f * std::cos(a), 0, 60.0f + 40.0f * std::sin(a)});
        }
        for (float x = 45; x <= 120; x += 5) pts.push_back({x, 0, 100});
        for (std::size_t i = 0; i < pts.size(); ++i)
            engine.scene().create_object("P" + std::to_string(i), route)->set_position(pts[i]);
        Object* finish = engine.scene().create_object("FinishPoint");
        finish->set_position({120, 0, 100});
        finish->add_component<Finish>();
        truck = engine.scene().create_object("Kamaz");
        Object* box = engine.scene().create_object("Finishbox", truck);
        box->set_local_position({0, 0, 3});
        car = truck->add_component<ObedientTruck>();
    }
    Engine engine;
    Autopilot* pilot = nullptr;
    Object* truck = nullptr;
    ObedientTruck* car = nullptr;
};

TEST_F(AutopilotTest, FollowsTheRoadAndStopsInsideTheFinish) {
    build_road();
    pilot->set_enabled(true);
    float worst_off_road = 0.0f;
    float top_speed = 0.0f;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.frame();
        Vec3 p = truck->position();
        // Distance to the road: the straight, the bend or the last straight.
        float d1 = p.z <= 60 ? std::fabs(p.x) : 1e9f;
        float d2 = (p.z >= 60 && p.x <= 40)
                       ? std::fabs(glm::length(Vec2(p.x - 40, p.z - 60)) - 40.0f)
                       : 1e9f;
        float d3 = p.x >= 40 ? std::fabs(p.z - 100) : 1e9f;
        worst_off_road = std::max(worst_off_road, std::min({d1, d2, d3}));
        top_speed = std::max(top_speed, car->speed_kmh());
        if (frame > 600 && car->speed_kmh() < 0.5f) break;
    }
    Vec3 box = truck->find_child("Finishbox")->position();
    EXPECT_LT(glm::length(Vec2(box.x - 120, box.z - 100)), 6.0f)
        << "the finish box stops inside the finish";
    EXPECT_LT(car->speed_kmh(), 1.0f);
    EXPECT_LT(worst_off_road, 2.5f) << "it keeps to the road, bend included";
    EXPECT_GT(top_speed, 25.0f) << "and it does get going on the straights";
    EXPECT_LT(car->worst_lateral, 2.2f) << "bends are taken gently enough for a loose load";
}

TEST_F(AutopilotTest, IdleWithoutARouteAndHandsBackWhenSwitchedOff) {
    truck = engine.scene().create_object("Kamaz");
    car = truck->add_component<ObedientTruck>();
    pilot->set_enabled(true);
    engine.run_frames(30);
    auto& input = engine.system<InputModel>();
    ASSERT_TRUE(input.scripted_drive.has_value());
    EXPECT_EQ(input.scripted_drive->throttle, 0.0f) << "no road, no driving";
    EXPECT_EQ(car->speed, 0.0f);
    pilot->set_enabled(false);
    input.scripted_drive.reset();
    engine.run_frames(5);
    EXPECT_FALSE(input.scripted_drive.has_value()) << "off, it leaves the controls alone";
}

}  // namespace
}  // namespace zv
