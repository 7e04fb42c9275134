// Mirror surfaces: a mesh textured "rt:NAME" shows the live camera NAME's picture, drawn only
// while that camera is live and the surface is in view, once however many surfaces show it.

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace zv {
namespace {

// The fixture leaves the scene without a glass; each test places its own. Red in a glass can only
// have come through the mirror camera, and the picture count read from the renderer is the last
// frame's, not a running total.
class MirrorPassTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base set-up returns only from that function, so without this check
        // the rest would still run.
        if (IsSkipped()) return;
        camera();
        // Behind the screen camera, a red box that only the mirror's camera looks at.
        glowing_box(Vec3(0.0f, 0.0f, -30.0f), Vec3(6.0f), Color(1.0f, 0.05f, 0.05f, 1.0f));
        Object* eye =
            object("MirrorEye", Vec3(0.0f, 0.0f, -1.0f), Vec3(1.0f), Vec3(0.0f, 180.0f, 0.0f));
        // Turned 180 degrees, the eye looks along -Z. The box, 6 across and 29 away, takes up
        // about 12 of its 30 degrees, so red lands mid-picture with room around it.
        mirror_camera = eye->add_component<Camera>();
        mirror_camera->target = "M";
        mirror_camera->field_of_view = 30.0f;
    }
    // A mirror glass facing the screen camera.
    MeshRenderer* glass(Vec3 at, Vec3 size = Vec3(2.0f, 2.0f, 1.0f)) {
        auto* r = object("Glass", at, size)->add_component<MeshRenderer>();
        // A quad's front faces -Z, so an unrotated glass already faces a camera looking along +Z.
        r->mesh = "quad";
        r->texture = "rt:M";
        r->color = Color(0.26f, 0.26f, 0.26f, 1.0f);
        r->emission = 3.0f;
        return r;
    }
    Camera* mirror_camera = nullptr;
};

TEST_F(MirrorPassTest, AGlassShowsItsLiveCamerasPictureAndPlainGlassOtherwise) {
    glass(Vec3(0.0f, 0.0f, 4.0f));
    Picture live = frames(2);
    EXPECT_EQ(renderer->stats().mirror_pictures, 1);
    Rgb c = live.at(width / 2, height / 2);
    EXPECT_GT(c.r, 150) << "the red box behind, in the mirror";
    EXPECT_LT(c.g, 80);

    mirror_camera->object().set_active(false);
    Picture off = frames(2);
    EXPECT_EQ(renderer->stats().mirror_pictures, 0) << "no camera, no picture drawn";
    Rgb g = off.at(width / 2, height / 2);
    // The live picture had red above 150 and green below 80, over 70 apart, so a gap under 40
    // rules out a leftover.
    EXPECT_LT(std::abs(g.r - g.g), 40) << "plain glass, not the last picture";
    EXPECT_GT(g.b, g.r);
}

TEST_F(MirrorPassTest, NothingIsDrawnForAGlassOutOfViewAndOnceForTwoGlassesOfOneCamera) {
    glass(Vec3(0.0f, 0.0f, -4.0f));  // behind the screen camera
    frames(2);
    EXPECT_EQ(renderer->stats().mirror_pictures, 0);
    // The first glass stays in the scene, so three now name the same camera.
    glass(Vec3(-1.5f, 0.0f, 5.0f), Vec3(1.0f));
    glass(Vec3(1.5f, 0.0f, 5.0f), Vec3(1.0f));
    Picture p = frames(2);
    EXPECT_EQ(renderer->stats().mirror_pictures, 1);
    EXPECT_GT(p.at(width / 2 - width / 8, height / 2).r, 150);
    EXPECT_GT(p.at(width / 2 + width / 8, height / 2).r, 150);
}

TEST_F(MirrorPassTest, TwoMirrorsTakeTurnsOnePictureAFrame) {
    // Same pose as the first eye, so both glasses must show red.
    auto* other = object("OtherEye", Vec3(0.0f, 0.0f, -1.0f), Vec3(1.0f), Vec3(0.0f, 180.0f, 0.0f))
                      ->add_component<Camera>();
    other->target = "N";
    glass(Vec3(-1.5f, 0.0f, 5.0f), Vec3(1.0f));
    glass(Vec3(1.5f, 0.0f, 5.0f), Vec3(1.0f))->texture = "rt:N";
    // One frame, not two: a second would overwrite the count being checked.
    frames(1);
    EXPECT_EQ(renderer->stats().mirror_pictures, 2) << "the first frame makes both";
    for (int i = 0; i < 4; ++i) {
        Picture p = frames(1);
        EXPECT_EQ(renderer->stats().mirror_pictures, 1) << "frame " << i;
        // Only one picture is redrawn per frame, so the other glass must still show its older one.
        EXPECT_GT(p.at(width / 2 - width / 8, height / 2).r, 150) << "each keeps its last picture";
        EXPECT_GT(p.at(width / 2 + width / 8, height / 2).r, 150);
    }
}

TEST_F(MirrorPassTest, ThePictureIsAboutTheSizeTheGlassCoversOnScreen) {
    glass(Vec3(0.0f, 0.0f, 4.0f), Vec3(1.0f, 2.0f, 1.0f));
    frames(2);
    const RenderTarget* small = renderer->mirror_picture("M");
    ASSERT_NE(small, nullptr);
    EXPECT_LE(small->height(), height / 2 + 32);
    // The glass is 1 by 2, hence 0.5; the cast avoids an integer division that would give 0.
    EXPECT_NEAR(static_cast<float>(small->width()) / small->height(), 0.5f, 0.15f)
        << "the glass's shape";
}

}  // namespace
}  // namespace zv
