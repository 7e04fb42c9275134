// The truck and its loads as a player sees them, from the game's own templates: a truck of a few
// thousand triangles with a truck's outline in fixed views, loads whose textures show on them.
// Bounds are loose on purpose, so the renderer's own changes (detail by distance, lighting) do
// not trip them; a truck that disappears, turns back into boxes or loses its shape does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/template_library.h"
#include "render_fixture.h"

namespace zv {
namespace {

struct Silhouette {
    std::vector<bool> inside;
    int pixels = 0;
    int left = 0, right = -1, top = 0, bottom = -1;
    bool at(int x, int y, int width) const {
        return inside[static_cast<std::size_t>(y) * width + x];
    }
};

class TruckRenderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        // Only the model: no shadow pass, no ground, so the triangles counted are the truck's.
        engine->display().shadows = false;
        engine->display().quality_level = 3;
    }

    Object* place(const std::string& name) {
        Object* o = engine->templates().instantiate(name, nullptr, Vec3(0.0f));
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    Camera* look_from(Vec3 eye, Vec3 target, float fov = 50.0f) {
        Vec3 d = glm::normalize(target - eye);
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        float pitch = glm::degrees(std::asin(-d.y));
        Camera* cam = camera(eye, {pitch, yaw, 0.0f});
        cam->field_of_view = fov;
        return cam;
    }
    // The pixels that change when `o` is hidden: what it covers in the current view.
    Silhouette silhouette(Object& o, const Picture& with) {
        o.set_active(false);
        Picture without = frames();
        o.set_active(true);
        Silhouette s;
        s.inside.assign(static_cast<std::size_t>(width) * height, false);
        s.left = width;
        s.top = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Rgb a = with.at(x, y), b = without.at(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24) continue;
                s.inside[static_cast<std::size_t>(y) * width + x] = true;
                ++s.pixels;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
                s.top = std::min(s.top, y);
                s.bottom = std::max(s.bottom, y);
            }
        return s;
    }
    // How much the picture changes from one pixel to the next inside the silhouette, away from
    // its outline, against how bright it is there: the detail a texture adds to a surface, the
    // same however light or dark the texture makes it.
    float detail(const Picture& p, const Silhouette& s) const {
        double sum = 0.0, light = 0.0;
        int n = 0;
        auto deep = [&](int x, int y) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= width || yy >= height || !s.at(xx, yy, width))
                        return false;
                }
            return true;
        };
        for (int y = 0; y + 1 < height; ++y)
            for (int x = 0; x + 1 < width; ++x) {
                if (!deep(x, y) || !deep(x + 1, y + 1)) continue;
                int l = p.at(x, y).luma();
                sum += std::abs(p.at(x + 1, y).luma() - l) + std::abs(p.at(x, y + 1).luma() - l);
                light += l;
                ++n;
            }
        return light > 0.0 ? static_cast<float>(sum / light) : 0.0f;
    }
};

TEST_F(TruckRenderTest, TheTruckIsAModelOfAFewThousandTrianglesWithATrucksOutline) {
    Object* truck = place("Kamaz");
    ASSERT_NE(truck, nullptr);
    struct View {
        const char* name;
        Vec3 eye;
        float aspect_min, aspect_max;  // the outline's width over its height
        float fill_min, fill_max;      // of the outline's bounding box
        int pixels_min, pixels_max;
    };
    // From the side the truck is long and broken up (wheels, the open bed, the gap under the
    // chassis); from the front it is a tall cab over a bumper and wheels.
    const View views[] = {{"side", {12.0f, 0.8f, -0.2f}, 1.7f, 3.2f, 0.35f, 0.8f, 2400, 9000},
                          {"front", {0.0f, 0.9f, 14.0f}, 0.6f, 1.3f, 0.55f, 0.95f, 1200, 6000}};
    for (const View& v : views) {
        Camera* cam = look_from(v.eye, {0.0f, 0.6f, -0.2f});
        Picture p = frames(2);
        long triangles = renderer->stats().scene_triangles;
        Silhouette s = silhouette(*truck, p);
        float aspect = static_cast<float>(s.right - s.left + 1) /
                       static_cast<float>(std::max(1, s.bottom - s.top + 1));
        float fill =
            static_cast<float>(s.pixels) /
            static_cast<float>(std::max(1, (s.right - s.left + 1) * (s.bottom - s.top + 1)));
        std::fprintf(
            stderr,
            "%s: %ld triangles, %d pixels, outline %.2f wide to high, fills %.2f of its box\n",
            v.name, triangles, s.pixels, aspect, fill);
        // Boxes and plain cylinders came to some 1,500; a model past a dozen thousand would cost
        // a software renderer more than its share of a frame.
        EXPECT_GT(triangles, 3000) << v.name;
        EXPECT_LT(triangles, 12000) << v.name;
        EXPECT_GE(s.pixels, v.pixels_min) << v.name;
        EXPECT_LE(s.pixels, v.pixels_max) << v.name;
        EXPECT_GE(aspect, v.aspect_min) << v.name;
        EXPECT_LE(aspect, v.aspect_max) << v.name;
        EXPECT_GE(fill, v.fill_min) << v.name;
        EXPECT_LE(fill, v.fill_max) << v.name;
        engine->destroy(&cam->object());
    }
}

TEST_F(TruckRenderTest, EveryLoadShowsItsTexturesNotFlatColours) {
    // Each load from above and aside, drawn as it is and again with its textures taken away: the
    // textures must add detail across its surfaces (boards, bark and rings, hoops, ribs, rust).
    for (const char* name :
         {"Load_Crates", "Load_Barrels", "Load_Container", "Load_Logs", "Load_Pipes"}) {
        Object* load = place(name);
        ASSERT_NE(load, nullptr);
        Camera* cam = look_from({2.0f, 1.7f, -2.5f}, Vec3(0.0f), 45.0f);
        Picture textured = frames(2);
        Silhouette s = silhouette(*load, textured);
        ASSERT_GT(s.pixels, 2000) << name << " is hardly seen";
        std::vector<std::pair<MeshRenderer*, std::string>> textures;
        for (MeshRenderer* r : load->get_components_in_children<MeshRenderer>()) {
            textures.emplace_back(r, r->texture);
            r->texture.clear();
        }
        Picture flat = frames();
        float with = detail(textured, s), without = detail(flat, s);
        std::fprintf(stderr, "%s: detail %.3f textured, %.3f without textures\n", name, with,
                     without);
        EXPECT_GT(with, without * 1.25f) << name;
        for (auto& [r, texture] : textures) r->texture = texture;
        engine->destroy(load);
        engine->destroy(&cam->object());
        frames();
    }
}

}  // namespace
}  // namespace zv
