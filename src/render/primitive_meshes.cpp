/*
 * Builds the vertex and index lists of the named primitives and of triangles given inline.
 * make_primitive_mesh picks a builder by name, then turns every triangle to face along its normals
 * and computes the bounds, so the builders may emit either winding. make_inline_mesh takes a path
 * of its own: it keeps the winding it is given and switches culling off instead.
 */
#include "render/primitive_meshes.h"

#include <algorithm>
#include <cmath>

#include "render/shaped_meshes.h"

namespace zv {

namespace {

constexpr float kPi = 3.14159265358979f;

void add_vertex(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    MeshVertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    m.vertices.push_back(v);
}

// Whatever order a builder emits a triangle in, it ends up facing the way its vertex normals
// point; that keeps every builder free of winding bookkeeping.
void face_along_normals(MeshData& m) {
    // Zero-area triangles, such as those at a sphere's poles, give a product near zero; which way
    // they end up does not matter.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(facing, a.normal + b.normal + c.normal) < 0.0f)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// The corners must run round the outline: the quad is split along a-c, and in any other order the
// two triangles would overlap.
void add_quad_indices(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                      std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat face: centre, normal, half extents along `right` and `up` (right = cross(normal, up)
// keeps pictures on faces the right way round seen from outside).
void add_face(MeshData& m, const Vec3& centre, const Vec3& normal, const Vec3& up, float half_w,
              float half_h) {
    // `up` must be a unit vector at right angles to `normal`, or the face shrinks. For normal +z
    // and up +y, right is -x and the corners below wind towards -z, so face_along_normals swaps
    // both triangles.
    Vec3 right = glm::cross(normal, up);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    add_vertex(m, centre - right * half_w - up * half_h, normal, {0, 0});
    add_vertex(m, centre + right * half_w - up * half_h, normal, {1, 0});
    add_vertex(m, centre + right * half_w + up * half_h, normal, {1, 1});
    add_vertex(m, centre - right * half_w + up * half_h, normal, {0, 1});
    add_quad_indices(m, base, base + 1, base + 2, base + 3);
}

MeshData box() {
    MeshData m;
    const Vec3 y(0, 1, 0), z(0, 0, 1);
    add_face(m, {0.5f, 0, 0}, {1, 0, 0}, y, 0.5f, 0.5f);
    add_face(m, {-0.5f, 0, 0}, {-1, 0, 0}, y, 0.5f, 0.5f);
    add_face(m, {0, 0, 0.5f}, {0, 0, 1}, y, 0.5f, 0.5f);
    add_face(m, {0, 0, -0.5f}, {0, 0, -1}, y, 0.5f, 0.5f);
    // The top and bottom take z as their up: y is parallel to their normals and the cross product
    // would be zero.
    add_face(m, {0, 0.5f, 0}, {0, 1, 0}, z, 0.5f, 0.5f);
    add_face(m, {0, -0.5f, 0}, {0, -1, 0}, -z, 0.5f, 0.5f);
    return m;
}

// Rings of a sphere of radius 0.5 from the top pole down; `stretch` moves the upper half up and
// the lower half down by that much (a capsule), with the equator ring doubled.
MeshData rounded(int segments, float stretch) {
    MeshData m;
    // 20 segments give 10 rings, 14 give 7 rounded down to 6, and 6 give the minimum of 4.
    int rings = std::max(4, segments / 2) & ~1;  // even, so the equator is a ring
    std::vector<float> latitudes;
    for (int r = 0; r <= rings; ++r) {
        latitudes.push_back(kPi * static_cast<float>(r) / static_cast<float>(rings));
        if (stretch > 0.0f && r == rings / 2)
            latitudes.push_back(kPi * static_cast<float>(r) / static_cast<float>(rings));
    }
    // One more than the segments: the seam has two vertices in one place, with u 0 and u 1, so the
    // picture does not run backwards across the last strip.
    int columns = segments + 1;
    for (std::size_t r = 0; r < latitudes.size(); ++r) {
        float theta = latitudes[r];
        // A capsule of 10 rings has 12 latitudes with the equator at 5 and 6. Half the count is 6,
        // so 5 moves up and 6 moves down, and the quads between them become the straight wall.
        bool upper = r < latitudes.size() / 2;
        float shift = stretch > 0.0f ? (upper ? stretch : -stretch) : 0.0f;
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi));
            add_vertex(m, n * 0.5f + Vec3(0, shift, 0), n,
                       {static_cast<float>(s) / static_cast<float>(segments),
                        1.0f - static_cast<float>(r) / static_cast<float>(latitudes.size() - 1)});
        }
    }
    for (std::size_t r = 0; r + 1 < latitudes.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            auto a = static_cast<std::uint32_t>(r * columns + s);
            auto b = static_cast<std::uint32_t>((r + 1) * columns + s);
            add_quad_indices(m, a, a + 1, b + 1, b);
        }
    return m;
}

MeshData cylinder(int segments) {
    MeshData m;
    for (int s = 0; s <= segments; ++s) {
        float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec3 n(std::cos(phi), 0, std::sin(phi));
        float u = static_cast<float>(s) / static_cast<float>(segments);
        add_vertex(m, n * 0.5f + Vec3(0, -1, 0), n, {u, 0});
        add_vertex(m, n * 0.5f + Vec3(0, 1, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        auto a = static_cast<std::uint32_t>(2 * s);
        add_quad_indices(m, a, a + 2, a + 3, a + 1);
    }
    // The caps need their own vertices because their normals point along y, not outwards. Both
    // fans run the same way round, which suits the bottom; face_along_normals turns the top.
    for (float y : {-1.0f, 1.0f}) {
        Vec3 n(0, y, 0);
        auto centre = static_cast<std::uint32_t>(m.vertices.size());
        add_vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 rim(std::cos(phi) * 0.5f, y, std::sin(phi) * 0.5f);
            add_vertex(m, rim, n, {0.5f + rim.x, 0.5f + rim.z});
        }
        for (int s = 0; s < segments; ++s)
            m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    return m;
}

MeshData plane() {
    MeshData m;
    add_face(m, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 5.0f, 5.0f);
    return m;
}

MeshData quad() {
    MeshData m;
    // Right comes out as +x, so u grows with x and v with y.
    add_face(m, {0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
    return m;
}

}  // namespace

bool is_primitive_mesh(std::string_view name) {
    return name == "box" || name == "sphere" || name == "cylinder" || name == "capsule" ||
           name == "plane" || name == "quad" || is_shaped_mesh(name);
}

// The box, plane and quad are left out because their builders take no segment count.
bool is_round_primitive(std::string_view name) {
    return name == "sphere" || name == "cylinder" || name == "capsule" || is_shaped_mesh(name);
}

MeshData make_primitive_mesh(std::string_view name, int segments) {
    // Clamped before any builder runs, since they divide by the segment count.
    segments = std::clamp(segments, 6, 64);
    MeshData m;
    if (name == "box")
        m = box();
    else if (name == "sphere")
        m = rounded(segments, 0.0f);
    else if (name == "capsule")
        m = rounded(segments, 0.5f);
    else if (name == "cylinder")
        m = cylinder(segments);
    else if (name == "plane")
        m = plane();
    else if (name == "quad")
        m = quad();
    else
        m = make_shaped_mesh(name, segments);
    // With culling on, a triangle wound the wrong way would vanish from the front. Shaped meshes
    // pass through here too, so their normals must be set by now.
    face_along_normals(m);
    // A plane and a quad are seen from their front only, as in the editors.
    m.cull_back_faces = true;
    m.compute_bounds();
    return m;
}

MeshData make_inline_mesh(const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
                          const std::vector<Vec2>& uvs, const std::vector<int>& indices,
                          const std::vector<Vec4>& colors) {
    MeshData m;
    m.cull_back_faces = false;
    m.vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        MeshVertex& v = m.vertices[i];
        v.position = vertices[i];
        // A vertex at x = 25, z = 5 without coordinates of its own gets (2.5, 0.5).
        v.uv = i < uvs.size() ? uvs[i] : Vec2(vertices[i].x, vertices[i].z) * 0.1f;
        // Clamped before the cast: a channel of 1.2 would come to 306 and wrap round to 50 in a
        // byte.
        if (i < colors.size())
            for (int k = 0; k < 4; ++k)
                v.color[k] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(colors[i][k], 0.0f, 1.0f) * 255.0f));
    }
    // The sign is tested before the cast, as a negative index would become a huge unsigned one.
    // Leftover indices after the last full triple are ignored. The normals pass below relies on
    // the kept ones being in range.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && indices[i + k] >= 0 &&
                     static_cast<std::size_t>(indices[i + k]) < vertices.size();
        if (!inside) continue;
        for (int k = 0; k < 3; ++k) m.indices.push_back(static_cast<std::uint32_t>(indices[i + k]));
    }
    // A list shorter than the vertices is ignored as a whole, and given normals are copied without
    // normalising.
    bool given_normals = normals.size() >= vertices.size();
    if (given_normals) {
        for (std::size_t i = 0; i < vertices.size(); ++i) m.vertices[i].normal = normals[i];
    } else {
        std::vector<Vec3> sum(vertices.size(), Vec3(0.0f));
        Vec3 total(0.0f);
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            Vec3 n =
                glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);  // area-weighted
            sum[a] += n;
            sum[b] += n;
            sum[c] += n;
            total += n;
        }
        // Ground wound the other way round would come out lit from below; a mesh that faces
        // mostly downwards is taken to be such ground and turned over.
        float flip = total.y < 0.0f && -total.y > 0.5f * glm::length(total) ? -1.0f : 1.0f;
        // The flip needs a total within 60 degrees of straight down: (0, -3, 4) has length 5 and 3
        // > 2.5, so it turns over; (0, -2, 4) has length 4.47 and stays. A vertex whose sum is
        // zero, for instance one in no triangle, gets straight up instead of a division by zero.
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            float len = glm::length(sum[i]);
            m.vertices[i].normal = len > 1e-12f ? flip * sum[i] / len : Vec3(0, 1, 0);
        }
    }
    m.compute_bounds();
    return m;
}

}  // namespace zv
