#include "physics/bullet_vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>
#include <string>

#include "physics/bullet_convert.h"
#include "physics/collision_groups.h"

namespace zv {
namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Wheel rays see what a ray cast sees (no triggers, so a wheel sensor or a parking zone never holds
// the truck up) and never the chassis they hang from. Bullet casts them wheel by wheel in order
// each step and keeps only a stand-in for what they hit; the objects hit are kept here, by wheel.
class BulletVehicle::WheelRaycaster final : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis)
        : world_(world), chassis_(chassis) {}

    void begin_step() { hits_.clear(); }
    // What wheel `i`'s ray hit in this step; nullptr for none.
    const btCollisionObject* hit(int i) const {
        return i >= 0 && i < static_cast<int>(hits_.size()) ? hits_[static_cast<std::size_t>(i)]
                                                            : nullptr;
    }

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject* own)
                : ClosestRayResultCallback(a, b), skip(own) {
                m_collisionFilterGroup = collision_group::kRayQuery;
                m_collisionFilterMask = collision_group::kAnySolid;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != skip &&
                       ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* skip;
        };
        Callback hit(from, to, &chassis_);
        world_.rayTest(from, to, hit);
        hits_.push_back(hit.hasHit() ? hit.m_collisionObject : nullptr);
        if (!hit.hasHit()) return nullptr;
        result.m_hitPointInWorld = hit.m_hitPointWorld;
        result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
        result.m_distFraction = hit.m_closestHitFraction;
        return const_cast<btCollisionObject*>(hit.m_collisionObject);
    }

  private:
    btDynamicsWorld& world_;
    const btCollisionObject& chassis_;
    std::vector<const btCollisionObject*> hits_;
};

namespace {

// Clamps outside data into range with a message naming the wheel and the setting.
class WheelChecker {
  public:
    WheelChecker(const BulletVehicle::Warn& warn, BodyId chassis, int wheel)
        : warn_(warn), chassis_(chassis), wheel_(wheel) {}

    void range(float& value, float lo, float hi, float fallback, const char* name) const {
        if (std::isfinite(value) && value >= lo && value <= hi) return;
        std::ostringstream what;
        what << name << " " << value << " is outside " << lo << ".." << hi;
        value = std::isfinite(value) ? std::clamp(value, lo, hi) : std::clamp(fallback, lo, hi);
        what << "; using " << value;
        say(what.str());
    }

    void say(std::string_view what) const {
        std::ostringstream line;
        line << "physics: vehicle on body " << chassis_ << ", wheel " << wheel_ << ": " << what;
        if (warn_) warn_(line.str());
    }

  private:
    const BulletVehicle::Warn& warn_;
    BodyId chassis_;
    int wheel_;
};

WheelDesc checked(WheelDesc w, const WheelChecker& check) {
    if (!finite(w.connection)) {
        check.say("connection point is not a number; using the chassis origin");
        w.connection = glm::vec3(0.0f);
    }
    const float dir_length = finite(w.direction) ? glm::length(w.direction) : 0.0f;
    if (dir_length < 1e-6f) {
        check.say("suspension direction is not a direction; using straight down");
        w.direction = glm::vec3(0.0f, -1.0f, 0.0f);
    } else {
        w.direction /= dir_length;
    }
    // Only the axle's line matters: keep it square to the suspension and pointing so that it rolls
    // the wheel toward +Z, which is what Bullet's forward friction and our speed sign assume.
    glm::vec3 axle =
        finite(w.axle) ? w.axle - w.direction * glm::dot(w.axle, w.direction) : glm::vec3(0.0f);
    const glm::vec3 forward = glm::cross(-w.direction, axle);
    if (glm::length(axle) < 1e-6f || std::abs(forward.z) < 0.5f * glm::length(forward) ||
        glm::length(forward) < 1e-6f) {
        check.say("axle does not roll the wheel along the chassis' Z axis; using the X axis");
        axle = glm::vec3(-1.0f, 0.0f, 0.0f);
    } else if (forward.z < 0.0f) {
        axle = -axle;
    }
    w.axle = glm::normalize(axle);

    const WheelDesc d;
    check.range(w.rest_length, 0.01f, 10.0f, d.rest_length, "rest length");
    check.range(w.radius, 0.01f, 10.0f, d.radius, "radius");
    check.range(w.stiffness, 1.0f, 1e9f, d.stiffness, "stiffness");
    check.range(w.damping_compression, 0.0f, 1e9f, d.damping_compression, "compression damping");
    check.range(w.damping_relaxation, 0.0f, 1e9f, d.damping_relaxation, "relaxation damping");
    check.range(w.max_suspension_force, 1.0f, 1e9f, d.max_suspension_force, "max suspension force");
    check.range(w.max_travel, 0.0f, w.rest_length, d.max_travel, "max travel");
    check.range(w.friction_slip, 0.0f, 100.0f, d.friction_slip, "friction slip");
    check.range(w.roll_influence, 0.0f, 1.0f, d.roll_influence, "roll influence");
    return w;
}

}  // namespace

// Bullet's vehicle with each wheel's grip set from the ground it stands on, just before Bullet
// works out the tyres' forces of the step (after the wheels' rays have found the ground and the
// springs their loads). Bullet limits only the sideways force by the grip; the drive and the brake
// are held to it here too, so a tyre on ice neither pulls nor stops harder than ice lets it.
class BulletVehicle::GripVehicle final : public btRaycastVehicle {
  public:
    GripVehicle(const btVehicleTuning& tuning, btRigidBody* chassis, WheelRaycaster* raycaster,
                std::vector<Wheel>& wheels, GroundFriction ground)
        : btRaycastVehicle(tuning, chassis, raycaster),
          raycaster_(*raycaster),
          wheels_(wheels),
          ground_(std::move(ground)) {}

    void updateVehicle(btScalar step) override {
        raycaster_.begin_step();
        btRaycastVehicle::updateVehicle(step);
    }

    void updateFriction(btScalar step) override {
        for (int i = 0; i < getNumWheels() && i < static_cast<int>(wheels_.size()); ++i) {
            btWheelInfo& info = getWheelInfo(i);
            const btCollisionObject* ground = raycaster_.hit(i);
            float friction = 1.0f;
            if (ground && info.m_raycastInfo.m_isInContact)
                friction = ground_ ? ground_(ground, info.m_raycastInfo.m_contactPointWS)
                                   : ground->getFriction();
            if (!std::isfinite(friction) || friction < 0.0f) friction = 1.0f;
            Wheel& wheel = wheels_[i];
            wheel.ground_friction = friction;
            info.m_frictionSlip = wheel.desc.friction_slip * friction;
            const float grip = info.m_raycastInfo.m_isInContact
                                   ? info.m_frictionSlip * info.m_wheelsSuspensionForce
                                   : 0.0f;
            info.m_engineForce = std::clamp(wheel.engine, -grip, grip);
            // Bullet caps each wheel's rolling impulse at the brake value, one step at a time.
            info.m_brake = std::min(wheel.brake, grip) * step;
        }
        btRaycastVehicle::updateFriction(step);
    }

  private:
    WheelRaycaster& raycaster_;
    std::vector<Wheel>& wheels_;
    GroundFriction ground_;
};

BulletVehicle::BulletVehicle(btDynamicsWorld& world, btRigidBody& chassis, BodyId chassis_id,
                             const VehicleDesc& desc, const Warn& warn, GroundFriction ground)
    : world_(world), chassis_(chassis), chassis_id_(chassis_id) {
    raycaster_ = std::make_unique<WheelRaycaster>(world, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<GripVehicle>(tuning, &chassis, raycaster_.get(), wheels_,
                                             std::move(ground));
    vehicle_->setCoordinateSystem(0, 1, 2);  // X across, Y up, Z forward

    for (std::size_t i = 0; i < desc.wheels.size(); ++i) {
        const WheelChecker check(warn, chassis_id, static_cast<int>(i));
        Wheel wheel{checked(desc.wheels[i], check)};
        const WheelDesc& w = wheel.desc;
        tuning.m_maxSuspensionTravelCm = w.max_travel * 100.0f;
        tuning.m_frictionSlip = w.friction_slip;
        tuning.m_maxSuspensionForce = w.max_suspension_force;
        btWheelInfo& info =
            vehicle_->addWheel(to_bt(w.connection), to_bt(w.direction), to_bt(w.axle),
                               w.rest_length, w.radius, tuning, w.front);
        info.m_rollInfluence = w.roll_influence;
        wheels_.push_back(wheel);
    }
    apply_suspension_rates(chassis.getInvMass() > 0.0f ? 1.0f / chassis.getInvMass() : 1.0f);

    // A vehicle never sleeps: Bullet would not wake it for a touch of the throttle.
    chassis_.forceActivationState(DISABLE_DEACTIVATION);
    set_in_world(true);
}

BulletVehicle::~BulletVehicle() {
    set_in_world(false);
    chassis_.forceActivationState(ACTIVE_TAG);
    chassis_.activate(true);
}

void BulletVehicle::set_in_world(bool in_world) {
    if (in_world == in_world_) return;
    in_world_ = in_world;
    if (in_world) {
        world_.addAction(vehicle_.get());
        vehicle_->resetSuspension();
    } else {
        world_.removeAction(vehicle_.get());
    }
}

void BulletVehicle::apply_suspension_rates(float chassis_mass) {
    for (int i = 0; i < wheel_count(); ++i) {
        const WheelDesc& w = wheels_[i].desc;
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        info.m_suspensionStiffness = w.stiffness / chassis_mass;
        info.m_wheelsDampingCompression = w.damping_compression / chassis_mass;
        info.m_wheelsDampingRelaxation = w.damping_relaxation / chassis_mass;
    }
}

void BulletVehicle::chassis_mass_changed(float mass) { apply_suspension_rates(mass); }

void BulletVehicle::set_engine_force(int wheel, float newtons) {
    assert(wheel >= 0 && wheel < wheel_count() && "no such wheel");
    if (wheel < 0 || wheel >= wheel_count() || !std::isfinite(newtons)) return;
    wheels_[wheel].engine = newtons;
}

void BulletVehicle::set_brake(int wheel, float newtons) {
    assert(wheel >= 0 && wheel < wheel_count() && "no such wheel");
    if (wheel < 0 || wheel >= wheel_count() || !std::isfinite(newtons)) return;
    wheels_[wheel].brake = std::max(0.0f, newtons);
}

void BulletVehicle::set_steering(int wheel, float radians) {
    assert(wheel >= 0 && wheel < wheel_count() && "no such wheel");
    if (wheel < 0 || wheel >= wheel_count() || !std::isfinite(radians)) return;
    vehicle_->setSteeringValue(radians, wheel);
}

void BulletVehicle::before_step(float dt) { last_dt_ = dt; }

void BulletVehicle::wheel_transform(int wheel, glm::vec3& position, glm::quat& rotation) const {
    assert(wheel >= 0 && wheel < wheel_count() && "no such wheel");
    if (wheel < 0 || wheel >= wheel_count()) {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // Bullet's own wheel transform is from the start of the last step, before the chassis moved;
    // rebuilt here from the chassis as it is now.
    const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const WheelDesc& w = wheels_[wheel].desc;
    const btTransform& chassis = chassis_.getWorldTransform();
    const btVector3 hub = chassis(to_bt(w.connection)) + chassis.getBasis() * to_bt(w.direction) *
                                                             info.m_raycastInfo.m_suspensionLength;
    position = to_glm(hub);
    const glm::quat steer = glm::angleAxis(info.m_steering, -w.direction);
    const glm::quat spin = glm::angleAxis(-info.m_rotation, w.axle);
    rotation = to_glm(chassis.getRotation()) * steer * spin;
}

WheelState BulletVehicle::wheel_state(int wheel) const {
    assert(wheel >= 0 && wheel < wheel_count() && "no such wheel");
    WheelState s;
    if (wheel < 0 || wheel >= wheel_count()) return s;
    const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    const WheelDesc& w = wheels_[wheel].desc;
    s.in_contact = info.m_raycastInfo.m_isInContact;
    s.contact_point = to_glm(info.m_raycastInfo.m_contactPointWS);
    s.contact_normal = to_glm(info.m_raycastInfo.m_contactNormalWS);
    s.suspension_length = info.m_raycastInfo.m_suspensionLength;
    s.suspension_force =
        s.in_contact ? std::min(info.m_wheelsSuspensionForce, info.m_maxSuspensionForce) : 0.0f;
    s.skid = info.m_skidInfo;
    s.ground_friction = wheels_[wheel].ground_friction;
    // On the ground a wheel turns with the ground speed under its hub, as Bullet spins it; in the
    // air it coasts with the last spin Bullet gave it.
    const btTransform& chassis = chassis_.getWorldTransform();
    const btVector3 forward = chassis.getBasis().getColumn(2);
    if (s.in_contact) {
        const btVector3 hub = chassis(to_bt(w.connection));
        const btVector3 v =
            chassis_.getVelocityInLocalPoint(hub - chassis_.getCenterOfMassPosition());
        const btVector3 normal = info.m_raycastInfo.m_contactNormalWS;
        const btVector3 along = (forward - normal * normal.dot(forward)).normalized();
        s.rotation_speed = along.dot(v) / w.radius;
    } else {
        s.rotation_speed = info.m_deltaRotation / last_dt_;
    }
    return s;
}

float BulletVehicle::speed_kmh() const {
    const btVector3 forward = chassis_.getWorldTransform().getBasis().getColumn(2);
    return 3.6f * forward.dot(chassis_.getLinearVelocity());
}

}  // namespace zv
