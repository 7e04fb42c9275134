// The camera never sits inside a wall: in every view of every camera, with the truck backed up to
// a yard's corner, the camera stays in front of the walls, and eases back out once they are gone.

#include "platform/camera_clearance.h"

#include <gtest/gtest.h>

#include <string>

#include "camera_rig_fixture.h"
#include "cameras/smooth_camera_rig.h"
#include "engine/physics_world.h"
#include "platform/truck_camera.h"

namespace zv {
namespace {

using nlohmann::json;

struct Wall {
    const char* name;
    Vec3 centre;
    Vec3 size;
};

// A wall 4 m behind the truck's tail and one 3 m to its left, both 9 m high.
const Wall kWalls[] = {
    {"Wall_behind", {0.0f, 4.5f, -8.5f}, {40.0f, 9.0f, 1.0f}},
    {"Wall_left", {-4.5f, 4.5f, 0.0f}, {1.0f, 9.0f, 30.0f}},
};

json walls() {
    json out = json::array();
    for (const Wall& w : kWalls)
        out.push_back(
            {{"name", w.name},
             {"position", {w.centre.x, w.centre.y, w.centre.z}},
             {"components",
              {{{"type", "Collider"}, {"shape", "box"}, {"size", {w.size.x, w.size.y, w.size.z}}}}},
             {"children",
              {{{"name", "Look"},
                {"scale", {w.size.x, w.size.y, w.size.z}},
                {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}}}}}}}});
    return out;
}

// How far the point is inside the wall (negative: outside, by that much).
float depth_inside(const Wall& w, const Vec3& p) {
    const Vec3 d = glm::abs(p - w.centre) - w.size * 0.5f;
    return std::min({-d.x, -d.y, -d.z});
}

class CameraInAYard : public CameraRigTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The nearest the camera comes to a wall's surface (negative: inside it).
    float clearance() const {
        float nearest = 1e9f;
        for (const Wall& w : kWalls)
            nearest = std::min(nearest, -depth_inside(w, lens().position()));
        return nearest;
    }
    int views() const {
        return std::string(GetParam()) == kTruckCamera ? 4 : SmoothCameraRig::kViews;
    }
};

TEST_P(CameraInAYard, EveryViewKeepsTheCameraInFrontOfTheWalls) {
    load_rig(GetParam(), walls());
    for (int v = 0; v < views(); ++v) {
        for (float t = 0.0f; t < 3.0f; t += kFrame) {
            engine->frame();
            // Every frame, not only once settled: never inside, not even while it swings round.
            ASSERT_GT(clearance(), 0.3f) << "view " << v << " at " << t << " s";
        }
        EXPECT_GT(lens().position().y, 0.3f) << "above the ground, view " << v;
        press_camera_key();
    }
}

TEST_P(CameraInAYard, APulledInCameraEasesBackOutWhenTheWallGoes) {
    load_rig(GetParam());
    run_seconds(3.0f);
    const float free = glm::distance(lens().position(), truck().position());
    load_rig(GetParam(), walls());
    run_seconds(3.0f);
    const float near = glm::distance(lens().position(), truck().position());
    ASSERT_LT(near, free - 0.5f) << "the wall behind pulls the camera in";
    for (const Wall& w : kWalls) engine->scene().find(w.name)->set_active(false);
    engine->frame();
    const float step = glm::distance(lens().position(), truck().position()) - near;
    EXPECT_LT(step, CameraClearance::kRecoverSpeed * kFrame + 0.05f) << "no jump back out";
    run_seconds(4.0f);
    EXPECT_NEAR(glm::distance(lens().position(), truck().position()), free, 0.2f)
        << "back at its distance";
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraInAYard,
                         ::testing::Values("MainCameraSmooth", "MainCameraPELK", "MainCameraGame"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

TEST(CameraClearanceSweep, OnlyStaticSolidsStopTheCamera) {
    // Without physics the camera goes where it wants.
    Engine engine(EngineConfig{}, nullptr);
    CameraClearance clearance;
    EXPECT_EQ(clearance.apply(engine.physics(), Vec3(0.0f), Vec3(0, 0, -10), 1.0f / 60.0f),
              Vec3(0, 0, -10));
}

}  // namespace
}  // namespace zv
