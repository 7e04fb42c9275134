// The live mirrors on screen: with the real truck, each camera draws the two side mirrors'
// pictures in its cab view and nothing for them in any other view.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene_manager.h"
#include "platform/camera_rig.h"
#include "render/mirror_pass.h"
#include "render_fixture.h"

namespace zv {
namespace {

using nlohmann::json;

class MirrorViews : public RenderFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    // Returns void because gtest's ASSERT macros need it. A failed ASSERT leaves only this
    // function, and the test body still goes on after the call.
    void load() {
        json scene = {
            {"objects",
             {{{"name", "Light_Sun"},
               {"rotation", {50, 30, 0}},
               {"components", {{{"type", "Light"}, {"kind", "directional"}}}}},
              {{"name", "Ground"},
               {"scale", {20, 1, 20}},
               {"components", {{{"type", "MeshRenderer"}, {"mesh", "plane"}}}}},
              {{"name", "Kamaz"}, {"template", "Kamaz"}, {"position", {0, 1, 0}}},
              {{"name", "MainCameraGame"}, {"template", GetParam()}, {"position", {0, 5, -11}}}}}};
        engine->scenes().add_scene("Yard", scene);
        ASSERT_TRUE(engine->scenes().load("Yard"));
        frames(2);
        ASSERT_EQ(engine->scenes().last_error(), "");
    }
    // One full round for each camera: four views for the truck camera, twelve for the other two.
    // The count of cab views below relies on this.
    int views() const { return std::string(GetParam()) == "MainCameraGame" ? 4 : 12; }
};

TEST_P(MirrorViews, TheMirrorsAreDrawnInTheCabViewAndNowhereElse) {
    load();
    CameraRig* rig = CameraRig::of_scene(engine->scene());
    ASSERT_NE(rig, nullptr);
    int cab_views = 0;
    for (int v = 0; v < views(); ++v) {
        // A new view gets three frames to take effect before its pictures are counted, so none
        // drawn for the view before it are included.
        frames(3);
        // The two mirrors take turns, one picture a frame: two frames show what is drawn.
        int pictures = renderer->stats().mirror_pictures;
        frames(1);
        pictures += renderer->stats().mirror_pictures;
        // The rig itself says whether it is in the cab, so the test does not depend on the view's
        // number. The count after the loop makes sure that this branch ran, and ran once in the
        // round.
        if (rig->in_cab_view()) {
            ++cab_views;
            EXPECT_EQ(pictures, 2)
                << "view " << v << ": both side mirrors, each every second frame";
            for (const char* target : {"Zerkalo_L", "Zerkalo_R"}) {
                const RenderTarget* picture = renderer->mirror_picture(target);
                ASSERT_NE(picture, nullptr) << target;
                // Only the height is held to the limit here; the width is not checked.
                EXPECT_LE(picture->height(), MirrorPass::kMaxSide);
            }
        } else {
            EXPECT_EQ(pictures, 0) << "view " << v << " pays nothing for the mirrors";
        }
        rig->next_camera_view();
    }
    EXPECT_EQ(cab_views, 1);
}

INSTANTIATE_TEST_SUITE_P(Cameras, MirrorViews,
                         ::testing::Values("MainCameraSmooth", "MainCameraPELK", "MainCameraGame"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

}  // namespace
}  // namespace zv
