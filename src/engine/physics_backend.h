#pragma once

// The physics world as the engine sees it. The engine core never includes Bullet; the Bullet
// implementation lives in src/physics/ and is chosen by the app. Units: metres, kilograms, seconds.
// The engine steps the world in fixed steps of 1/120 s and drains the events after each step.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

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
    // Heightfield: the friction of each cell, (rows - 1) x (columns - 1) row-major, where the ground
    // differs across it (a road, mud, snow beside it); empty: the body's friction everywhere. Only
    // the wheels read it (their grip); other contacts use the body's friction.
    std::vector<float> cell_friction;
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

// One event per pair of colliders and step, sorted by (body_a, shape_a, body_b, shape_b) with
// body_a < body_b. A trigger pair gives TriggerEnter in its first step of overlap, TriggerStay in
// each later one and TriggerExit in the step it ends; a solid pair gives one CollisionEnter when it
// starts touching and another only after it has separated. A removed or disabled body's pairs end
// silently.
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

// A raycast vehicle: a dynamic chassis body carried by wheels that are rays, not bodies. The
// chassis frame is Y up and +Z forward: positive engine force drives toward the chassis' +Z,
// positive steering turns left (counter-clockwise seen from above).
using VehicleId = std::uint32_t;
inline constexpr VehicleId kNoVehicle = 0;

struct WheelDesc {
    glm::vec3 connection{0.0f};              // chassis-local top of the suspension
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // chassis-local, the way the suspension extends
    glm::vec3 axle{-1.0f, 0.0f, 0.0f};       // chassis-local spin axis; its sign does not matter
    float rest_length = 0.5f;                // m, suspension length with no load
    float radius = 0.5f;                     // m
    float stiffness = 250000.0f;             // N/m, per wheel
    float damping_compression = 15000.0f;    // N s/m, while the spring shortens
    float damping_relaxation = 25000.0f;     // N s/m, while it extends
    float max_suspension_force = 120000.0f;  // N; beyond this the spring gives way (bottoms out)
    float max_travel = 0.3f;                 // m either side of the rest length
    // Tyre grip on ground of friction 1 (dry asphalt): the force the tyre holds the road with goes up
    // to this times the load times the friction of the ground under it, so ice, snow, mud and sand
    // each grip less than asphalt.
    float friction_slip = 0.9f;
    float roll_influence = 0.1f;  // 0..1: how much of the side force rolls the chassis
    bool front = false;           // a steered wheel (steering itself is set per wheel)
};

struct VehicleDesc {
    std::vector<WheelDesc> wheels;
};

// A wheel as of the last step.
struct WheelState {
    bool in_contact = false;
    glm::vec3 contact_point{0.0f};
    glm::vec3 contact_normal{0.0f, 1.0f, 0.0f};
    float suspension_length = 0.0f;  // m, from the connection point to the hub
    float suspension_force = 0.0f;   // N
    float rotation_speed = 0.0f;     // rad/s, positive rolling forward
    float skid = 1.0f;               // 1: gripping; below 1 sliding, with this share of its grip
    float ground_friction = 1.0f;    // of the ground under it (its cell of a heightfield)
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

    // Where to draw the body `alpha` (0..1) of a step after the last one. Bodies made with
    // interpolate=true blend from their pose before the last step to their pose after it (one step
    // behind, never overshooting); others, and any body right after set_transform, give the current
    // pose. Backends without interpolation may keep this default.
    virtual void get_render_transform(BodyId id, float /*alpha*/, glm::vec3& position,
                                      glm::quat& rotation) const {
        get_transform(id, position, rotation);
    }

    virtual void set_gravity(const glm::vec3& g) = 0;
    virtual void step(float dt) = 0;
    // Events of the last step, in a stable order; the list is cleared by the call.
    virtual std::vector<ContactEvent> drain_events() = 0;
    // Nearest non-trigger hit along the segment from `from` to `to`.
    virtual std::optional<RayHit> ray_cast(const glm::vec3& from, const glm::vec3& to) const = 0;
    // The first static solid (ground, walls, buildings; no trigger and no body that moves) that a
    // sphere of `radius` meets when swept from `from` to `to`: `distance` is how far its centre
    // got, `point` where it touched. What a camera must stay in front of. A backend without sweeps
    // may keep this default, which finds nothing.
    virtual std::optional<RayHit> sphere_cast_static(const glm::vec3& /*from*/,
                                                     const glm::vec3& /*to*/,
                                                     float /*radius*/) const {
        return std::nullopt;
    }

    // Vehicles. The chassis must be a dynamic body; it stays awake while it is a vehicle, and
    // removing or disabling it takes the vehicle along. Wheel rays ignore triggers and the chassis.
    // A backend without vehicles may keep these defaults (add_vehicle gives kNoVehicle).
    virtual VehicleId add_vehicle(BodyId /*chassis*/, const VehicleDesc& /*desc*/) {
        return kNoVehicle;
    }
    virtual void remove_vehicle(VehicleId /*id*/) {}
    virtual bool has_vehicle(VehicleId /*id*/) const { return false; }
    // Per wheel, held until changed. A wheel with engine force ignores its brake (Bullet's rule).
    virtual void set_wheel_engine_force(VehicleId /*id*/, int /*wheel*/, float /*newtons*/) {}
    virtual void set_wheel_brake(VehicleId /*id*/, int /*wheel*/, float /*newtons*/) {}
    virtual void set_wheel_steering(VehicleId /*id*/, int /*wheel*/, float /*radians*/) {}
    // The hub's pose: the chassis rotation, then steering, then the wheel's spin about its axle, so
    // a wheel mesh modelled in the chassis' orientation drops straight in.
    virtual void wheel_world_transform(VehicleId /*id*/, int /*wheel*/, glm::vec3& position,
                                       glm::quat& rotation) const {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    virtual WheelState wheel_state(VehicleId /*id*/, int /*wheel*/) const { return {}; }
    // Speed along the chassis' forward axis, negative when reversing.
    virtual float vehicle_speed_kmh(VehicleId /*id*/) const { return 0.0f; }
};

}  // namespace zv
