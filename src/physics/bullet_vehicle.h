#pragma once

// One raycast vehicle on Bullet's btRaycastVehicle, in the engine's units.
//
// Bullet's suspension numbers are per kilogram of chassis (its spring force is stiffness x
// compression x chassis mass) and its brake is an impulse per step. Here the spring and dampers are
// per wheel in N/m and N s/m and the brake is a force in newtons, converted when the vehicle is
// made, when the chassis mass changes, and before every step.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/physics_backend.h"

class btCollisionObject;
class btDynamicsWorld;
class btRaycastVehicle;
class btVector3;
class btRigidBody;
struct btVehicleRaycaster;

namespace zv {

class BulletVehicle {
  public:
    using Warn = std::function<void(std::string_view)>;
    // The friction of the ground a wheel touches at a point of it.
    using GroundFriction = std::function<float(const btCollisionObject*, const btVector3&)>;

    // Validates the wheels (bad values are reported and clamped) and adds the vehicle to `world`.
    // Each wheel grips with its tyre's friction slip times the ground's friction.
    BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis, BodyId chassis_id,
                  const VehicleDesc& desc, const Warn& warn, GroundFriction ground = {});
    ~BulletVehicle();
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    BodyId chassis() const { return chassis_id_; }
    int wheel_count() const { return static_cast<int>(wheels_.size()); }

    // Takes the vehicle out of the world while its chassis is disabled, and back.
    void set_in_world(bool in_world);
    void chassis_mass_changed(float mass);

    void set_engine_force(int wheel, float newtons);
    void set_brake(int wheel, float newtons);
    void set_steering(int wheel, float radians);
    // Before each step: the step's length (the brakes and the drive go to Bullet in its friction
    // pass, held to each tyre's grip).
    void before_step(float dt);

    void wheel_transform(int wheel, glm::vec3& position, glm::quat& rotation) const;
    WheelState wheel_state(int wheel) const;
    float speed_kmh() const;

  private:
    struct Wheel {
        WheelDesc desc;                // as validated
        float brake = 0.0f;            // N
        float engine = 0.0f;           // N, as asked; the grip holds it back
        float ground_friction = 1.0f;  // under it at the last step
    };
    class GripVehicle;
    class WheelRaycaster;

    void apply_suspension_rates(float chassis_mass);

    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    BodyId chassis_id_;
    std::vector<Wheel> wheels_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<GripVehicle> vehicle_;
    bool in_world_ = false;
    float last_dt_ = 1.0f / 120.0f;
};

}  // namespace zv
