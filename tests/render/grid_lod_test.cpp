// Ground tiles drawn coarser with distance: which meshes count as tiles, what the coarse versions
// keep, that their skirts close the gaps between tiles drawn at different steps, and which ground
// may stay out of the shadow map.

#include "render/grid_lod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/light.h"
#include "render/frame_scene.h"
#include "render/primitive_meshes.h"
#include "render_fixture.h"

namespace zv {
namespace {

// A tile as the level generator writes it: `cells` x `cells` cells of `size` metres in row order,
// heights from `height(column, row)`.
template <typename Height>
MeshData tile(int cells, float size, Height height, Vec3 origin = Vec3(0.0f)) {
    std::vector<Vec3> v;
    std::vector<int> idx;
    for (int r = 0; r <= cells; ++r)
        for (int c = 0; c <= cells; ++c)
            v.push_back(origin + Vec3(static_cast<float>(c) * size, height(c, r),
                                      static_cast<float>(r) * size));
    const int n = cells + 1;
    for (int r = 0; r < cells; ++r)
        for (int c = 0; c < cells; ++c) {
            int a = r * n + c;
            idx.insert(idx.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
        }
    return make_inline_mesh(v, {}, {}, idx, {});
}

MeshData flat_tile(int cells = 16) {
    return tile(cells, 4.0f, [](int, int) { return 0.0f; });
}

TEST(GridLod, OnlyTilesLaidOutAsTheGeneratorDoesAreGrids) {
    auto shape = detect_grid(flat_tile());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->columns, 17);
    EXPECT_EQ(shape->rows, 17);

    struct Case {
        const char* what;
        MeshData mesh;
    };
    MeshData shuffled = flat_tile();
    std::swap(shuffled.vertices[3], shuffled.vertices[40]);
    MeshData holed = flat_tile();
    holed.indices.resize(holed.indices.size() - 6);
    MeshData jagged = flat_tile();
    jagged.vertices[20].position.x += 0.5f;
    MeshData strip = tile(16, 4.0f, [](int, int) { return 0.0f; });
    strip.vertices.resize(17 * 2);
    strip.indices.clear();
    const Case cases[] = {
        {"vertices out of row order", shuffled},   {"a cell without its triangles", holed},
        {"a column that is not straight", jagged}, {"fewer than three rows", strip},
        {"a box", make_primitive_mesh("box", 16)},
    };
    for (const Case& c : cases) EXPECT_FALSE(detect_grid(c.mesh)) << c.what;
}

TEST(GridLod, CoarseVersionsKeepEveryStepthVertexAndSkirtTheEdges) {
    MeshData full = tile(16, 4.0f, [](int c, int r) {
        return 0.1f * static_cast<float>(c) + 0.05f * static_cast<float>(r) * static_cast<float>(r);
    });
    auto shape = detect_grid(full);
    ASSERT_TRUE(shape);
    for (int step : {1, 2, 4}) {
        auto coarse = grid_at_step(full, *shape, step, 1.0f);
        ASSERT_TRUE(coarse) << step;
        const int n = 16 / step + 1;
        const std::size_t grid_vertices = static_cast<std::size_t>(n) * n;
        const std::size_t border_cells = 4 * static_cast<std::size_t>(n - 1);
        EXPECT_EQ(coarse->vertices.size(), grid_vertices + 2 * border_cells) << step;
        EXPECT_EQ(coarse->indices.size(),
                  static_cast<std::size_t>(n - 1) * (n - 1) * 6 + border_cells * 12)
            << step;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                EXPECT_EQ(coarse->vertices[r * n + c].position,
                          full.vertices[(r * step) * 17 + c * step].position);
        // The skirt hangs its depth below the edge it starts from.
        for (std::size_t i = grid_vertices; i < coarse->vertices.size(); ++i) {
            const Vec3& p = coarse->vertices[i].position;
            bool under_edge =
                std::any_of(coarse->vertices.begin(), coarse->vertices.begin() + grid_vertices,
                            [&](const MeshVertex& e) {
                                return e.position.x == p.x && e.position.z == p.z &&
                                       std::fabs(e.position.y - 1.0f - p.y) < 1e-5f;
                            });
            EXPECT_TRUE(under_edge) << "skirt vertex " << i << " at step " << step;
        }
        EXPECT_LT(coarse->bounds_min.y, full.bounds_min.y);
    }
    EXPECT_FALSE(grid_at_step(full, *shape, 3, 1.0f)) << "16 cells do not divide by 3";
    EXPECT_EQ(coarsest_step(*shape, 4), 4);
    EXPECT_EQ(coarsest_step(*detect_grid(flat_tile(10)), 4), 2);
    EXPECT_EQ(coarsest_step(*detect_grid(flat_tile(9)), 4), 1);
}

TEST(GridLod, EveryVersionFacesUpSoItsBackFacesCanBeCulled) {
    // A tile wound the other way round: its own triangles face down.
    MeshData down = tile(16, 4.0f, [](int c, int r) {
        return std::sin(static_cast<float>(c) * 0.7f) * 3.0f + static_cast<float>(r) * 0.2f;
    });
    for (std::size_t i = 0; i + 2 < down.indices.size(); i += 3)
        std::swap(down.indices[i + 1], down.indices[i + 2]);
    auto shape = detect_grid(down);
    ASSERT_TRUE(shape);
    for (int step : {1, 2, 4}) {
        auto m = grid_at_step(down, *shape, step, 1.0f);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->cull_back_faces);
        const int cells = 16 / step;
        for (int t = 0; t < cells * cells * 2; ++t) {
            const std::uint32_t* i = &m->indices[static_cast<std::size_t>(t) * 3];
            const Vec3& a = m->vertices[i[0]].position;
            EXPECT_GT(glm::cross(m->vertices[i[1]].position - a, m->vertices[i[2]].position - a).y,
                      0.0f)
                << "triangle " << t << " at step " << step;
        }
    }
}

TEST(GridLod, TheSkirtReachesBelowTheDeepestGapAlongTheEdges) {
    // A bump on the tile's front edge between two kept vertices: a coarse neighbour's straight
    // edge passes 2.5 m under it.
    MeshData bumpy = tile(16, 4.0f, [](int c, int r) { return r == 0 && c == 2 ? 2.5f : 0.0f; });
    auto shape = detect_grid(bumpy);
    ASSERT_TRUE(shape);
    EXPECT_GE(skirt_depth(bumpy, *shape, 4), 2.5f);
    EXPECT_LT(skirt_depth(bumpy, *shape, 4), 3.0f);
    // Inside the tile the bump is no gap anyone sees.
    MeshData inner = tile(16, 4.0f, [](int c, int r) { return r == 5 && c == 5 ? 2.5f : 0.0f; });
    EXPECT_LT(skirt_depth(inner, *detect_grid(inner), 4), 0.5f);
}

TEST(GridLod, TilesDropRowsWithDistanceAndTheBiasMovesTheSteps) {
    struct Case {
        float nearest, bias;
        int step;
    } cases[] = {{0, 1, 1},   {99, 1, 1},  {150, 1, 2},  {300, 1, 4},
                 {150, 4, 1}, {300, 2, 2}, {80, 0.5f, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(grid_step_for(c.nearest, c.bias), c.step) << c.nearest << " m at bias " << c.bias;
}

TEST(GridLod, OnlyGroundSteeperThanTheSunStandsCastsShadows) {
    auto sun_at = [](float elevation_degrees) {
        float e = glm::radians(elevation_degrees);
        return Vec3(std::cos(e), -std::sin(e), 0.0f);
    };
    auto slope = [](float degrees) { return std::cos(glm::radians(degrees)); };
    struct Case {
        float slope, sun;
        bool silent;
    } cases[] = {
        {0, 45, true},    // flat ground in a high sun
        {30, 45, true},   // a hillside well under the sun's elevation
        {42, 45, false},  // within the margin: still casts
        {50, 45, false},  // steeper than the sun stands
        {0, 3, false},    // a low sun over flat ground: the margin keeps it casting
        {10, 90, true},   // noon overhead
    };
    for (const Case& c : cases)
        EXPECT_EQ(ground_too_gentle_to_cast(slope(c.slope), sun_at(c.sun)), c.silent)
            << c.slope << " degrees in a sun at " << c.sun;
    MeshData ramp =
        tile(4, 4.0f, [](int c, int) { return static_cast<float>(c) * 4.0f; });  // 45 degrees
    EXPECT_NEAR(steepest_slope_cos(ramp), std::cos(glm::radians(45.0f)), 1e-4f);
    EXPECT_NEAR(steepest_slope_cos(flat_tile()), 1.0f, 1e-6f);
}

using GridLodRenderTest = RenderFixture;

// Rough ground seen from afar, tiles at different steps side by side: no background between them.
TEST_F(GridLodRenderTest, TilesAtDifferentStepsLeaveNoCracks) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> rough(0.0f, 6.0f);
    std::vector<float> heights(81 * 81);
    for (float& h : heights) h = rough(rng);
    // A 5 x 5 patch of tiles 64 m wide that share their edge heights.
    for (int tz = 0; tz < 5; ++tz)
        for (int tx = 0; tx < 5; ++tx) {
            auto* r = object("Ground_" + std::to_string(tx) + "_" + std::to_string(tz), Vec3(0.0f))
                          ->add_component<MeshRenderer>();
            MeshData m = tile(
                16, 4.0f,
                [&](int c, int row) { return heights[(tz * 16 + row) * 81 + tx * 16 + c]; },
                Vec3(static_cast<float>(tx) * 64.0f - 160.0f, 0.0f,
                     static_cast<float>(tz) * 64.0f - 160.0f));
            for (const MeshVertex& v : m.vertices) r->vertices.push_back(v.position);
            for (std::uint32_t i : m.indices) r->indices.push_back(static_cast<int>(i));
            r->color = Color(0.2f, 0.9f, 0.2f, 1.0f);
            r->emission = 1.0f;
        }
    // From 230 m up and back, looking down at 45 degrees: the near tiles at step 2, the far ones at 4.
    Camera* cam = camera({0, 230, -230}, {45, 0, 0});
    cam->background = Color(1.0f, 0.0f, 1.0f, 1.0f);
    cam->far_clip = 2000.0f;
    engine->display().quality_level = 3;
    engine->display().shadows = false;
    Picture p = frames();
    // The near half of the patch, where fog does not yet tint the ground towards the background:
    // not one pixel of the background shows through.
    const Rgb background = p.at(0, 0);
    int x0 = width * 3 / 10, x1 = width * 7 / 10, y0 = height * 55 / 100, y1 = height * 9 / 10;
    int holes = (x1 - x0) * (y1 - y0) - ink(p, x0, y0, x1, y1, background, 40);
    EXPECT_EQ(holes, 0);
    EXPECT_LT(renderer->stats().scene_triangles, 25 * 16 * 16 * 2)
        << "the distant tiles are drawn coarser";
}

}  // namespace
}  // namespace zv
