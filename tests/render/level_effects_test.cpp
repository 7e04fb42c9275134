// A delivery level seen through its camera: the colour filter and bloom the player chose in the
// menu are on at the level camera, and the renderer draws them there.

#include <cmath>

#include "engine/scene_manager.h"
#include "platform/post_effects.h"
#include "render_fixture.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

using LevelEffects = RenderFixture;

double mean_difference(const Picture& a, const Picture& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return sum / static_cast<double>(a.rgb.size());
}

TEST_F(LevelEffects, TheStoredColourFilterAndBloomAreDrawnThroughTheLevelCamera) {
    reset_cross_scene_flags();
    engine->prefs().set_int("POSTEFFECTS_ON", 1);
    engine->prefs().set_int("POST_EFFECTS_BLOOM_ON", 1);
    flags::Menu_zv.DostavkaSeasonsMode = true;
    ASSERT_TRUE(engine->scenes().load("Level_1"));
    frames(3);
    Object* camera = engine->scene().find("MainCameraGame");
    ASSERT_NE(camera, nullptr);
    auto* post = camera->get_component_in_children<PostEffects>();
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->color_grading);
    EXPECT_TRUE(post->bloom);
    const Picture both = frames(1);
    post->bloom = false;
    const Picture graded = frames(1);
    post->color_grading = false;
    const Picture plain = frames(1);
    EXPECT_GT(mean_difference(graded, plain), 2.0)
        << "the colour filter left the level's picture as it was";
    EXPECT_GT(mean_difference(both, graded), 0.05) << "bloom added no glow anywhere";
    // Switched on again, it is back: the camera's own effects are what the renderer applies.
    post->color_grading = true;
    EXPECT_LT(mean_difference(frames(1), graded), 0.5);
    reset_cross_scene_flags();
}

}  // namespace
}  // namespace zv
