#pragma once

// The physics backend on Bullet 3. The engine sees only PhysicsBackend; Bullet's headers stay
// inside this library.
//
// Bodies: the body's origin is its centre of mass, and its pose is the pose the engine gives, so no
// offset is ever applied between the two. A dynamic body's mass is shared among its shapes by
// volume and its inertia summed about that origin. Static bodies keep each shape as a collision
// object of its own (tighter bounds in the broadphase, and no compound to walk); moving bodies with
// more than one shape, or one shape off their origin, use a compound. Friction and restitution of a
// contact are the average of the two colliders' (set process-wide in Bullet, which is fine while
// this is the only Bullet user).
//
// Who meets whom (collision_groups.h): dynamic bodies meet everything; kinematic bodies meet
// dynamic bodies and triggers; triggers meet everything except that two static bodies never meet.
//
// Events (rules in contact_tracker.h) are per pair of shapes, keyed by ShapeUser; a compound's
// collider is found from the contact point's child index. Trigger pairs are detected afresh every
// step; solid pairs keep Bullet's persistent contacts. Removing or disabling a body drops its pairs
// without events. Sleeping bodies are woken when the static world under or around them changes.
//
// Moving bodies: set_transform on a kinematic body lets Bullet derive its velocity from the move
// (so it pushes what it meets); on a dynamic body it is a plain jump that keeps the velocity.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics_backend.h"
#include "physics/contact_tracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btVector3;

namespace zv {

struct BulletBody;
class BulletVehicle;

class BulletPhysics final : public PhysicsBackend {
  public:
    // Where messages about bad scene data go (the app hands in the engine log); stderr if empty.
    using WarningSink = std::function<void(std::string_view)>;

    explicit BulletPhysics(WarningSink warn = {});
    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    BodyId add_body(const BodyDesc& desc) override;
    void remove_body(BodyId id) override;
    bool has_body(BodyId id) const override;

    void set_transform(BodyId id, const glm::vec3& position, const glm::quat& rotation) override;
    void get_transform(BodyId id, glm::vec3& position, glm::quat& rotation) const override;
    void get_render_transform(BodyId id, float alpha, glm::vec3& position,
                              glm::quat& rotation) const override;
    void set_linear_velocity(BodyId id, const glm::vec3& v) override;
    glm::vec3 linear_velocity(BodyId id) const override;
    void set_angular_velocity(BodyId id, const glm::vec3& w) override;
    glm::vec3 angular_velocity(BodyId id) const override;
    void apply_central_impulse(BodyId id, const glm::vec3& impulse) override;
    void apply_force(BodyId id, const glm::vec3& force, const glm::vec3& rel_pos) override;
    void set_mass(BodyId id, float mass) override;
    void set_enabled(BodyId id, bool enabled) override;

    void set_gravity(const glm::vec3& g) override;
    void step(float dt) override;
    std::vector<ContactEvent> drain_events() override;
    std::optional<RayHit> ray_cast(const glm::vec3& from, const glm::vec3& to) const override;
    std::optional<RayHit> sphere_cast_static(const glm::vec3& from, const glm::vec3& to,
                                             float radius) const override;

    VehicleId add_vehicle(BodyId chassis, const VehicleDesc& desc) override;
    void remove_vehicle(VehicleId id) override;
    bool has_vehicle(VehicleId id) const override;
    void set_wheel_engine_force(VehicleId id, int wheel, float newtons) override;
    void set_wheel_brake(VehicleId id, int wheel, float newtons) override;
    void set_wheel_steering(VehicleId id, int wheel, float radians) override;
    void wheel_world_transform(VehicleId id, int wheel, glm::vec3& position,
                               glm::quat& rotation) const override;
    WheelState wheel_state(VehicleId id, int wheel) const override;
    float vehicle_speed_kmh(VehicleId id) const override;

    // For tests and the debug overlay.
    std::size_t contact_pairs() const { return tracker_.active_pairs(); }

  private:
    BulletBody* find(BodyId id) const;
    BulletBody* find_moving(BodyId id) const;  // dynamic or kinematic, else null
    BulletVehicle* find_vehicle(VehicleId id) const;
    // What a wheel on `object` at `point` grips with: a heightfield cell's friction, else the object's.
    static float ground_friction(const btCollisionObject* object, const btVector3& point);
    void add_to_world(BulletBody& body);
    void remove_from_world(BulletBody& body);
    void wake_touching(const BulletBody& body);
    void wake_overlapping(const BulletBody& body);
    void forget_trigger_points();
    void collect_contacts();
    void warn(std::string_view line) const;

    WarningSink warn_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Index = id - 1; ids are never reused, so a stale id finds nothing.
    std::vector<std::unique_ptr<BulletBody>> bodies_;
    std::vector<BulletBody*> interpolated_;  // bodies whose pose before the step is kept
    std::vector<std::unique_ptr<BulletVehicle>> vehicles_;  // index = id - 1, like bodies_
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
};

}  // namespace zv
