#pragma once

// Triangles on the CPU, before they reach the GPU: what the primitive builders and inline meshes
// produce. The world is seen as the editors scene data comes from see it (x right, y up, z away
// from the viewer), and front faces wind clockwise as seen from outside, as there; in these
// coordinates the outward normal of a triangle a, b, c is cross(b - a, c - a).

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace zv {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    std::uint8_t color[4] = {255, 255, 255, 255};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 bounds_min{0.0f};
    Vec3 bounds_max{0.0f};
    // Closed and wound consistently, so back faces may be culled. Inline meshes of unknown
    // winding are drawn two-sided instead.
    bool cull_back_faces = true;

    void compute_bounds() {
        if (vertices.empty()) {
            bounds_min = bounds_max = Vec3(0.0f);
            return;
        }
        bounds_min = bounds_max = vertices.front().position;
        for (const MeshVertex& v : vertices) {
            bounds_min = glm::min(bounds_min, v.position);
            bounds_max = glm::max(bounds_max, v.position);
        }
    }
};

}  // namespace zv
