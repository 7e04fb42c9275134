#pragma once

// Colliders, rigid bodies and the glue between scene objects and the physics backend.
//
// Where a collider goes: a collider on an object with a Rigidbody, or below one without a Rigidbody
// of its own in between, is a shape of that body; a trigger below a moving body is a separate
// trigger that follows its object (so the truck's finish box and wheel sensors ride along); any
// other collider is a static body, moved only when game code moves its object.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/physics_backend.h"

namespace zv {

class Camera;
class Engine;
class TypeRegistry;

class Collider : public Component {
  public:
    // "box", "sphere", "capsule", "mesh" or "heightfield".
    std::string shape = "box";
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // box: full edge lengths
    float radius = 0.5f;
    float height = 2.0f;  // capsule, along local Y
    bool is_trigger = false;
    float friction = 0.8f;
    float restitution = 0.0f;
    // Mesh: triangles; heightfield: rows x columns heights, cell_size apart, centred on `center`.
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    int rows = 0;
    int columns = 0;
    float cell_size = 1.0f;
    std::vector<float> heights;
    // Heightfield: the friction cell by cell, as runs of (friction, number of cells) over the
    // (rows - 1) x (columns - 1) cells row by row; empty: `friction` everywhere. The wheels' grip
    // follows it, so a road across snow grips better than the snow.
    std::vector<float> friction_map;

    ShapeUser shape_user() const { return user_; }

  private:
    friend class PhysicsWorld;
    ShapeUser user_ = 0;
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    bool is_kinematic = false;
    bool interpolate = false;
    bool continuous = false;
    float drag = 0.05f;
    float angular_drag = 0.1f;

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);
    void add_impulse(const Vec3& impulse);
    void add_force(const Vec3& force, const Vec3& world_point);
    BodyId body() const;
};

class PhysicsWorld {
  public:
    static constexpr double kStep = 1.0 / 120.0;
    // A slow frame runs at most this many steps, so one hitch cannot snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    PhysicsWorld(Engine& engine, std::unique_ptr<PhysicsBackend> backend);
    ~PhysicsWorld();

    bool enabled() const { return backend_ != nullptr; }
    PhysicsBackend* backend() { return backend_.get(); }

    // Runs the fixed steps that `scaled_dt` of game time calls for.
    void advance(double scaled_dt);
    // One fixed step now (tests, and the truck's own set-up).
    void step_once();
    int steps_taken() const { return steps_taken_; }

    // The object of the nearest non-trigger collider hit by the ray through the screen point (in
    // pixels of the display resolution, origin top left) from the camera.
    Object* ray_cast_from_camera(const Camera& camera, const Vec2& screen_point,
                                 float max_distance = 1000.0f);
    std::optional<RayHit> ray_cast(const Vec3& from, const Vec3& to);
    // The first static solid a sphere swept from `from` to `to` meets (PhysicsBackend).
    std::optional<RayHit> sphere_cast_static(const Vec3& from, const Vec3& to, float radius);
    Object* object_of(ShapeUser user) const;
    // The body that carries the object's Rigidbody or collider (after the next step's rebuild).
    BodyId body_of(const Object& object);

    // Engine wiring.
    void clear();  // the scene is being replaced: every body goes at once
    void component_live(Component& c, bool live);
    void component_destroyed(Component& c);

  private:
    struct Body {
        BodyId id = kNoBody;
        Object* owner = nullptr;
        Rigidbody* rb = nullptr;  // null: static, or a trigger that follows its object
        std::vector<Collider*> colliders;
        unsigned seen_version = 0;
    };

    void rebuild();
    void sync_in();
    void sync_out();
    void dispatch(const ContactEvent& e);
    Rigidbody* owning_body(Collider& c) const;
    void build_body(Object* owner, Rigidbody* rb, std::vector<Collider*> colliders);
    ShapeDesc shape_of(const Collider& c, const Object& owner) const;
    std::vector<float> expand_friction_map(const Collider& c) const;
    void drop_bodies();

    Engine& engine_;
    std::unique_ptr<PhysicsBackend> backend_;
    double accumulator_ = 0.0;
    int steps_taken_ = 0;
    bool dirty_ = false;
    ShapeUser next_user_ = 1;
    std::vector<Collider*> colliders_;  // live colliders
    std::vector<Rigidbody*> bodies_;    // live rigid bodies
    std::vector<Body> built_;
    std::unordered_map<ShapeUser, Collider*> by_user_;
    std::unordered_map<const Object*, BodyId> body_by_object_;
};

void register_physics_types(TypeRegistry& registry);

}  // namespace zv
