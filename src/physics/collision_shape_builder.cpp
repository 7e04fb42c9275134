/*
 * Builds one Bullet shape and the buffers it points into from a ShapeDesc. build() settles the
 * pose first, then hands one BuiltShape to the helper for the shape's kind, and a helper that
 * returns false makes the result empty. Boxes, spheres and capsules repair bad sizes and are built
 * regardless, while meshes and height fields are refused when their arrays do not fit together.
 * The volume and inner radius are filled in for convex results and stay 0 for static meshes and
 * height fields. friction_at() later reads the cell map that a static height field leaves in its
 * BuiltShape.
 */
#include "physics/collision_shape_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>

#include "physics/bullet_convert.h"

namespace zv {
namespace {

// Smaller than this the solver and the CCD sweep misbehave; no collider in the game is that thin.
constexpr float kMinExtent = 0.005f;

// One NaN or infinite component is enough to reject the whole vector.
bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

const char* kind_name(ShapeDesc::Kind kind) {
    switch (kind) {
        case ShapeDesc::Kind::Box:
            return "box";
        case ShapeDesc::Kind::Sphere:
            return "sphere";
        case ShapeDesc::Kind::Capsule:
            return "capsule";
        case ShapeDesc::Kind::Mesh:
            return "mesh";
        case ShapeDesc::Kind::Heightfield:
            return "heightfield";
    }
    return "unknown";
}

// Clamps a size up to kMinExtent; false when it had to (or was not a number).
bool clamp_extent(float& value) {
    // Infinity would pass the size test alone, so finiteness is tested as well. Zero, negative
    // sizes and NaN also end up at the minimum: 0.002 becomes 0.005.
    if (std::isfinite(value) && value >= kMinExtent) return true;
    value = kMinExtent;
    return false;
}

float sphere_volume(float r) { return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r; }

}  // namespace

// The text handed to the callback lives in a temporary string, so a callback that keeps the
// message must copy it. Without a callback the message is dropped.
void CollisionShapeBuilder::warn(const ShapeDesc& desc, std::string_view what) const {
    std::ostringstream line;
    line << "physics: " << kind_name(desc.kind) << " collider " << desc.user << ": " << what;
    if (warn_) warn_(line.str());
}

float CollisionShapeBuilder::friction_at(const BuiltShape& shape, const btVector3& local,
                                         float fallback) {
    // The map is filled just for a static height field whose friction count matched its cells; any
    // other shape takes the fallback here.
    if (shape.cell_friction.empty()) return fallback;
    // Samples are centred on the shape's origin, so cells count from half the field each way.
    const int c = static_cast<int>(
        std::floor(local.x() / shape.cell_step.x + 0.5f * static_cast<float>(shape.cell_columns)));
    // floor and not a plain cast, which would round towards zero and pull points just outside the
    // near edge into cell 0. With 4 cells of 2 m, -3 gives 0.5 and so cell 0, while -4.5 gives
    // -0.25 and so -1, which is outside. cell_step.y holds the size along z.
    const int r = static_cast<int>(
        std::floor(local.z() / shape.cell_step.y + 0.5f * static_cast<float>(shape.cell_rows)));
    // A point exactly on the far edge gets an index equal to the cell count, so it counts as
    // outside too.
    if (c < 0 || r < 0 || c >= shape.cell_columns || r >= shape.cell_rows) return fallback;
    return shape.cell_friction[static_cast<std::size_t>(r) * shape.cell_columns + c];
}

std::optional<BuiltShape> CollisionShapeBuilder::build(const ShapeDesc& desc, bool moving) const {
    BuiltShape out;
    out.user = desc.user;

    glm::vec3 offset = desc.offset;
    if (!finite(offset)) {
        warn(desc, "offset is not a number; using the body's origin");
        offset = glm::vec3(0.0f);
    }
    glm::quat rotation = desc.rotation;
    const float length = glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w));
    // Catches the all-zero quaternion, which has no direction and would be divided by zero below.
    if (!std::isfinite(length) || length < 1e-6f) {
        warn(desc, "rotation is not a rotation; using none");
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    } else {
        // Scene data may hold a rotation of any length; (0, 0, 0, 2) becomes (0, 0, 0, 1), since
        // the conversion to a rigid transform needs a unit quaternion.
        rotation = rotation / length;
    }
    // Set before the helpers run, because build_heightfield() multiplies its lift onto this pose.
    out.local = to_bt(offset, rotation);

    bool built = false;
    switch (desc.kind) {
        case ShapeDesc::Kind::Box:
            built = build_box(desc, out);
            break;
        case ShapeDesc::Kind::Sphere:
            built = build_sphere(desc, out);
            break;
        case ShapeDesc::Kind::Capsule:
            built = build_capsule(desc, out);
            break;
        case ShapeDesc::Kind::Mesh:
            built = build_mesh(desc, moving, out);
            break;
        case ShapeDesc::Kind::Heightfield:
            built = build_heightfield(desc, moving, out);
            break;
    }
    if (!built) return std::nullopt;
    return out;
}

bool CollisionShapeBuilder::build_box(const ShapeDesc& desc, BuiltShape& out) const {
    // The absolute value makes a mirroring scale such as -1 give the same box as 1.
    glm::vec3 half = glm::abs(desc.half_extents * desc.scale);
    // Each axis is clamped, even after one has failed.
    const bool ok_x = clamp_extent(half.x);
    const bool ok_y = clamp_extent(half.y);
    const bool ok_z = clamp_extent(half.z);
    const bool ok = ok_x && ok_y && ok_z;
    if (!ok) warn(desc, "half extents must be positive numbers; clamped to 5 mm");
    out.shape = std::make_unique<btBoxShape>(to_bt(half));
    // Eight times the product, as these are half sizes: half extents of 1, 0.5 and 2 give 2 x 1 x
    // 4 = 8.
    out.volume = 8.0f * half.x * half.y * half.z;
    out.inner_radius = std::min({half.x, half.y, half.z});
    return true;
}

bool CollisionShapeBuilder::build_sphere(const ShapeDesc& desc, BuiltShape& out) const {
    const glm::vec3 s = glm::abs(desc.scale);
    // A sphere stays round: a non-uniform scale takes its largest axis.
    float radius = desc.radius * std::max({s.x, s.y, s.z});
    if (!clamp_extent(radius)) warn(desc, "radius must be a positive number; clamped to 5 mm");
    out.shape = std::make_unique<btSphereShape>(radius);
    out.volume = sphere_volume(radius);
    out.inner_radius = radius;
    return true;
}

bool CollisionShapeBuilder::build_capsule(const ShapeDesc& desc, BuiltShape& out) const {
    const glm::vec3 s = glm::abs(desc.scale);
    // The capsule stands along y, so x and z widen it and y stretches it. The larger of the two
    // keeps its cross-section round.
    float radius = desc.radius * std::max(s.x, s.z);
    float height = desc.height * s.y;
    if (!clamp_extent(radius)) warn(desc, "radius must be a positive number; clamped to 5 mm");
    if (!std::isfinite(height)) {
        warn(desc, "height is not a number; using a sphere");
        height = 0.0f;
    }
    // Shorter than its diameter a capsule is a sphere, as in most editors; not worth a message.
    const float cylinder = std::max(0.0f, height - 2.0f * radius);
    // Bullet wants the length of the straight part without the caps, while the description gives
    // the whole height: 1.8 high with a radius of 0.3 leaves 1.2.
    out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    // The two caps together make one full sphere.
    out.volume = std::numbers::pi_v<float> * radius * radius * cylinder + sphere_volume(radius);
    out.inner_radius = radius;
    return true;
}

bool CollisionShapeBuilder::build_mesh(const ShapeDesc& desc, bool moving, BuiltShape& out) const {
    if (desc.vertices.empty() || desc.indices.size() < 3) {
        warn(desc, "has no triangles; left out");
        return false;
    }
    if (desc.indices.size() % 3 != 0) {
        warn(desc, "index count is not a multiple of 3; left out");
        return false;
    }
    // The counts are narrowed to int further down. The vertex limit is a third of the int range
    // because each vertex becomes three scalars.
    if (desc.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3) ||
        desc.indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        warn(desc, "is too large; left out");
        return false;
    }
    for (const glm::vec3& v : desc.vertices) {
        if (!finite(v)) {
            warn(desc, "has a vertex that is not a number; left out");
            return false;
        }
    }
    for (std::uint32_t i : desc.indices) {
        // Bullet follows indices straight into the vertex buffer, so one past the end would read
        // outside it.
        if (i >= desc.vertices.size()) {
            std::ostringstream what;
            what << "index " << i << " is past its " << desc.vertices.size()
                 << " vertices; left out";
            warn(desc, what.str());
            return false;
        }
    }
    glm::vec3 scale = desc.scale;
    if (!finite(scale)) {
        warn(desc, "scale is not a number; using 1");
        scale = glm::vec3(1.0f);
    }

    // The scale is baked into the vertices: one less indirection on every query.
    out.vertices.reserve(desc.vertices.size() * 3);
    // Starting from the opposite extremes lets the first vertex set both corners. There is at
    // least one, as an empty list was refused above.
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& v : desc.vertices) {
        const glm::vec3 p = v * scale;
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }

    if (moving) {
        // Bullet cannot give a moving triangle soup a mass or resolve it against other meshes;
        // its convex hull is the nearest shape that behaves.
        warn(desc,
             "triangle meshes are for static colliders; this moving one uses its convex hull");
        // The stride is given because the scalars are packed in threes, while Bullet's default
        // expects whole btVector3 entries.
        auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(),
                                                        static_cast<int>(desc.vertices.size()),
                                                        static_cast<int>(3 * sizeof(btScalar)));
        hull->optimizeConvexHull();
        // A flat mesh still gets 10 mm of thickness, so its volume is not zero: a 2 x 0 x 3 sheet
        // counts as 2 x 0.01 x 3 = 0.06. The volume is that of the bounding box, not of the hull.
        const glm::vec3 size = glm::max(hi - lo, glm::vec3(2.0f * kMinExtent));
        out.volume = size.x * size.y * size.z;
        out.inner_radius = 0.5f * std::min({size.x, size.y, size.z});
        out.shape = std::move(hull);
        // The hull shape holds its own copy of the points, so this buffer is no longer needed.
        out.vertices.clear();
        return true;
    }

    // The change from unsigned to int loses nothing, since each index was checked against a vertex
    // count that fits in an int.
    out.indices.assign(desc.indices.begin(), desc.indices.end());
    // This describes the buffers by address and copies nothing. The vertices and indices in `out`
    // must not be resized from here on and must outlive the shape.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
    part.m_triangleIndexStride = static_cast<int>(3 * sizeof(int));
    part.m_numVertices = static_cast<int>(desc.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
    part.m_vertexStride = static_cast<int>(3 * sizeof(btScalar));
    out.mesh = std::make_unique<btTriangleIndexVertexArray>();
    out.mesh->addIndexedMesh(part, PHY_INTEGER);
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    return true;
}

bool CollisionShapeBuilder::build_heightfield(const ShapeDesc& desc, bool moving,
                                              BuiltShape& out) const {
    // N samples span N - 1 cells, so 2 x 2 is the smallest grid with a surface.
    if (desc.rows < 2 || desc.columns < 2) {
        warn(desc, "needs at least 2 x 2 samples; left out");
        return false;
    }
    // Widened before multiplying, so large dimensions do not overflow an int.
    const std::size_t count =
        static_cast<std::size_t>(desc.rows) * static_cast<std::size_t>(desc.columns);
    if (desc.heights.size() != count) {
        std::ostringstream what;
        what << "has " << desc.heights.size() << " heights for " << desc.rows << " x "
             << desc.columns << " samples; left out";
        warn(desc, what.str());
        return false;
    }
    if (!std::isfinite(desc.cell_size) || desc.cell_size <= 0.0f) {
        warn(desc, "cell size must be a positive number; left out");
        return false;
    }
    float lo = std::numeric_limits<float>::max();
    float hi = std::numeric_limits<float>::lowest();
    for (float h : desc.heights) {
        if (!std::isfinite(h)) {
            warn(desc, "has a height that is not a number; left out");
            return false;
        }
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    glm::vec3 scale = glm::abs(desc.scale);
    if (!finite(scale) || scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) {
        warn(desc, "scale must be positive numbers; using 1");
        scale = glm::vec3(1.0f);
    }
    const float mid = 0.5f * (lo + hi);
    // Puts the samples back at their own heights after Bullet's centring: heights from 2 to 10
    // have their middle at 6, and with a y scale of 0.5 the lift is 3.
    const btTransform lift(btQuaternion::getIdentity(), btVector3(0.0f, mid * scale.y, 0.0f));

    if (moving) {
        warn(desc, "height fields are for static colliders; this moving one uses its bounding box");
        glm::vec3 half(0.5f * static_cast<float>(desc.columns - 1) * desc.cell_size * scale.x,
                       0.5f * (hi - lo) * scale.y,
                       0.5f * static_cast<float>(desc.rows - 1) * desc.cell_size * scale.z);
        // A field of equal heights would otherwise give a box with no thickness.
        half = glm::max(half, glm::vec3(kMinExtent));
        out.shape = std::make_unique<btBoxShape>(to_bt(half));
        out.volume = 8.0f * half.x * half.y * half.z;
        out.inner_radius = std::min({half.x, half.y, half.z});
        // The lift goes on the right, so it acts in the shape's own frame and follows the field's
        // rotation. The box is centred on its origin and needs it as well.
        out.local = out.local * lift;
        return true;
    }

    // Bullet keeps a pointer to the heights, so the shape gets a copy that lives beside it in
    // BuiltShape.
    out.heights = desc.heights;
    const std::size_t cells =
        static_cast<std::size_t>(desc.rows - 1) * static_cast<std::size_t>(desc.columns - 1);
    // The map has one value per cell, not per sample: 3 x 5 samples need 2 x 4 = 8 values.
    if (desc.cell_friction.size() == cells) {
        out.cell_friction = desc.cell_friction;
        // The step includes the scale because friction_at() is given points of the scaled shape.
        out.cell_step = glm::vec2(desc.cell_size * scale.x, desc.cell_size * scale.z);
        out.cell_columns = desc.columns - 1;
        out.cell_rows = desc.rows - 1;
    } else if (!desc.cell_friction.empty()) {
        warn(desc, "its cell frictions do not match its cells; the body's friction is used");
    }
    auto field = std::make_unique<btHeightfieldTerrainShape>(desc.columns, desc.rows,
                                                             out.heights.data(), lo, hi, 1, false);
    // Bullet spaces samples one unit apart, so the cell size is applied as part of the x and z
    // scale.
    field->setLocalScaling(btVector3(desc.cell_size * scale.x, scale.y, desc.cell_size * scale.z));
    // A grid of height ranges lets ray casts (and so every vehicle wheel) skip most of the field.
    field->buildAccelerator();
    out.shape = std::move(field);
    out.local = out.local * lift;
    return true;
}

}  // namespace zv
