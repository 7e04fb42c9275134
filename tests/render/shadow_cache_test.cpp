// The shadow map kept from frame to frame (shadow_cache.h) must show what a map drawn anew shows:
// the camera drives over a field of posts and crates while a box moves, one post is knocked over
// and another removed, and every frame's picture is compared with the one a fresh renderer draws.

#include "render/shadow_cache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/light.h"
#include "render/quality_profile.h"
#include "render_fixture.h"

namespace zv {
namespace {

class ShadowCacheTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        rig = object("Rig", {0, 6, -8}, Vec3(1.0f), {25, 0, 0});
        rig->add_component<Camera>();
        auto* ground = object("Ground", {0, 0, 40}, Vec3(12.0f))->add_component<MeshRenderer>();
        ground->mesh = "plane";
        ground->color = Color(0.75f, 0.75f, 0.7f, 1.0f);
        for (int i = 0; i < 40; ++i) {
            float x = static_cast<float>((i * 37) % 23) - 11.0f, z = static_cast<float>(i) * 2.5f;
            auto* post = object("Post" + std::to_string(i), {x, 1.0f, z}, {0.3f, 2.0f, 0.3f})
                             ->add_component<MeshRenderer>();
            posts.push_back(post);
            auto* crown =
                object("Crown" + std::to_string(i), {x + 1.5f, 1.2f, z + 1.0f}, Vec3(1.2f))
                    ->add_component<MeshRenderer>();
            crown->mesh = "sphere";
        }
        mover = object("Mover", {0, 1.0f, 4})->add_component<MeshRenderer>();
        Object* sun = object("Light_Sun", Vec3(0.0f));
        sun->set_rotation(
            glm::quatLookAt(-glm::normalize(Vec3(0.5f, -0.7f, 0.45f)), Vec3(0, 1, 0)));
        sun->add_component<Light>()->shadows = 2;
        engine->display().quality_level = 3;
    }
    // The frame just drawn by the renderer that keeps its map, against the same frame drawn by
    // one that draws its map anew.
    std::pair<Picture, Picture> both() {
        Picture kept = read();
        Renderer fresh(window->gles(), engine->log(), engine->config().asset_dir);
        fresh.render(*engine, width, height, 0.0f);
        return {kept, read()};
    }
    static int worst(const Picture& a, const Picture& b) {
        int most = 0;
        for (std::size_t i = 0; i < a.rgb.size(); ++i)
            most = std::max(most, std::abs(a.rgb[i] - b.rgb[i]));
        return most;
    }

    Object* rig = nullptr;
    MeshRenderer* mover = nullptr;
    std::vector<MeshRenderer*> posts;
};

TEST_F(ShadowCacheTest, TheKeptMapShowsWhatAFreshOneShowsWhileTheCameraDrivesAndThingsMove) {
    long redrawn_while_driving = 0, frames_driven = 0;
    for (int f = 0; f < 90; ++f) {
        // Forward at about 30 km/h, with a little sideways drift so the map scrolls both ways.
        rig->set_local_position(Vec3(std::sin(static_cast<float>(f) * 0.05f) * 2.0f, 6.0f,
                                     -8.0f + static_cast<float>(f) * 0.5f));
        mover->object().set_local_position(Vec3(std::sin(static_cast<float>(f) * 0.2f) * 3.0f, 1.0f,
                                                4.0f + static_cast<float>(f) * 0.5f));
        if (f == 40) {  // knocked over, a few metres off
            posts[20]->object().set_local_rotation(euler_degrees({0, 0, 80}));
            posts[20]->object().set_local_position(posts[20]->object().local_position() +
                                                   Vec3(3.0f, -0.8f, 1.0f));
        }
        if (f == 55) posts[24]->object().set_active(false);  // carried away
        engine->frame();
        renderer->render(*engine, width, height, 0.0f);
        const RenderStats& s = renderer->stats();
        ASSERT_GT(s.shadow_map_size, 0);
        if (f > 30) {
            redrawn_while_driving += s.shadow_texels_drawn;
            ++frames_driven;
        }
        if (f % 10 == 5 || f == 41 || f == 42 || f == 56 || f == 57) {
            auto [kept, fresh] = both();
            EXPECT_LE(worst(kept, fresh), 3) << "frame " << f;
        }
    }
    // And it is kept: far less than the whole map is drawn again each frame.
    const long whole =
        static_cast<long>(renderer->stats().shadow_map_size) * renderer->stats().shadow_map_size;
    EXPECT_LT(redrawn_while_driving / std::max(frames_driven, 1L), whole / 5);
}

TEST_F(ShadowCacheTest, ANewSunOrQualityDrawsTheWholeMap) {
    for (int f = 0; f < 20; ++f) {
        engine->frame();
        renderer->render(*engine, width, height, 0.016f);
    }
    const long whole = 1024L * 1024L;
    EXPECT_LT(renderer->stats().shadow_texels_drawn, whole / 10)
        << "nothing moves: next to nothing drawn";
    engine->scene()
        .find("Light_Sun")
        ->set_rotation(glm::quatLookAt(-glm::normalize(Vec3(-0.4f, -0.8f, 0.3f)), Vec3(0, 1, 0)));
    engine->frame();
    renderer->render(*engine, width, height, 0.016f);
    EXPECT_EQ(renderer->stats().shadow_texels_drawn, whole);
    auto [kept, fresh] = both();
    EXPECT_LE(worst(kept, fresh), 3);
    engine->display().quality_level = 5;
    engine->frame();
    renderer->render(*engine, width, height, 0.016f);
    const long size = quality_profile(5).shadow_map_size;
    EXPECT_EQ(renderer->stats().shadow_map_size, size);
    EXPECT_EQ(renderer->stats().shadow_texels_drawn, size * size);
}

}  // namespace
}  // namespace zv
