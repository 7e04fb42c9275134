#include "render/grid_lod.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// What a skirt reaches below the deepest gap it covers.
constexpr float kSkirtMargin = 0.3f;
// Below the sun's elevation by this much a ground slope still counts as casting.
constexpr float kGroundShadowMargin = glm::radians(5.0f);

const Vec3& at(const MeshData& mesh, const GridShape& shape, int column, int row) {
    return mesh.vertices[static_cast<std::size_t>(row) * shape.columns + column].position;
}

}  // namespace

std::optional<GridShape> detect_grid(const MeshData& mesh) {
    const auto& v = mesh.vertices;
    if (v.size() < 9) return std::nullopt;
    GridShape shape;
    float z0 = v[0].position.z;
    while (shape.columns < static_cast<int>(v.size()) && v[shape.columns].position.z == z0)
        ++shape.columns;
    if (shape.columns < 3 || v.size() % shape.columns != 0) return std::nullopt;
    shape.rows = static_cast<int>(v.size() / shape.columns);
    if (shape.rows < 3) return std::nullopt;
    std::size_t cells = static_cast<std::size_t>(shape.columns - 1) * (shape.rows - 1);
    if (mesh.indices.size() != cells * 6) return std::nullopt;

    float dx = at(mesh, shape, 1, 0).x - at(mesh, shape, 0, 0).x;
    float dz = at(mesh, shape, 0, 1).z - at(mesh, shape, 0, 0).z;
    if (dx == 0.0f || dz == 0.0f) return std::nullopt;
    for (int r = 0; r < shape.rows; ++r) {
        for (int c = 0; c < shape.columns; ++c) {
            const Vec3& p = at(mesh, shape, c, r);
            if (p.x != at(mesh, shape, c, 0).x || p.z != at(mesh, shape, 0, r).z)
                return std::nullopt;
            if (c > 0 && (p.x - at(mesh, shape, c - 1, r).x) * dx <= 0.0f) return std::nullopt;
            if (r > 0 && (p.z - at(mesh, shape, c, r - 1).z) * dz <= 0.0f) return std::nullopt;
        }
    }
    return shape;
}

float steepest_slope_cos(const MeshData& mesh) {
    float flattest = 1.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.vertices[mesh.indices[i]].position;
        Vec3 n = glm::cross(mesh.vertices[mesh.indices[i + 1]].position - a,
                            mesh.vertices[mesh.indices[i + 2]].position - a);
        float len = glm::length(n);
        if (len > 1e-12f) flattest = std::min(flattest, std::fabs(n.y) / len);
    }
    return flattest;
}

bool ground_too_gentle_to_cast(float slope_cos, const Vec3& sun_direction) {
    float elevation = std::asin(std::clamp(-glm::normalize(sun_direction).y, -1.0f, 1.0f));
    float steepest = std::acos(std::clamp(slope_cos, 0.0f, 1.0f));
    return steepest < elevation - kGroundShadowMargin;
}

int coarsest_step(const GridShape& shape, int most) {
    int step = 1;
    while (step * 2 <= most && (shape.columns - 1) % (step * 2) == 0 &&
           (shape.rows - 1) % (step * 2) == 0)
        step *= 2;
    return step;
}

float skirt_depth(const MeshData& mesh, const GridShape& shape, int coarsest_step) {
    float deepest = 0.0f;
    // Along each edge, the full polyline against the straight line between kept vertices.
    auto edge = [&](auto point, int count) {
        for (int i = 0; i + 1 < count; ++i) {
            int a = i / coarsest_step * coarsest_step;
            int b = std::min(a + coarsest_step, count - 1);
            if (a == b) continue;
            const Vec3 pa = point(a), pb = point(b), p = point(i);
            float t = static_cast<float>(i - a) / static_cast<float>(b - a);
            deepest = std::max(deepest, std::fabs(p.y - (pa.y + (pb.y - pa.y) * t)));
        }
    };
    for (int row : {0, shape.rows - 1})
        edge([&](int c) { return at(mesh, shape, c, row); }, shape.columns);
    for (int column : {0, shape.columns - 1})
        edge([&](int r) { return at(mesh, shape, column, r); }, shape.rows);
    return deepest + kSkirtMargin;
}

std::optional<MeshData> grid_at_step(const MeshData& mesh, const GridShape& shape, int step,
                                     float depth) {
    if (step < 1 || (shape.columns - 1) % step != 0 || (shape.rows - 1) % step != 0)
        return std::nullopt;
    MeshData out;
    out.cull_back_faces = mesh.cull_back_faces;
    const int columns = (shape.columns - 1) / step + 1;
    const int rows = (shape.rows - 1) / step + 1;
    if (step == 1) {
        out.vertices = mesh.vertices;
        out.indices = mesh.indices;
    } else {
        out.vertices.reserve(static_cast<std::size_t>(columns) * rows);
        for (int r = 0; r < shape.rows; r += step)
            for (int c = 0; c < shape.columns; c += step)
                out.vertices.push_back(
                    mesh.vertices[static_cast<std::size_t>(r) * shape.columns + c]);
        // The cells split the way the tile's own first cell is split, so the coarse tile's
        // triangles face the way the original's do.
        // The diagonal runs from (0,0) to (1,1) when one triangle of the first cell holds both.
        bool from_corner = false;
        const auto far_corner = static_cast<std::uint32_t>(shape.columns + 1);
        for (int t = 0; t < 2; ++t) {
            const std::uint32_t* tri = &mesh.indices[static_cast<std::size_t>(t) * 3];
            bool has_origin = tri[0] == 0 || tri[1] == 0 || tri[2] == 0;
            bool has_far = tri[0] == far_corner || tri[1] == far_corner || tri[2] == far_corner;
            from_corner = from_corner || (has_origin && has_far);
        }
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                std::uint32_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
                if (from_corner)
                    out.indices.insert(out.indices.end(), {a, d, e, a, e, b});
                else
                    out.indices.insert(out.indices.end(), {a, d, b, b, d, e});
            }
        }
    }
    // Every cell of a heightfield has an upper side: each triangle is wound to face up, so the
    // tile's back faces (the far sides of hills) can be culled before they are ever filled.
    for (std::size_t i = 0; i + 2 < out.indices.size(); i += 3) {
        const Vec3& a = out.vertices[out.indices[i]].position;
        Vec3 n = glm::cross(out.vertices[out.indices[i + 1]].position - a,
                            out.vertices[out.indices[i + 2]].position - a);
        if (n.y < 0.0f) std::swap(out.indices[i + 1], out.indices[i + 2]);
    }
    out.cull_back_faces = true;
    // The skirt: each border vertex again, lowered, and a strip of two triangles per border cell,
    // wound both ways: a gap can be looked into from either side.
    auto index_of = [&](int c, int r) {
        return static_cast<std::uint32_t>((r / step) * columns + c / step);
    };
    auto lowered = [&](int c, int r) {
        MeshVertex v = out.vertices[index_of(c, r)];
        v.position.y -= depth;
        out.vertices.push_back(v);
        return static_cast<std::uint32_t>(out.vertices.size() - 1);
    };
    auto strip = [&](int c0, int r0, int c1, int r1) {
        std::uint32_t top0 = index_of(c0, r0), top1 = index_of(c1, r1);
        std::uint32_t low0 = lowered(c0, r0), low1 = lowered(c1, r1);
        out.indices.insert(out.indices.end(), {top0, low0, top1, top1, low0, low1, top0, top1, low0,
                                               top1, low1, low0});
    };
    for (int c = 0; c + step < shape.columns; c += step) {
        strip(c, 0, c + step, 0);
        strip(c, shape.rows - 1, c + step, shape.rows - 1);
    }
    for (int r = 0; r + step < shape.rows; r += step) {
        strip(0, r, 0, r + step);
        strip(shape.columns - 1, r, shape.columns - 1, r + step);
    }
    out.compute_bounds();
    return out;
}

}  // namespace zv
