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

class btDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;
struct btVehicleRaycaster;

namespace zv {

class BulletVehicle {
  public:
    using Warn = std::function<void(std::string_view)>;

    // Validates the wheels (bad values are reported and clamped) and adds the vehicle to `world`.
    BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis, BodyId chassis_id,
                  const VehicleDesc& desc, const Warn& warn);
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
    // Hands Bullet this step's brake impulses.
    void before_step(float dt);

    void wheel_transform(int wheel, glm::vec3& position, glm::quat& rotation) const;
    WheelState wheel_state(int wheel) const;
    float speed_kmh() const;

  private:
    struct Wheel {
        WheelDesc desc;  // as validated
        float brake = 0.0f;
    };

    void apply_suspension_rates(float chassis_mass);

    btDynamicsWorld& world_;
    btRigidBody& chassis_;
    BodyId chassis_id_;
    std::vector<Wheel> wheels_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool in_world_ = false;
    float last_dt_ = 1.0f / 120.0f;
};

}  // namespace zv
