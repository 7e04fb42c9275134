// What the renderer draws of a frame: nothing when it would look as the picture on screen, the
// interface alone over a scene that stands still, everything when the scene moves.

#include <gtest/gtest.h>

#include <functional>

#include "engine/light.h"
#include "engine/ui_canvas.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"
#include "render_fixture.h"

namespace zv {
namespace {

class RedrawTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        cam = camera();
        box = glowing_box(Vec3(0, 0, 6), Vec3(0.8f));
        Object* canvas = engine->scene().create_object("Canvas");
        canvas->add_component<UiCanvas>();
        Object* o = engine->scene().create_object("Label", canvas);
        o->add_component<UiRect>()->size = Vec2(800, 200);
        text = o->add_component<UiLabel>();
        text->text = "12 km/h";
    }
    // One frame; what it drew.
    const RenderStats& frame(bool force = false) {
        engine->frame();
        renderer->render(*engine, width, height, static_cast<float>(engine->time().delta()), force);
        return renderer->stats();
    }

    Camera* cam = nullptr;
    MeshRenderer* box = nullptr;
    UiLabel* text = nullptr;
};

TEST_F(RedrawTest, OnlyWhatChangedIsDrawn) {
    ASSERT_TRUE(frame().drawn);
    Picture shown = read();
    struct Step {
        const char* change;
        std::function<void()> make;
        bool drawn, scene_drawn;
    };
    const Step steps[] = {
        {"nothing", [] {}, false, false},
        {"nothing, again", [] {}, false, false},
        {"the label's text", [this] { text->text = "13 km/h"; }, true, false},
        {"the box moves", [this] { box->object().set_local_position(Vec3(0.5f, 0, 6)); }, true,
         true},
        {"its colour", [this] { box->color = Color(1, 0, 0, 1); }, true, true},
        {"the camera turns",
         [this] { cam->object().set_local_rotation(euler_degrees(Vec3(0, 5, 0))); }, true, true},
        {"the quality level", [this] { engine->display().quality_level = 1; }, true, true},
        {"nothing after all that", [] {}, false, false},
    };
    for (const Step& s : steps) {
        s.make();
        const RenderStats& st = frame();
        EXPECT_EQ(st.drawn, s.drawn) << s.change;
        EXPECT_EQ(st.scene_drawn, s.scene_drawn) << s.change;
        if (st.drawn) shown = read();
        // An undrawn frame leaves the last picture standing, untouched.
        if (!st.drawn) {
            EXPECT_EQ(read().rgb, shown.rgb) << s.change;
        }
    }
    EXPECT_TRUE(frame(true).drawn)
        << "a forced frame (a screenshot, a window uncovered) is drawn anyway";
}

TEST_F(RedrawTest, TheSceneKeptUnderTheInterfaceIsThePictureOfTheScene) {
    frame();
    text->text = "a";
    frame();
    Picture kept = read();
    // The same frame drawn in full, scene and all.
    Picture full = (frame(true), read());
    EXPECT_EQ(kept.rgb, full.rgb);
}

TEST_F(RedrawTest, ParticlesKeepTheSceneDrawing) {
    auto* dust = object("Dust", Vec3(0, -1, 6))->add_component<ParticleEmitter>();
    dust->rate = 30.0f;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame().scene_drawn) << "frame " << i;
    // Stopped, the scene is still drawn while the last particles live, then it rests.
    dust->emitting = false;
    int drawn = 0;
    for (int i = 0; i < 180; ++i) drawn += frame().scene_drawn;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 180);
    EXPECT_FALSE(frame().drawn);
}

TEST_F(RedrawTest, ABackdropCameraRedrawsItsMovingSceneAtMostAtItsRate) {
    cam->max_redraw_rate = 0.5f;  // at most once every 2 s
    frame();
    for (int i = 1; i <= 5; ++i) {
        box->object().set_local_position(Vec3(0.1f * static_cast<float>(i), 0, 6));
        const RenderStats& st = frame();
        EXPECT_FALSE(st.scene_drawn) << "frame " << i << " came too soon after the last picture";
        EXPECT_FALSE(st.drawn) << "nothing else changed";
    }
    text->text = "over the backdrop";
    EXPECT_TRUE(frame().drawn) << "the interface over it still follows every change";
    EXPECT_TRUE(frame(true).scene_drawn);
}

}  // namespace
}  // namespace zv
