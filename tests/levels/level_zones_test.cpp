// The water and mud zones of every generated level lie where their water and mud are: every
// point of a water zone's footprint lies under the water surface it belongs to, over ground below
// that surface; every point of a mud zone's footprint lies on its mud patch; and a ford's water
// never hangs in the air (its surface's edges lie under the ground all round).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "built_levels.h"
#include "effects/dirt_mode.h"
#include "effects/water_spalshes.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/scene_manager.h"
#include "state/cross_scene_flags.h"

namespace zv {
namespace {

constexpr float kFootprintStep = 0.5f;  // m between the checked points of a zone's footprint

std::vector<std::string> generated_levels() {
    std::vector<std::string> names;
    for (const std::string& name : built_levels::build_list())
        if (name.starts_with("Level_") || name == "FREE_MODE") names.push_back(name);
    return names;
}

// The ground as the physics sees it: the level's heightfield, each cell split along the diagonal
// from (c + 1, r) to (c, r + 1).
class Ground {
  public:
    explicit Ground(const Scene& scene) {
        Object* terrain = scene.find("Terrain", true);
        if (!terrain) return;
        for (Collider* c : terrain->get_components_in_children<Collider>())
            if (c->shape == "heightfield") field_ = c;
    }
    bool valid() const { return field_ != nullptr; }
    float height(float x, float z) const {
        const Collider& f = *field_;
        Vec3 origin = f.object().position() + f.center;
        float fx = (x - origin.x) / f.cell_size + 0.5f * static_cast<float>(f.columns - 1);
        float fz = (z - origin.z) / f.cell_size + 0.5f * static_cast<float>(f.rows - 1);
        int c = std::clamp(static_cast<int>(std::floor(fx)), 0, f.columns - 2);
        int r = std::clamp(static_cast<int>(std::floor(fz)), 0, f.rows - 2);
        float u = std::clamp(fx - static_cast<float>(c), 0.0f, 1.0f),
              v = std::clamp(fz - static_cast<float>(r), 0.0f, 1.0f);
        auto at = [&](int cc, int rr) {
            return origin.y + f.heights[static_cast<std::size_t>(rr) * f.columns + cc];
        };
        float h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
        if (u + v <= 1.0f) return h00 + u * (h10 - h00) + v * (h01 - h00);
        return h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
    }

  private:
    const Collider* field_ = nullptr;
};

// An inline mesh seen from above, in world coordinates.
struct Surface {
    std::vector<Vec3> points;
    std::vector<int> indices;

    explicit Surface(const MeshRenderer& mesh) : indices(mesh.indices) {
        Mat4 m = mesh.object().world_matrix();
        for (const Vec3& v : mesh.vertices) points.push_back(Vec3(m * Vec4(v, 1.0f)));
    }
    // The surface's height over (x, z), when it covers that point.
    std::optional<float> height(float x, float z) const {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 &a = points[indices[i]], &b = points[indices[i + 1]],
                       &c = points[indices[i + 2]];
            float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::fabs(d) < 1e-9f) continue;
            float l1 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
            float l2 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
            float l3 = 1.0f - l1 - l2;
            const float e = -1e-4f;
            if (l1 >= e && l2 >= e && l3 >= e) return l1 * a.y + l2 * b.y + l3 * c.y;
        }
        return std::nullopt;
    }
    // Every vertex on the mesh's outline (on an edge of one triangle only).
    std::vector<Vec3> outline() const {
        std::map<std::pair<int, int>, int> edges;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                int a = indices[i + k], b = indices[i + (k + 1) % 3];
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        std::set<int> on_edge;
        for (const auto& [edge, count] : edges)
            if (count == 1) on_edge.insert({edge.first, edge.second});
        std::vector<Vec3> out;
        for (int i : on_edge) out.push_back(points[i]);
        return out;
    }
};

// The surfaces of the feature a zone senses (a lake, a river in pieces, a ford, a mud patch): the
// zone's outermost ancestor below the level's group of such features, and what it shows.
std::vector<Surface> feature_of(Object& zone, const std::string& texture) {
    Object* feature = &zone;
    while (feature->parent() && feature->parent()->parent()) feature = feature->parent();
    std::vector<Surface> out;
    for (MeshRenderer* r : feature->get_components_in_children<MeshRenderer>())
        if (r->texture == texture && !r->vertices.empty()) out.emplace_back(*r);
    return out;
}

std::optional<float> height_over(const std::vector<Surface>& surfaces, float x, float z) {
    for (const Surface& s : surfaces)
        if (auto h = s.height(x, z)) return h;
    return std::nullopt;
}

// Every point of the zone box's footprint, in world coordinates.
std::vector<Vec3> footprint(const Collider& box) {
    std::vector<Vec3> out;
    Mat4 m = box.object().world_matrix();
    int nx = std::max(1, static_cast<int>(std::ceil(box.size.x / kFootprintStep)));
    int nz = std::max(1, static_cast<int>(std::ceil(box.size.z / kFootprintStep)));
    for (int i = 0; i <= nx; ++i)
        for (int k = 0; k <= nz; ++k) {
            Vec3 local = box.center + Vec3(-0.5f * box.size.x + box.size.x * static_cast<float>(i) /
                                                                    static_cast<float>(nx),
                                           0.0f,
                                           -0.5f * box.size.z + box.size.z * static_cast<float>(k) /
                                                                    static_cast<float>(nz));
            out.push_back(Vec3(m * Vec4(local, 1.0f)));
        }
    return out;
}

class LevelZones : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        engine = built_levels::fresh_engine();
        ASSERT_TRUE(engine->scenes().load(GetParam()));
        engine->frame();
        ASSERT_EQ(engine->scenes().last_error(), "");
    }
    void TearDown() override { reset_cross_scene_flags(); }

    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& o : engine->scene().objects())
            if (T* c = o->get_component<T>()) out.push_back(c);
        return out;
    }

    std::unique_ptr<Engine> engine;
};

TEST_P(LevelZones, EveryWaterZoneLiesUnderItsWaterOverGroundBelowIt) {
    Ground ground(engine->scene());
    ASSERT_TRUE(ground.valid());
    for (WaterSpalshes* zone : all<WaterSpalshes>()) {
        Object& o = zone->object();
        Collider* box = o.get_component<Collider>();
        ASSERT_NE(box, nullptr) << o.path();
        ASSERT_TRUE(box->is_trigger) << o.path();
        auto water = feature_of(o, "water");
        ASSERT_FALSE(water.empty()) << o.path() << " belongs to no water surface";
        for (const Vec3& p : footprint(*box)) {
            auto level = height_over(water, p.x, p.z);
            ASSERT_TRUE(level.has_value())
                << o.path() << " reaches past its water at " << p.x << ", " << p.z;
            ASSERT_LT(ground.height(p.x, p.z), *level)
                << o.path() << " covers dry ground at " << p.x << ", " << p.z;
            // The zone's origin is on the water: the surface over its footprint is no higher.
            ASSERT_LE(*level, o.position().y + 0.01f) << o.path();
        }
    }
}

TEST_P(LevelZones, EveryMudZoneLiesOnItsMudPatch) {
    for (DirtMode* zone : all<DirtMode>()) {
        Object& o = zone->object();
        Collider* box = o.get_component<Collider>();
        ASSERT_NE(box, nullptr) << o.path();
        ASSERT_TRUE(box->is_trigger) << o.path();
        auto mud = feature_of(o, "mud");
        ASSERT_FALSE(mud.empty()) << o.path() << " belongs to no mud patch";
        for (const Vec3& p : footprint(*box))
            ASSERT_TRUE(height_over(mud, p.x, p.z).has_value())
                << o.path() << " reaches past its mud at " << p.x << ", " << p.z;
    }
}

TEST_P(LevelZones, AFordsWaterHangsNowhere) {
    Ground ground(engine->scene());
    ASSERT_TRUE(ground.valid());
    Object* zones = engine->scene().find("Road_zones", true);
    if (!zones) return;
    for (Object* ford : zones->children()) {
        if (!ford->name().starts_with("Ford_")) continue;
        auto* water = ford->get_component<MeshRenderer>();
        ASSERT_NE(water, nullptr) << ford->path();
        for (const Vec3& edge : Surface(*water).outline())
            EXPECT_GE(ground.height(edge.x, edge.z), edge.y - 0.01f)
                << ford->path() << " hangs in the air at " << edge.x << ", " << edge.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelZones, ::testing::ValuesIn(generated_levels()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace zv
