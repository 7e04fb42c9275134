#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/light.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "platform/post_effects.h"
#include "render/camera_view.h"
#include "render/mesh_library.h"
#include "render/quality_profile.h"
#include "render/texture_library.h"
#include "render_fixture.h"

namespace zv {
namespace {

class SceneRenderTest : public RenderFixture {
  protected:
    // A light grey plane, `scale` times the unit plane, lying at `at`.
    void grey_ground(Vec3 at, Vec3 scale) {
        auto* ground = object("Ground", at, scale)->add_component<MeshRenderer>();
        ground->mesh = "plane";
        ground->color = Color(0.8f, 0.8f, 0.8f, 1.0f);
    }
    // The sun slanting down towards +X with hard shadows, shadows switched on; its direction.
    Vec3 slanting_sun() {
        const Vec3 direction = glm::normalize(Vec3(0.6f, -0.8f, 0.0f));
        Object* sun = object("Light_Sun", Vec3(0.0f));
        sun->set_rotation(glm::quatLookAt(-direction, Vec3(0, 1, 0)));
        sun->add_component<Light>()->shadows = 1;
        engine->display().shadows = true;
        return direction;
    }
    // Where `cam` shows a point of the world in the window, in pixels from the top left (between
    // pixels, and the pixel it falls in).
    Vec2 point_seen(const Camera& cam, Vec3 world) const {
        CameraView v =
            camera_view(cam, static_cast<float>(width) / static_cast<float>(height), 1000.0f);
        Vec4 clip = v.projection * v.view * Vec4(world, 1.0f);
        Vec2 ndc = Vec2(clip) / clip.w;
        return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                (0.5f - ndc.y * 0.5f) * static_cast<float>(height)};
    }
    std::pair<int, int> pixel_seen(const Camera& cam, Vec3 world) const {
        Vec2 p = point_seen(cam, world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
};

TEST_F(SceneRenderTest, ABrightObjectShowsWhereItStandsAndTheSkyIsPainted) {
    // Seen from a camera at the origin looking along +Z: +X is to the right, +Y up.
    struct Case {
        Vec3 at;
        int side;      // -1 left of centre, 0 centre, 1 right
        int vertical;  // -1 above centre, 0 centre
    };
    const Case cases[] = {
        {{0, 0, 6}, 0, 0}, {{2.5f, 0, 6}, 1, 0}, {{-2.5f, 0, 6}, -1, 0}, {{0, 1.5f, 6}, 0, -1}};
    camera();
    for (const Case& c : cases) {
        MeshRenderer* box = glowing_box(c.at, Vec3(0.8f));
        Picture p = frames();
        float cx = 0, cy = 0;
        ASSERT_TRUE(bright_centre(p, 240, cx, cy))
            << "no bright pixels for the box at x " << c.at.x << ", y " << c.at.y;
        const float mid_x = static_cast<float>(width) / 2.0f,
                    mid_y = static_cast<float>(height) / 2.0f,
                    slack = static_cast<float>(width) * 0.05f;
        if (c.side == 0) {
            EXPECT_NEAR(cx, mid_x, slack);
        }
        if (c.side > 0) {
            EXPECT_GT(cx, mid_x + slack);
        }
        if (c.side < 0) {
            EXPECT_LT(cx, mid_x - slack);
        }
        if (c.vertical == 0) {
            EXPECT_NEAR(cy, mid_y, slack);
        }
        if (c.vertical < 0) {
            EXPECT_LT(cy, mid_y - slack);
        }
        engine->destroy(&box->object());
    }
    // The sky is a gradient of its own, not the colour the target was cleared with (the fog's),
    // and bluer overhead than at the horizon.
    Picture p = frames();
    Rgb top = p.at(width / 2, 2), horizon = p.at(width / 2, height / 2);
    Rgb fog{static_cast<int>(0.62f * 255), static_cast<int>(0.76f * 255),
            static_cast<int>(0.92f * 255)};
    EXPECT_GT(std::abs(top.r - fog.r) + std::abs(top.g - fog.g) + std::abs(top.b - fog.b), 30);
    EXPECT_GT(top.b, top.r + 40) << "a day sky is blue";
    EXPECT_LT(top.r, horizon.r) << "paler towards the horizon";
}

TEST_F(SceneRenderTest, AnObjectOutsideTheClipPlanesIsNotDrawn) {
    Camera* cam = camera();
    cam->near_clip = 2.0f;
    cam->far_clip = 50.0f;
    struct Case {
        float z;
        bool seen;
    };
    for (const Case& c : {Case{1.0f, false}, Case{10.0f, true}, Case{80.0f, false}}) {
        MeshRenderer* box = glowing_box({0, 0, c.z}, Vec3(c.z * 0.1f));
        float cx, cy;
        EXPECT_EQ(bright_centre(frames(), 240, cx, cy), c.seen) << "box at " << c.z << " m";
        engine->destroy(&box->object());
    }
}

TEST_F(SceneRenderTest, ATransparentOverlayBlendsOverTheSurfaceUnderIt) {
    camera();
    auto* body = object("Body", {0, 0, 5})->add_component<MeshRenderer>();
    body->color = {0.9f, 0.1f, 0.1f, 1.0f};
    body->emission = 1.0f;
    Rgb plain = frames().at(width / 2, height / 2);
    // The same box again, as the truck's dirt is drawn: same triangles, half see-through blue.
    auto* dirt = body->object().add_component<MeshRenderer>();
    dirt->color = {0.1f, 0.1f, 0.9f, 0.5f};
    dirt->emission = 1.0f;
    dirt->transparent = true;
    Rgb covered = frames().at(width / 2, height / 2);
    EXPECT_GT(plain.r, 150);
    EXPECT_LT(plain.b, 60);
    EXPECT_GT(covered.b, plain.b + 60) << "the overlay shows on the body";
    EXPECT_GT(covered.r, 60) << "and the body shows through it";
}

TEST_F(SceneRenderTest, TheSunCastsAShadowOnlyWhenShadowsAreOn) {
    // Looking straight down on a floating box, the sun slanting towards +X: the shadow lies to the
    // right of the box on the ground.
    Camera* cam = camera({0, 12, 0}, {90, 0, 0});
    grey_ground({0, 0, 0}, Vec3(3.0f));
    object("Box", {0, 2, 0})->add_component<MeshRenderer>();
    Object* sun = object("Light_Sun", Vec3(0.0f));
    sun->set_rotation(glm::quatLookAt(-glm::normalize(Vec3(0.6f, -0.8f, 0.0f)), Vec3(0, 1, 0)));
    ASSERT_NEAR(sun->forward().x, 0.6f, 1e-3f);
    auto* light = sun->add_component<Light>();
    light->shadows = 1;
    auto pixel_of = [&](Vec3 world) { return pixel_seen(*cam, world); };
    auto [sx, sy] = pixel_of({1.5f, 0, 0});
    auto [lx, ly] = pixel_of({-1.5f, 0, 0});
    for (int quality : {1, 3}) {
        engine->display().quality_level = quality;
        engine->display().shadows = true;
        Picture p = frames();
        EXPECT_LT(p.at(sx, sy).luma(), static_cast<float>(p.at(lx, ly).luma()) * 0.8f)
            << "quality " << quality;
        EXPECT_GT(renderer->stats().shadow_map_size, 0);
    }
    engine->display().shadows = false;
    Picture p = frames();
    EXPECT_NEAR(p.at(sx, sy).luma(), p.at(lx, ly).luma(), 6)
        << "with shadows off the ground is evenly lit";
    EXPECT_EQ(renderer->stats().shadow_map_size, 0);
    engine->display().shadows = true;
    light->shadows = 0;
    frames();
    EXPECT_EQ(renderer->stats().shadow_map_size, 0)
        << "a light without shadows draws no shadow map";
}

TEST_F(SceneRenderTest, ALocalLightLightsWhatItReachesWhateverIsDrawnBeforeIt) {
    // A ball near the camera, outside the lamp's reach, is drawn first; a box farther off stands
    // a metre from the lamp. The box must brighten by the lamp and the ball must not: each mesh
    // is told of the lights that reach it, and being told of none must not stick to the next.
    Camera* cam = camera();
    auto* ball = object("Ball", {-1.5f, 0, 4})->add_component<MeshRenderer>();
    ball->mesh = "sphere";
    auto* box = object("Box", {1.5f, 0, 8})->add_component<MeshRenderer>();
    // Dark grey, so that the lamp's light does not saturate.
    ball->color = box->color = Color(0.15f, 0.15f, 0.15f, 1.0f);
    auto pixel_of = [&](Vec3 world) { return pixel_seen(*cam, world); };
    auto [bx, by] = pixel_of({1.5f, 0, 7.5f});
    auto [sx, sy] = pixel_of({-1.5f, 0, 3.5f});
    Picture dark = frames();
    Object* lamp = object("Lamp", {1.5f, 0, 6.5f});
    auto* light = lamp->add_component<Light>();
    light->kind = "point";
    light->range = 3.0f;
    light->intensity = 2.0f;
    Picture lit = frames();
    EXPECT_GT(lit.at(bx, by).luma(), dark.at(bx, by).luma() + 30) << "the lamp leaves the box dark";
    EXPECT_NEAR(lit.at(sx, sy).luma(), dark.at(sx, sy).luma(), 2) << "the lamp reaches the ball";
    // Moved beside the ball, the lamp lights the ball and leaves the box.
    lamp->set_local_position({-1.5f, 0, 2.5f});
    Picture moved = frames();
    EXPECT_GT(moved.at(sx, sy).luma(), dark.at(sx, sy).luma() + 30)
        << "the lamp leaves the ball dark";
    EXPECT_NEAR(moved.at(bx, by).luma(), dark.at(bx, by).luma(), 2)
        << "the lamp still lights the box";
}

TEST_F(SceneRenderTest, ShadowEdgesAtTheDefaultQualityRampOverSeveralTexels) {
    // A raised slab's shadow seen from just above its edge, the sun slanting towards +X: across
    // the edge the ground must go from shaded to lit through a ramp of in-between values several
    // shadow-map texels wide (a filtered edge), not in one step (where a texel's staircase shows).
    Camera* cam = camera({3.7f, 4.0f, 0.0f}, {90, 0, 0});
    grey_ground({0, 0, 0}, Vec3(3.0f));
    object("Slab", {0, 2, 0}, {4.0f, 0.5f, 4.0f})->add_component<MeshRenderer>();
    const Vec3 sun_direction = slanting_sun();
    engine->display().quality_level = 3;  // what a first start sets
    Picture p = frames();
    // The edge lies in the near square round the camera: its texels are the ones that shade it.
    const float texel = renderer->stats().near_shadow_texel;
    ASSERT_GT(texel, 0.0f) << "no near shadow square was drawn";

    CameraView v =
        camera_view(*cam, static_cast<float>(width) / static_cast<float>(height), 1000.0f);
    auto pixel_x = [&](float x) {
        Vec4 clip = v.projection * v.view * Vec4(x, 0.0f, 0.0f, 1.0f);
        return (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    };
    // The slab's top edge throws the shadow's edge to x = 2 + 2.25 * 0.75 on the ground; a texel
    // of the sun's view covers more ground along x, as the ground is tilted to the sun.
    const float ground_texel = texel / std::sqrt(1.0f - sun_direction.x * sun_direction.x);
    const float pixels_per_metre = pixel_x(4.0f) - pixel_x(3.0f);
    const int y = height / 2;
    const int from = static_cast<int>(pixel_x(2.9f)), to = static_cast<int>(pixel_x(4.5f));
    int darkest = 255, brightest = 0;
    for (int x = from; x < to; ++x) {
        darkest = std::min(darkest, p.at(x, y).luma());
        brightest = std::max(brightest, p.at(x, y).luma());
    }
    ASSERT_GT(brightest - darkest, 30) << "no shadow edge where the slab should throw one";
    // Where the ground crosses a tenth and nine tenths of the way from shade to light, between
    // pixels: the ramp's width, which the texel's size on screen turns into texels.
    auto crossing = [&](float fraction) {
        float level =
            static_cast<float>(darkest) + fraction * static_cast<float>(brightest - darkest);
        for (int x = from; x + 1 < to; ++x) {
            float a = static_cast<float>(p.at(x, y).luma()),
                  b = static_cast<float>(p.at(x + 1, y).luma());
            if (a < level && b >= level) return static_cast<float>(x) + (level - a) / (b - a);
        }
        return -1.0f;
    };
    const float low = crossing(0.1f), high = crossing(0.9f);
    ASSERT_GE(low, 0.0f);
    ASSERT_GE(high, low);
    const float ramp_texels = (high - low) / (pixels_per_metre * ground_texel);
    // A single tap blends the 2 x 2 texels round it and ramps over about 0.7 of a texel, which
    // shows the texels' staircase; any filter over more taps ramps wider.
    EXPECT_GT(ramp_texels, 1.05f) << high - low << " pixels from shade to light, "
                                  << pixels_per_metre * ground_texel << " pixels to a texel";
    EXPECT_LT(ramp_texels, 6.0f) << "the edge is blurred past recognition";
}

TEST_F(SceneRenderTest, AShadowEdgeSlantingAcrossTheShadowMapIsStraightAtTheDefaultQuality) {
    // A long slab turned 25 degrees throws an edge that crosses the shadow map's texels at a
    // slant, where too coarse a map shows a staircase. Seen from above about as closely as the
    // chase camera sees the truck's shadow, the edge must stay a straight line: row by row, where
    // the ground turns from shaded to lit may stray from the line through them by a fraction of a
    // pixel, not by the steps of texels several pixels wide.
    Camera* cam = camera({2.8f, 10.0f, 0.0f}, {90, 0, 0});
    cam->field_of_view = 20.0f;
    grey_ground({0, 0, 0}, Vec3(3.0f));
    object("Slab", {0, 2, 0}, {2.0f, 0.5f, 12.0f}, {0, 25, 0})->add_component<MeshRenderer>();
    slanting_sun();
    engine->display().quality_level = 3;  // what a first start sets
    Picture p = frames();
    ASSERT_GT(renderer->stats().shadow_map_size, 0) << "no shadow map was drawn";

    // The lit ground's brightness at the right end of the middle row, the shade's its darkest.
    const int lit = p.at(width - 2, height / 2).luma();
    int shade = lit;
    for (int x = 0; x < width; ++x) shade = std::min(shade, p.at(x, height / 2).luma());
    ASSERT_GT(lit - shade, 30) << "no shadow edge where the slab should throw one";
    // Row by row, from the lit right side leftwards: where the ground first falls halfway to the
    // shade, between pixels.
    const float level = 0.5f * static_cast<float>(lit + shade);
    std::vector<Vec2> edge;
    for (int y = height / 5; y < height * 4 / 5; ++y)
        for (int x = width - 2; x > 0; --x) {
            float a = static_cast<float>(p.at(x - 1, y).luma()),
                  b = static_cast<float>(p.at(x, y).luma());
            if (a < level && b >= level) {
                edge.push_back(
                    {static_cast<float>(x - 1) + (level - a) / (b - a), static_cast<float>(y)});
                break;
            }
        }
    ASSERT_GT(edge.size(), static_cast<std::size_t>(height / 2))
        << "the edge is not across the middle rows";
    // The straight line through the crossings (least squares, x along y) and the largest stray.
    float sy = 0, sx = 0, syy = 0, sxy = 0;
    const float n = static_cast<float>(edge.size());
    for (const Vec2& e : edge) sy += e.y, sx += e.x, syy += e.y * e.y, sxy += e.x * e.y;
    const float slope = (n * sxy - sy * sx) / (n * syy - sy * sy), offset = (sx - slope * sy) / n;
    ASSERT_GT(std::fabs(slope), 0.2f) << "the edge does not slant";
    float stray = 0.0f;
    for (const Vec2& e : edge) stray = std::max(stray, std::fabs(e.x - (offset + slope * e.y)));
    EXPECT_LT(stray, 1.0f) << "the shadow's edge steps by up to " << stray << " pixels";
}

TEST_F(SceneRenderTest, TheNearShadowSquareFollowsAMovingTruckAndLeavesNoShadowBehind) {
    // A slab the size of a small truck drives along the ground with the camera above it, and
    // surges ahead of it and drops back: its shadow must lie where the sun throws it in every
    // frame, with the sharp edge of the near square (not the wide map's), and nothing of where it
    // was may stay behind (the picture is what a renderer with no history draws).
    Camera* cam = camera({1.5f, 4.0f, 0.0f}, {90, 0, 0});
    grey_ground({0, 0, 20}, Vec3(10.0f));
    Object* truck = object("Truck", {0, 2, 0}, {2.0f, 0.5f, 2.0f});
    truck->add_component<MeshRenderer>();
    const Vec3 sun_direction = slanting_sun();
    engine->display().quality_level = 3;
    auto pixel_of = [&](Vec3 world) { return point_seen(*cam, world); };
    for (int f = 0; f < 24; ++f) {
        const float z = 0.7f * static_cast<float>(f);
        const float ahead = 1.6f * std::sin(static_cast<float>(f) * 0.7f);
        cam->object().set_local_position({1.5f, 4.0f, z});
        truck->set_local_position({0.0f, 2.0f, z + ahead});
        Picture p = frames();
        const RenderStats& s = renderer->stats();
        ASSERT_GT(s.near_shadow_size, 0) << "frame " << f;
        // The shadow's middle is shaded; across its far edge (the slab's top edge thrown to
        // x = 1 + 2.25 * 0.75) the ground turns lit within a wide texel.
        const Vec2 middle = pixel_of({1.5f, 0.0f, z + ahead});
        const int row = static_cast<int>(middle.y);
        const int lit = p.at(width - 3, row).luma();
        const int shade = p.at(static_cast<int>(middle.x), row).luma();
        ASSERT_LT(static_cast<float>(shade), static_cast<float>(lit) * 0.8f)
            << "frame " << f << ": no shadow under the truck";
        const float edge = pixel_of({1.0f + 2.25f * 0.75f, 0.0f, z + ahead}).x;
        auto crossing = [&](float fraction) {
            const float level =
                static_cast<float>(shade) + fraction * static_cast<float>(lit - shade);
            for (int x = static_cast<int>(middle.x); x + 1 < width; ++x) {
                const float a = static_cast<float>(p.at(x, row).luma()),
                            b = static_cast<float>(p.at(x + 1, row).luma());
                if (a < level && b >= level) return static_cast<float>(x) + (level - a) / (b - a);
            }
            return -1.0f;
        };
        const float low = crossing(0.1f), half = crossing(0.5f), high = crossing(0.9f);
        ASSERT_GE(low, 0.0f) << "frame " << f;
        ASSERT_GE(high, low) << "frame " << f;
        // (Within a few centimetres: the lookup lifted off the ground moves the edge a little.)
        EXPECT_NEAR(half, edge, 2.5f) << "frame " << f << ": the shadow is not under the truck";
        const float wide_texel =
            s.shadow_texel / std::sqrt(1.0f - sun_direction.x * sun_direction.x);
        const float pixels_per_metre = pixel_of({1.0f, 0, z}).x - pixel_of({0.0f, 0, z}).x;
        EXPECT_LT(high - low, 0.8f * wide_texel * pixels_per_metre)
            << "frame " << f << ": the edge is as soft as the wide map's";
        if (f % 4 == 3) {
            Renderer fresh(window->gles(), engine->log(), engine->config().asset_dir);
            fresh.render(*engine, width, height, 0.0f, true);
            Picture anew = read();
            int most = 0;
            for (std::size_t i = 0; i < p.rgb.size(); ++i)
                most = std::max(most, std::abs(p.rgb[i] - anew.rgb[i]));
            EXPECT_LE(most, 3) << "frame " << f << ": a shadow was left where the truck had been";
        }
    }
}

TEST_F(SceneRenderTest, TheRenderScaleSetsTheSceneTargetAndThePictureStillFillsTheWindow) {
    camera();
    glowing_box({0, 0, 6}, Vec3(0.8f));
    for (float scale : {1.0f, 0.5f}) {
        engine->display().resolution = {static_cast<int>(static_cast<float>(width) * scale),
                                        static_cast<int>(static_cast<float>(height) * scale)};
        Picture p = frames();
        EXPECT_EQ(renderer->scene_target().width(),
                  static_cast<int>(static_cast<float>(width) * scale));
        EXPECT_EQ(renderer->scene_target().height(),
                  static_cast<int>(static_cast<float>(height) * scale));
        float cx = 0, cy = 0;
        ASSERT_TRUE(bright_centre(p, 240, cx, cy));
        EXPECT_NEAR(cx, static_cast<float>(width) / 2.0f, 3.0f) << "scale " << scale;
        EXPECT_NEAR(cy, static_cast<float>(height) / 2.0f, 3.0f) << "scale " << scale;
    }
}

TEST_F(SceneRenderTest, TheMirrorCameraDrawsIntoThePictureThatShowsIt) {
    camera();
    // Behind the main camera, a green box only the mirror camera (looking back) sees.
    glowing_box({0, 0, -6}, Vec3(1.5f), Color(0.1f, 1.0f, 0.1f, 1.0f));
    object("Mirror", Vec3(0.0f), Vec3(1.0f), {0, 180, 0})->add_component<Camera>()->target =
        "mirror";
    frames();
    EXPECT_EQ(renderer->stats().off_screen_pictures, 0)
        << "nothing shows the mirror yet: not drawn";

    Object* canvas = engine->scene().create_object("Canvas");
    canvas->add_component<UiCanvas>();
    Object* view = engine->scene().create_object("MirrorView", canvas);
    auto* rect = view->add_component<UiRect>();
    rect->size = {600, 300};
    view->add_component<UiImage>()->pictures = {"rt:mirror"};
    Picture p = frames();
    EXPECT_EQ(renderer->stats().off_screen_pictures, 1);
    const RenderTarget* mirror = renderer->target("mirror");
    ASSERT_NE(mirror, nullptr);
    UiScreenRect r = UiRect::screen_rect_of(*view, Vec2(width, height));
    // At least the size it is shown at, in whole steps so a panel growing into view keeps it.
    EXPECT_GE(mirror->width(), static_cast<int>(std::ceil(r.w)));
    EXPECT_LT(mirror->width(), static_cast<int>(std::ceil(r.w)) + 32);
    Rgb centre = p.at(width / 2, height / 2);
    EXPECT_GT(centre.g, 200);
    EXPECT_LT(centre.r, 120);
}

TEST_F(SceneRenderTest, TheDrawDistanceFollowsQualityAndLodBias) {
    Camera* cam = camera();
    cam->far_clip = 1000.0f;
    glowing_box({0, 0, 200}, Vec3(20.0f), Color(1.0f, 0.1f, 0.1f, 1.0f));
    struct Case {
        int quality;
        float lod_bias;
        bool seen;
    };
    // Level 0 draws 150 m, level 3 350 m; a bias of 4 takes them twice as far (its square root).
    for (const Case& c : {Case{0, 1.0f, false}, Case{3, 1.0f, true}, Case{0, 4.0f, true}}) {
        engine->display().quality_level = c.quality;
        engine->display().lod_bias = c.lod_bias;
        Rgb centre = frames().at(width / 2, height / 2);
        EXPECT_EQ(centre.r > centre.b + 60, c.seen)
            << "quality " << c.quality << " bias " << c.lod_bias;
    }
}

TEST_F(SceneRenderTest, QualityLevelsChooseShadowMapAndAntiAliasing) {
    camera();
    glowing_box({0, 0, 6});
    object("Sun", Vec3(0.0f), Vec3(1.0f), {50, 30, 0})->add_component<Light>()->shadows = 1;
    GLint max_samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    struct Case {
        int quality;
        int shadow_map;
        int near_square;  // texels a side of the finer square round the camera
        int samples;
    };
    const Case cases[] = {{0, 0, 0, 0},       {1, 512, 0, 0},     {2, 1024, 1024, 0},
                          {3, 1024, 1024, 0}, {4, 2048, 1024, 2}, {5, 2048, 1024, 4}};
    for (const Case& c : cases) {
        engine->display().quality_level = c.quality;
        frames();
        const RenderStats& s = renderer->stats();
        GLint max_texture = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
        EXPECT_EQ(s.shadow_map_size, std::min(c.shadow_map, max_texture))
            << "quality " << c.quality;
        EXPECT_EQ(s.near_shadow_size, std::min(c.near_square, max_texture))
            << "quality " << c.quality;
        // The near square spans 24 m whatever its texels, so more of them make them finer.
        if (c.near_square > 0) {
            EXPECT_NEAR(s.near_shadow_texel * static_cast<float>(s.near_shadow_size), 24.0f, 0.1f)
                << "quality " << c.quality;
            EXPECT_LT(s.near_shadow_texel, s.shadow_texel * 0.5f) << "quality " << c.quality;
        }
        // Anti-aliased from level 4: multisampled on a GPU, by the edge filter on a software
        // rasteriser (which pays for every sample in full).
        if (renderer->software_rasteriser()) {
            EXPECT_EQ(s.msaa_samples, 0) << "quality " << c.quality;
            EXPECT_EQ(s.edge_filter, c.samples >= 2) << "quality " << c.quality;
        } else {
            EXPECT_EQ(s.msaa_samples, c.samples >= 2 ? std::min(c.samples, max_samples) : 0)
                << "quality " << c.quality;
        }
    }
    // Each level's lit shader (its shadow filter) builds here: a variant that does not would be
    // replaced by a plainer one without a word on screen.
    for (const std::string& line : engine->log().recent())
        EXPECT_EQ(line.find("render: shader"), std::string::npos) << line;
}

TEST_F(SceneRenderTest, AntiAliasingSoftensEdgesAndLeavesFlatAreasAlone) {
    camera();
    // A bright slanted bar before a black wall: its long edges cross rows and columns.
    object("Wall", {0, 0, 12}, {40, 30, 0.2f})->add_component<MeshRenderer>()->color =
        Color(0, 0, 0, 1);
    glowing_box({0, 0, 8}, {5.0f, 0.6f, 0.2f}, Color(1.0f))
        ->object()
        .set_local_rotation(euler_degrees({0, 0, 17}));
    // Pixels across an edge (their neighbours above and below far apart) that stand between the
    // two: the ramp anti-aliasing lays across an edge, which a hard edge does not have.
    auto ramps = [](const Picture& p) {
        int n = 0;
        for (int y = 1; y + 1 < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                int up = p.at(x, y - 1).luma(), down = p.at(x, y + 1).luma(), l = p.at(x, y).luma();
                n += std::abs(up - down) > 100 &&
                     std::min(std::abs(l - up), std::abs(l - down)) > 30;
            }
        return n;
    };
    engine->display().quality_level = 3;
    Picture hard = frames();
    engine->display().quality_level = 5;
    Picture soft = frames();
    EXPECT_TRUE(renderer->stats().edge_filter);
    EXPECT_GT(ramps(soft), ramps(hard) + 40) << "the edges get their ramps";
    // Away from the bar nothing changes.
    EXPECT_EQ(hard.at(5, 5).luma(), soft.at(5, 5).luma());
    EXPECT_EQ(hard.at(width / 2, height / 2).luma(), soft.at(width / 2, height / 2).luma());
}

TEST_F(SceneRenderTest, MissingMeshesAndTexturesAreLoggedAndStillDrawn) {
    camera();
    MeshRenderer* box = glowing_box({0, 0, 6});
    box->mesh = "no_such_mesh";
    box->texture = "zq_unknown_picture";
    float cx, cy;
    EXPECT_TRUE(bright_centre(frames(2), 240, cx, cy)) << "drawn as a plain box";
    int mesh_lines = 0, texture_lines = 0;
    for (const std::string& line : engine->log().recent()) {
        mesh_lines += line.find("no_such_mesh") != std::string::npos;
        texture_lines += line.find("zq_unknown_picture") != std::string::npos;
    }
    EXPECT_EQ(mesh_lines, 1) << "said once, not every frame";
    EXPECT_EQ(texture_lines, 1);
}

TEST_F(SceneRenderTest, BloomSpreadsLightAroundABrightObject) {
    Camera* cam = camera();
    glowing_box({0, 0, 10}, Vec3(0.6f));
    // A dark wall behind it, for the glow to show on.
    object("Wall", {0, 0, 14}, {30, 30, 1})->add_component<MeshRenderer>()->color =
        Color(0.1f, 0.1f, 0.1f, 1.0f);
    auto* post = cam->object().add_component<PostEffects>();
    post->bloom_intensity = 1.0f;
    post->bloom_radius = 0.1f;
    // A little way off the box's edge (it is about 9 pixels wide), where only a glow can reach.
    const int x = width / 2 + 10, y = height / 2;
    post->bloom = false;
    Rgb off = frames().at(x, y);
    post->bloom = true;
    Rgb on = frames().at(x, y);
    EXPECT_GT(on.luma(), off.luma() + 8);
    post->bloom = false;
    post->color_grading = true;
    post->grading_saturation = 0.0f;
    post->grading_tint = Color(1.0f);
    engine->destroy(engine->scene().find("Wall"));
    Rgb grey = frames().at(width / 2, 2);
    EXPECT_NEAR(grey.r, grey.b, 4) << "grading with no saturation leaves the sky grey";
}

TEST_F(SceneRenderTest, ParticlesFollowTheEmissionRateAndTheQualityCap) {
    camera();
    auto* emitter = object("Dust", {0, 0, 8})->add_component<ParticleEmitter>();
    emitter->rate = 60.0f;
    emitter->lifetime = 10.0f;
    frames(30);  // half a second at 60 frames a second
    EXPECT_NEAR(static_cast<double>(renderer->stats().particles), 30.0, 2.0);
    emitter->rate = 1e6f;
    engine->display().quality_level = 0;
    frames(5);
    EXPECT_LE(renderer->stats().particles, 150u) << "level 0 keeps at most 150";
    emitter->emitting = false;
    engine->time().time_scale = 0.0;
    std::size_t before = renderer->stats().particles;
    frames(3);
    EXPECT_EQ(renderer->stats().particles, before) << "paused: particles stand still";
}

TEST_F(SceneRenderTest, NamesOfOneProceduralKindShareOneTextureWithItsMipChain) {
    TextureLibrary textures(engine->log(), engine->config().asset_dir);
    GLuint grass = textures.get("grass");
    EXPECT_EQ(textures.get("Grass_Field"), grass) << "the picture depends on the kind alone";
    EXPECT_NE(textures.get("metal"), grass);
    glBindTexture(GL_TEXTURE_2D, grass);
    GLint smallest = 0, max_level = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &max_level);
    EXPECT_EQ(max_level, 8) << "256 texels down to 1";
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &smallest);
    EXPECT_EQ(smallest, 1);
}

// A texture's width at `level`, and its texels there (read through a framebuffer, as GLES can).
int texture_width(GLuint t, int level = 0) {
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, t);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &v);
    return v;
}

std::vector<unsigned char> texture_texels(GLuint t, int level) {
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, t);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, level);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

TEST(TextureSizes, TheMipLimitLeavesTopLevelsOutAndTheCapHalvesTheRest) {
    struct Case {
        int width, height, mip_limit, max_side, left_out;
    };
    const Case cases[] = {
        {256, 256, 0, 0, 0},   {256, 256, 1, 0, 1},   {256, 256, 3, 0, 3},  {256, 256, 9, 0, 8},
        {1, 1, 2, 0, 0},       {4, 2, 5, 0, 2},       {256, 256, 0, 64, 2}, {256, 256, 1, 128, 1},
        {256, 256, 1, 256, 1}, {512, 128, 0, 256, 1}, {256, 128, 1, 64, 2}, {256, 256, 0, 1024, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureLibrary::levels_left_out(c.width, c.height, c.mip_limit, c.max_side),
                  c.left_out)
            << c.width << " x " << c.height << ", limit " << c.mip_limit << ", cap " << c.max_side;
}

TEST_F(SceneRenderTest, TexturesHoldOnlyTheLevelsTheSettingsDrawAndAreMadeAgainInPlace) {
    TextureLibrary textures(engine->log(), engine->config().asset_dir);
    GLuint grass = textures.get("grass"), metal = textures.get("metal");
    ASSERT_EQ(texture_width(grass), 256);
    const std::vector<unsigned char> second_level = texture_texels(grass, 1);
    textures.set_filtering(2, 0);
    textures.finish_repainting();
    EXPECT_EQ(textures.get("grass"), grass) << "made again under the name it had";
    EXPECT_EQ(texture_width(grass), 64) << "the two largest levels are not held";
    EXPECT_EQ(texture_width(metal), 64);
    EXPECT_EQ(texture_width(grass, 6), 1) << "and the chain still runs down to one texel";
    textures.set_filtering(1, 0);
    textures.finish_repainting();
    EXPECT_EQ(texture_texels(grass, 0), second_level)
        << "the largest level kept is the level the limit used to start drawing from";
    textures.set_filtering(0, 0, 128);
    textures.finish_repainting();
    EXPECT_EQ(texture_width(grass), 128) << "the quality level's cap";
    EXPECT_EQ(texture_texels(grass, 0), second_level);
    textures.set_filtering(0, 0);
    textures.finish_repainting();
    EXPECT_EQ(texture_width(grass), 256) << "back to the whole picture";
    EXPECT_EQ(texture_width(textures.get("Grass_Field")), 256) << "a kind's names share it";
}

TEST_F(SceneRenderTest, TextureFilteringFollowsAnisotropy) {
    TextureLibrary textures(engine->log(), engine->config().asset_dir);
    GLuint grass = textures.get("grass"), metal = textures.get("metal");
    auto anisotropy = [](GLuint t) {
        GLfloat v = 0.0f;
        glBindTexture(GL_TEXTURE_2D, t);
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &v);
        return v;
    };
    if (!textures.anisotropy_supported()) GTEST_SKIP() << "no anisotropic filtering on this driver";
    textures.set_filtering(2, 1);
    EXPECT_GT(anisotropy(grass), 1.0f) << "ground asks for it";
    EXPECT_EQ(anisotropy(metal), 1.0f) << "a prop does not";
    textures.set_filtering(0, 2);
    EXPECT_GT(anisotropy(metal), 1.0f) << "forced on for all";
}

TEST_F(SceneRenderTest, EachQualityLevelDrawsTexturesAtTheSideItsTableSays) {
    camera();
    MeshRenderer* box = object("Box", {0, 0, 2.5f}, Vec3(2.0f))->add_component<MeshRenderer>();
    box->texture = "brick";
    // The middle of the box's face: its mean colour, which every size of the picture keeps.
    auto face = [&](const Picture& p) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = height / 2 - 30; y < height / 2 + 30; ++y)
            for (int x = width / 2 - 50; x < width / 2 + 50; ++x, ++n) {
                Rgb c = p.at(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        return Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    };
    engine->display().mip_limit = 0;
    engine->display().quality_level = 5;
    const Rgb whole = face(frames());
    struct Case {
        int quality, mip_limit, side;
    };
    for (const Case& c : {Case{0, 0, 64}, Case{2, 0, 128}, Case{3, 0, 256}, Case{3, 1, 128},
                          Case{5, 1, 128}, Case{5, 0, 256}}) {
        engine->display().quality_level = c.quality;
        engine->display().mip_limit = c.mip_limit;
        frames();
        // The old picture is drawn until the new one is painted, a few frames later.
        for (int i = 0; i < 600 && renderer->textures().repainting(); ++i) frames();
        EXPECT_FALSE(renderer->textures().repainting());
        const Rgb seen = face(frames());
        EXPECT_EQ(c.side,
                  std::min(256 >> c.mip_limit, quality_profile(c.quality).max_texture_side));
        EXPECT_EQ(texture_width(renderer->textures().get("brick")), c.side)
            << "quality " << c.quality << ", mip limit " << c.mip_limit;
        // Still drawn with its picture: the brick's colour, not the plain grey of no texture.
        EXPECT_NEAR(seen.r, whole.r, 12) << "quality " << c.quality;
        EXPECT_NEAR(seen.g, whole.g, 12) << "quality " << c.quality;
        EXPECT_NEAR(seen.b, whole.b, 12) << "quality " << c.quality;
    }
}

TEST_F(SceneRenderTest, RenderersHoldingTheSameTrianglesShareOneUploadAndAreDrawnTogether) {
    MeshLibrary meshes(engine->log(), engine->config().asset_dir);
    auto tree = [&](const std::string& name, Vec3 at, float top) {
        auto* r = object(name, at)->add_component<MeshRenderer>();
        r->vertices = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, top, 0}};
        r->indices = {0, 1, 2};
        return r;
    };
    MeshRenderer* a = tree("PineA", {-1, 0, 5}, 2.0f);
    MeshRenderer* b = tree("PineB", {1, 0, 5}, 2.0f);
    MeshRenderer* other = tree("Spruce", {0, 0, 5}, 3.0f);
    const GpuMesh* shared = meshes.mesh_for(*a, 8, 1);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(meshes.mesh_for(*b, 8, 1), shared) << "one upload for the same triangles";
    EXPECT_NE(meshes.mesh_for(*other, 8, 1), shared);
    EXPECT_EQ(meshes.inline_upload_count(), 2u);
    // One of them changes: it gets triangles of its own, the other keeps the shared ones.
    b->vertices[2].y = 2.5f;
    ++b->revision;
    const GpuMesh* changed = meshes.mesh_for(*b, 8, 2);
    EXPECT_NE(changed, shared);
    EXPECT_EQ(meshes.mesh_for(*a, 8, 2), shared);
    EXPECT_EQ(changed->triangles(), 1);
    // Uploads no renderer holds any more are let go with their renderers.
    meshes.collect_garbage(2);
    EXPECT_EQ(meshes.inline_upload_count(), 3u);
    meshes.collect_garbage(1000);
    EXPECT_EQ(meshes.inline_upload_count(), 0u);

    // Drawn: a forest of one tree is one draw call however many trees it has.
    camera({0, 1, 0});
    for (int i = 0; i < 6; ++i)
        tree("Pine" + std::to_string(i), {static_cast<float>(i) - 2.5f, 0, 8}, 2.0f)->color =
            Color(0.1f, 0.5f, 0.1f, 1.0f);
    frames();
    const long forest = renderer->stats().scene_draw_calls;
    tree("Pine6", {3.5f, 0, 8}, 2.0f)->color = Color(0.1f, 0.5f, 0.1f, 1.0f);
    frames();
    EXPECT_EQ(renderer->stats().scene_draw_calls, forest) << "a seventh tree adds no draw call";
}

TEST_F(SceneRenderTest, AMeshOfMoreVerticesThanSixteenBitsCountIsDrawnWhole) {
    // Only the last four of 70000 vertices make a visible square: indices cut to 16 bits would
    // draw the unseen ones at the start instead.
    camera();
    auto* r = object("Big", {0, 0, 6})->add_component<MeshRenderer>();
    r->emission = 4.0f;
    constexpr int kVertices = 70000;
    r->vertices.assign(kVertices - 4, Vec3(0.0f, 0.0f, -50.0f));
    for (Vec3 corner : {Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, -1, 0)})
        r->vertices.push_back(corner);
    const int f = kVertices - 4;
    r->indices = {0, 1, 2, f, f + 1, f + 2, f, f + 2, f + 3};
    float cx = 0, cy = 0;
    EXPECT_TRUE(bright_centre(frames(), 240, cx, cy));
    r->vertices.resize(8);
    r->vertices[4] = Vec3(-1, -1, 0);
    r->vertices[5] = Vec3(-1, 1, 0);
    r->vertices[6] = Vec3(1, 1, 0);
    r->vertices[7] = Vec3(1, -1, 0);
    r->indices = {4, 5, 6, 4, 6, 7};
    ++r->revision;
    EXPECT_TRUE(bright_centre(frames(), 240, cx, cy)) << "and a small one, in 16 bits";
}

TEST_F(SceneRenderTest, ALensFlareGlowsWhereItsLightIsSeenAndNotWhenHidden) {
    camera();
    // A dark wall far behind, so the flare's glow has something to brighten.
    object("Wall", {0, 0, 40}, {80, 80, 1})->add_component<MeshRenderer>()->color =
        Color(0.05f, 0.05f, 0.05f, 1.0f);
    Object* lamp = object("Lamp", {0, 0, 12});
    auto* flare = lamp->add_component<LensFlare>();
    const int x = width / 2 + 12, y = height / 2;  // inside the glow, off the light itself
    flare->brightness = 0.0f;
    int dark = frames().at(x, y).luma();
    flare->brightness = 1.0f;
    int lit = frames().at(x, y).luma();
    EXPECT_GT(lit, dark + 30);
    // A box between the camera and the lamp hides it, and the flare with it.
    object("Screen", {0, 0, 6}, {0.6f, 0.6f, 0.2f})->add_component<MeshRenderer>()->color =
        Color(0.05f, 0.05f, 0.05f, 1.0f);
    int hidden = frames().at(x, y).luma();
    EXPECT_LT(hidden, dark + 8);
}

TEST_F(SceneRenderTest, AnInlineMeshIsUploadedAgainWhenItsRevisionChanges) {
    camera();
    auto* r = object("Terrain", Vec3(0.0f))->add_component<MeshRenderer>();
    r->emission = 4.0f;
    r->vertices = {{-1, -1, 6}, {1, -1, 6}, {1, 1, 6}, {-1, 1, 6}};
    r->indices = {0, 1, 2, 0, 2, 3};
    auto centre_lit = [&] { return frames().at(width / 2, height / 2).luma() > 240; };
    EXPECT_TRUE(centre_lit());
    // The right edge moves far left: the quad no longer covers the centre.
    r->vertices[1].x = r->vertices[2].x = -5.0f;
    EXPECT_TRUE(centre_lit()) << "same revision: the uploaded mesh is kept";
    ++r->revision;
    EXPECT_FALSE(centre_lit()) << "a new revision is drawn where it now is";
}

}  // namespace
}  // namespace zv
