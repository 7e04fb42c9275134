#pragma once

// Turns the engine's ShapeDesc into Bullet collision shapes. Scene data is checked here: a shape
// that cannot be built is reported and left out, a value out of range is reported and clamped, so a
// bad collider never takes the game down.
//
// Height fields: samples are row-major, column c at local x = (c - (columns - 1) / 2) * cell_size
// and row r at local z = (r - (rows - 1) / 2) * cell_size, each at local y = its height (then
// scaled and posed by the shape's scale, rotation and offset). Bullet centres a height field on the
// middle of its height range, so the built shape carries that lift in its local transform. Each
// cell is split along the diagonal from sample (c, r) to (c + 1, r + 1), Bullet's default.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics_backend.h"

namespace zv {

// A built shape and everything it points into. Moving it keeps the data where Bullet expects it
// (vectors keep their buffers when moved).
struct BuiltShape {
    ShapeUser user = 0;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    float volume = 0.0f;                             // shares a body's mass among its shapes
    float inner_radius = 0.0f;                       // a sphere that fits inside, for the CCD sweep
    std::vector<float> heights;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    // A heightfield's friction per cell (empty: the body's), its cells' size along x and z and its
    // columns of cells, for the wheels' grip at a point of it.
    std::vector<float> cell_friction;
    glm::vec2 cell_step{1.0f};
    int cell_columns = 0, cell_rows = 0;
    // Declared last so it goes first: it points into the members above.
    std::unique_ptr<btCollisionShape> shape;
};

class CollisionShapeBuilder {
  public:
    using Warn = std::function<void(std::string_view)>;

    explicit CollisionShapeBuilder(Warn warn) : warn_(std::move(warn)) {}

    // `moving`: the shape belongs to a dynamic or kinematic body. Triangle meshes and height fields
    // are static-only in Bullet's solver, so a moving one becomes a convex hull or a box.
    // Empty when the data cannot make any shape (already reported).
    std::optional<BuiltShape> build(const ShapeDesc& desc, bool moving) const;

  private:
    bool build_box(const ShapeDesc& desc, BuiltShape& out) const;
    bool build_sphere(const ShapeDesc& desc, BuiltShape& out) const;
    bool build_capsule(const ShapeDesc& desc, BuiltShape& out) const;
    bool build_mesh(const ShapeDesc& desc, bool moving, BuiltShape& out) const;
    bool build_heightfield(const ShapeDesc& desc, bool moving, BuiltShape& out) const;
    void warn(const ShapeDesc& desc, std::string_view what) const;

    Warn warn_;

  public:
    // The friction under `local` (a point in the shape's own frame) of a heightfield with a
    // friction map; `fallback` elsewhere.
    static float friction_at(const BuiltShape& shape, const btVector3& local, float fallback);
};

}  // namespace zv
