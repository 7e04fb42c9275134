#pragma once

// The physics world as the engine sees it. The engine core never includes Bullet; the Bullet
// implementation lives in src/physics/ and is chosen by the app. Units: metres, kilograms, seconds.
// The engine steps the world in fixed steps of 1/120 s and drains the events after each step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace zv {

using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

// The engine's own identifier of one collider (one shape); it comes back in contact events and ray
// hits so the engine knows which collider object was touched, also inside a compound body.
using ShapeUser = std::uint64_t;

struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh, Heightfield };
    Kind kind = Kind::Box;
    ShapeUser user = 0;
    glm::vec3 half_extents{0.5f};  // Box
    float radius = 0.5f;           // Sphere, Capsule
    float height = 2.0f;           // Capsule: total height including both caps, along local Y
    // Shape pose relative to the body's origin (a collider on a child object, or an offset centre).
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    // Mesh: triangles in the shape's local frame; only for static bodies.
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    // Heightfield: rows x columns samples, row-major, spaced cell_size apart on X (columns) and
    // Z (rows), centred on the shape's origin; heights are in metres.
    int rows = 0;
    int columns = 0;
    float cell_size = 1.0f;
    std::vector<float> heights;
};

struct BodyDesc {
    enum class Type { Static, Dynamic, Kinematic };
    Type type = Type::Static;
    std::vector<ShapeDesc> shapes;  // more than one makes a compound
    float mass = 1.0f;              // Dynamic only
    bool trigger = false;           // reports overlaps, pushes nothing
    bool continuous = false;        // continuous collision detection for fast small bodies
    bool interpolate = false;       // render transform interpolated between steps
    float friction = 0.8f;
    float restitution = 0.0f;
    float linear_damping = 0.05f;
    float angular_damping = 0.1f;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Kind kind;
    BodyId body_a;
    BodyId body_b;
    ShapeUser shape_a;  // the collider of body_a that touches
    ShapeUser shape_b;
    glm::vec3 point{0.0f};
    float impulse = 0.0f;  // CollisionEnter only
};

struct RayHit {
    BodyId body = kNoBody;
    ShapeUser shape = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;

    virtual BodyId add_body(const BodyDesc& desc) = 0;
    virtual void remove_body(BodyId id) = 0;
    virtual bool has_body(BodyId id) const = 0;

    // Teleports a body (clears nothing else); kinematic bodies are moved this way every step.
    virtual void set_transform(BodyId id, const glm::vec3& position, const glm::quat& rotation) = 0;
    virtual void get_transform(BodyId id, glm::vec3& position, glm::quat& rotation) const = 0;
    virtual void set_linear_velocity(BodyId id, const glm::vec3& v) = 0;
    virtual glm::vec3 linear_velocity(BodyId id) const = 0;
    virtual void set_angular_velocity(BodyId id, const glm::vec3& w) = 0;
    virtual glm::vec3 angular_velocity(BodyId id) const = 0;
    virtual void apply_central_impulse(BodyId id, const glm::vec3& impulse) = 0;
    virtual void apply_force(BodyId id, const glm::vec3& force, const glm::vec3& rel_pos) = 0;
    virtual void set_mass(BodyId id, float mass) = 0;
    virtual void set_enabled(BodyId id, bool enabled) = 0;  // an inactive object's body

    virtual void set_gravity(const glm::vec3& g) = 0;
    virtual void step(float dt) = 0;
    // Events of the last step, in a stable order; the list is cleared by the call.
    virtual std::vector<ContactEvent> drain_events() = 0;
    // Nearest non-trigger hit along the segment from `from` to `to`.
    virtual std::optional<RayHit> ray_cast(const glm::vec3& from, const glm::vec3& to) const = 0;
};

}  // namespace zv
