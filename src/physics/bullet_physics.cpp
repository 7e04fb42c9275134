#include "physics/bullet_physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "physics/bullet_convert.h"
#include "physics/bullet_vehicle.h"
#include "physics/collision_groups.h"
#include "physics/collision_shape_builder.h"

namespace zv {
namespace {

using collision_group::group_of;
using collision_group::kAnySolid;
using collision_group::kRayQuery;
using collision_group::mask_of;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A usable rotation from outside data: normalised, or none when it is not a rotation at all.
bool clean_rotation(glm::quat& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!std::isfinite(length) || length < 1e-6f) {
        q = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return false;
    }
    q = q / length;
    return true;
}

bool is_identity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().fuzzyZero() && std::abs(q.x()) < 1e-6f && std::abs(q.y()) < 1e-6f &&
           std::abs(q.z()) < 1e-6f;
}

// Inertia per kilogram of a body made of `shapes`, about the body's origin, each shape getting
// mass in proportion to its volume. Bullet wants a diagonal tensor in the body frame; the products
// of inertia of an asymmetric layout are dropped, which is close enough for the game's shapes
// (boxes lined up with their body).
btVector3 unit_inertia(const std::vector<BuiltShape>& shapes) {
    if (shapes.size() == 1 && is_identity(shapes[0].local)) {
        btVector3 inertia;
        shapes[0].shape->calculateLocalInertia(1.0f, inertia);
        return inertia;
    }
    float total = 0.0f;
    for (const BuiltShape& s : shapes) total += s.volume;
    btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const BuiltShape& s : shapes) {
        const float m = total > 0.0f ? s.volume / total : 1.0f / static_cast<float>(shapes.size());
        btVector3 principal;
        s.shape->calculateLocalInertia(m, principal);
        const btMatrix3x3& r = s.local.getBasis();
        btMatrix3x3 diag(principal.x(), 0, 0, 0, principal.y(), 0, 0, 0, principal.z());
        btMatrix3x3 rotated = r * diag * r.transpose();
        const btVector3& d = s.local.getOrigin();
        const float dd = d.dot(d);
        // Parallel axis: m (|d|^2 E - d d^T).
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                          -d.y() * d.x(), dd - d.y() * d.y(), -d.y() * d.z(),  //
                          -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int i = 0; i < 3; ++i) sum[i] += rotated[i] + shift[i] * m;
    }
    return {sum[0][0], sum[1][1], sum[2][2]};
}

// Nearest hit that is not a trigger; remembers which compound child was hit.
struct NearestSolidHit : btCollisionWorld::ClosestRayResultCallback {
    NearestSolidHit(const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to) {
        m_collisionFilterGroup = kRayQuery;
        m_collisionFilterMask = kAnySolid;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
    }
    int child = -1;
};

// Nearest static solid met by a swept shape; moving bodies and triggers are left out.
struct NearestStaticSweep : btCollisionWorld::ClosestConvexResultCallback {
    NearestStaticSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to) {
        m_collisionFilterGroup = kRayQuery;
        m_collisionFilterMask = collision_group::kStaticSolid;
    }
};

btScalar average_friction(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar average_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

}  // namespace

struct BulletBody {
    BodyId id = kNoBody;
    BodyDesc::Type type = BodyDesc::Type::Static;
    bool trigger = false;
    bool interpolate = false;
    bool enabled = true;
    int group = 0;
    int mask = 0;
    std::vector<ShapeUser> users;  // by shape: a static body's parts, a compound's children
    std::vector<BuiltShape> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    // A static body: one object per shape, each at pose * shape.local. A moving body: one object.
    std::vector<std::unique_ptr<btRigidBody>> objects;
    btTransform pose = btTransform::getIdentity();  // static bodies only; moving ones ask Bullet
    btVector3 unit_inertia{0, 0, 0};
    btTransform previous = btTransform::getIdentity();  // pose before the last step
    VehicleId vehicle = kNoVehicle;

    bool moving() const { return type != BodyDesc::Type::Static; }
    bool dynamic() const { return type == BodyDesc::Type::Dynamic; }
    btRigidBody* rigid() const { return moving() ? objects.front().get() : nullptr; }

    btTransform transform() const { return moving() ? objects.front()->getWorldTransform() : pose; }

    // The collider of this body that a contact point or ray hit names; 0 when it names none.
    bool shape_user(const btCollisionObject* object, int child, ShapeUser& user) const {
        std::size_t index = static_cast<std::size_t>(object->getUserIndex());
        if (object->getCollisionShape()->isCompound()) {
            if (child < 0) return false;
            index = static_cast<std::size_t>(child);
        }
        if (index >= users.size()) return false;
        user = users[index];
        return true;
    }
};

namespace {

const BulletBody* body_of(const btCollisionObject* object) {
    return static_cast<const BulletBody*>(object->getUserPointer());
}

// "physics: body 7: what"
std::string body_line(BodyId id, std::string_view what) {
    std::ostringstream line;
    line << "physics: body " << id << ": " << what;
    return line.str();
}

// ---- The steps of add_body ----------------------------------------------------------------------

// Tells about bad scene data of the body being added.
using Complain = std::function<void(std::string_view)>;

// What add_body hands to Bullet: the scene data made safe, each value that was not usable told
// about and replaced.
struct BodySettings {
    btTransform pose = btTransform::getIdentity();
    float mass = 0.0f;  // dynamic bodies only
    float friction = 0.0f;
    float restitution = 0.0f;
    float linear_damping = 0.0f;
    float angular_damping = 0.0f;
};

std::unique_ptr<BulletBody> new_body(const BodyDesc& desc, BodyId id) {
    auto body = std::make_unique<BulletBody>();
    body->id = id;
    body->type = desc.type;
    body->trigger = desc.trigger;
    body->interpolate = desc.interpolate && desc.type != BodyDesc::Type::Static;
    body->group = group_of(desc.type, desc.trigger);
    body->mask = mask_of(body->group);
    return body;
}

btTransform checked_pose(const BodyDesc& desc, const Complain& complain) {
    glm::vec3 position = desc.position;
    if (!finite(position)) {
        complain("position is not a number; placed at the origin");
        position = glm::vec3(0.0f);
    }
    glm::quat rotation = desc.rotation;
    if (!clean_rotation(rotation)) complain("rotation is not a rotation; using none");
    return to_bt(position, rotation);
}

float checked_mass(const BodyDesc& desc, const Complain& complain) {
    if (desc.type != BodyDesc::Type::Dynamic) return 0.0f;
    if (std::isfinite(desc.mass) && desc.mass > 0.0f) return desc.mass;
    complain("a dynamic body needs a positive mass; using 1 kg");
    return 1.0f;
}

// A value out of lo..hi is clamped into it; one that is not a number becomes `fallback`.
float checked_setting(float value, float lo, float hi, float fallback, const char* name,
                      const Complain& complain) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    std::ostringstream what;
    what << name << " " << value << " is outside " << lo << ".." << hi;
    complain(what.str());
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

BodySettings checked_settings(const BodyDesc& desc, const Complain& complain) {
    const BodyDesc defaults;
    BodySettings s;
    s.pose = checked_pose(desc, complain);
    s.mass = checked_mass(desc, complain);
    s.friction =
        checked_setting(desc.friction, 0.0f, 100.0f, defaults.friction, "friction", complain);
    s.restitution = checked_setting(desc.restitution, 0.0f, 1.0f, defaults.restitution,
                                    "restitution", complain);
    s.linear_damping = checked_setting(desc.linear_damping, 0.0f, 1.0f, defaults.linear_damping,
                                       "linear damping", complain);
    s.angular_damping = checked_setting(desc.angular_damping, 0.0f, 1.0f, defaults.angular_damping,
                                        "angular damping", complain);
    return s;
}

// The shapes that can be built; the builder tells about the others and leaves them out.
void build_shapes(BulletBody& body, const BodyDesc& desc, const CollisionShapeBuilder& builder) {
    for (const ShapeDesc& shape_desc : desc.shapes) {
        if (std::optional<BuiltShape> built = builder.build(shape_desc, body.moving())) {
            body.users.push_back(built->user);
            body.shapes.push_back(std::move(*built));
        }
    }
}

// One Bullet object of the body, with the body's settings and the flags of its kind.
std::unique_ptr<btRigidBody> make_object(BulletBody& body, const BodySettings& settings,
                                         btCollisionShape* shape, float mass,
                                         const btVector3& inertia, const btTransform& start,
                                         int user_index) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = start;
    info.m_friction = settings.friction;
    info.m_restitution = settings.restitution;
    info.m_linearDamping = settings.linear_damping;
    info.m_angularDamping = settings.angular_damping;
    auto object = std::make_unique<btRigidBody>(info);
    object->setUserPointer(&body);
    object->setUserIndex(user_index);
    int flags = object->getCollisionFlags();
    if (body.type == BodyDesc::Type::Kinematic) {
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    return object;
}

// A static body: one object per shape, each where the shape sits on the body.
void make_static_objects(BulletBody& body, const BodySettings& settings) {
    body.pose = settings.pose;
    for (std::size_t i = 0; i < body.shapes.size(); ++i) {
        const BuiltShape& s = body.shapes[i];
        body.objects.push_back(make_object(body, settings, s.shape.get(), 0.0f, btVector3(0, 0, 0),
                                           settings.pose * s.local, static_cast<int>(i)));
    }
}

// What a moving body collides with: its one shape, a compound of its shapes, or nothing at all.
// Sets the body's inertia per kilogram to match.
btCollisionShape* moving_shape(BulletBody& body, const BodyDesc& desc, const Complain& complain) {
    if (body.shapes.empty()) {
        if (!desc.shapes.empty() || desc.type == BodyDesc::Type::Dynamic) {
            complain("has no usable collider; it moves but touches nothing");
        }
        body.empty = std::make_unique<btEmptyShape>();
        // Roughly a half-metre ball, so forces at an offset still turn it sensibly.
        body.unit_inertia = btVector3(0.1f, 0.1f, 0.1f);
        return body.empty.get();
    }
    body.unit_inertia = unit_inertia(body.shapes);
    if (body.shapes.size() == 1 && is_identity(body.shapes[0].local)) {
        return body.shapes[0].shape.get();
    }
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.shapes.size()));
    for (BuiltShape& s : body.shapes) body.compound->addChildShape(s.local, s.shape.get());
    return body.compound.get();
}

// Sweeps when a step moves the body by more than its own thickness; the swept sphere sits a little
// inside the shape so the sweep does not catch what it merely rests on.
void sweep_when_fast(btRigidBody& object, const std::vector<BuiltShape>& shapes) {
    float inner = shapes.front().inner_radius;
    for (const BuiltShape& s : shapes) inner = std::min(inner, s.inner_radius);
    object.setCcdMotionThreshold(inner);
    object.setCcdSweptSphereRadius(0.8f * inner);
}

// A moving body: one object, its mass shared among its shapes.
void make_moving_object(BulletBody& body, const BodyDesc& desc, const BodySettings& settings,
                        const Complain& complain) {
    btCollisionShape* shape = moving_shape(body, desc, complain);
    body.objects.push_back(make_object(body, settings, shape, settings.mass,
                                       body.unit_inertia * settings.mass, settings.pose, 0));
    btRigidBody& object = *body.rigid();
    if (body.type == BodyDesc::Type::Kinematic) object.setActivationState(DISABLE_DEACTIVATION);
    if (desc.continuous && body.dynamic() && !body.shapes.empty()) {
        sweep_when_fast(object, body.shapes);
    }
}

}  // namespace

namespace {

// Bullet's pools of contact manifolds and pair algorithms hold 4096 of each from the start
// (about 4 MB); a level touches a few hundred pairs at most, and a pool that runs out falls back
// to allocating each further one on its own, so smaller pools only save the memory.
btDefaultCollisionConstructionInfo pool_sizes() {
    constexpr int kPooledPairs = 512;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return info;
}

}  // namespace

BulletPhysics::BulletPhysics(WarningSink warn)
    : warn_(std::move(warn)),
      config_(std::make_unique<btDefaultCollisionConfiguration>(pool_sizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      // Two AABB trees, one for objects that have not moved lately: hundreds of static bodies cost
      // little once they settle in it.
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    // Materials combine as in most editors: the average of the two colliders. Bullet's default
    // product would make any collider with zero restitution deaden every ball that hits it.
    gCalculateCombinedFrictionCallback = &average_friction;
    gCalculateCombinedRestitutionCallback = &average_restitution;
    world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet would refresh every static object's bounds every step; ours only change through
    // set_transform, which refreshes them itself.
    world_->setForceUpdateAllAabbs(false);
}

BulletPhysics::~BulletPhysics() {
    vehicles_.clear();
    for (auto& body : bodies_) {
        if (body && body->enabled) remove_from_world(*body);
    }
}

void BulletPhysics::warn(std::string_view line) const {
    if (warn_) {
        warn_(line);
    } else {
        std::cerr << line << '\n';
    }
}

BulletBody* BulletPhysics::find(BodyId id) const {
    if (id == kNoBody || id > bodies_.size()) return nullptr;
    return bodies_[id - 1].get();
}

BulletBody* BulletPhysics::find_moving(BodyId id) const {
    BulletBody* body = find(id);
    assert(body && "unknown body id");
    return body && body->moving() ? body : nullptr;
}

BodyId BulletPhysics::add_body(const BodyDesc& desc) {
    auto body = new_body(desc, static_cast<BodyId>(bodies_.size() + 1));
    const Complain complain = [this, id = body->id](std::string_view what) {
        warn(body_line(id, what));
    };
    const BodySettings settings = checked_settings(desc, complain);
    build_shapes(*body, desc, CollisionShapeBuilder([this](std::string_view line) { warn(line); }));
    if (body->moving()) {
        make_moving_object(*body, desc, settings, complain);
    } else {
        make_static_objects(*body, settings);
    }
    body->previous = settings.pose;

    BulletBody& added = *body;
    bodies_.push_back(std::move(body));
    add_to_world(added);
    if (!added.moving()) wake_overlapping(added);
    if (added.interpolate) interpolated_.push_back(&added);
    return added.id;
}

void BulletPhysics::add_to_world(BulletBody& body) {
    for (auto& object : body.objects) world_->addRigidBody(object.get(), body.group, body.mask);
    if (body.type == BodyDesc::Type::Kinematic) {
        body.rigid()->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body.dynamic()) {
        body.rigid()->activate(true);
    }
}

void BulletPhysics::remove_from_world(BulletBody& body) {
    for (auto& object : body.objects) world_->removeRigidBody(object.get());
}

// Bullet leaves sleeping bodies asleep when what they rest on moves or goes away; wake them so a
// box on a removed shelf falls.
void BulletPhysics::wake_touching(const BulletBody& body) {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const BulletBody* a = body_of(m->getBody0());
        const BulletBody* b = body_of(m->getBody1());
        if (a == &body && b->dynamic())
            const_cast<btCollisionObject*>(m->getBody1())->activate(true);
        if (b == &body && a->dynamic())
            const_cast<btCollisionObject*>(m->getBody0())->activate(true);
    }
}

// And a static body that appears or lands on sleeping bodies must wake them, or they would sit in
// it until something else disturbs them.
void BulletPhysics::wake_overlapping(const BulletBody& body) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (body_of(object)->dynamic()) object->activate(true);
            return true;
        }
    } wake;
    for (const auto& object : body.objects) {
        btVector3 lo, hi;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
        broadphase_->aabbTest(lo, hi, wake);
    }
}

void BulletPhysics::remove_body(BodyId id) {
    BulletBody* body = find(id);
    if (!body) return;  // removing twice is harmless
    if (body->vehicle != kNoVehicle) remove_vehicle(body->vehicle);
    if (body->enabled) {
        wake_touching(*body);
        remove_from_world(*body);
    }
    tracker_.forget_body(id);
    std::erase(interpolated_, body);
    bodies_[id - 1].reset();
}

bool BulletPhysics::has_body(BodyId id) const { return find(id) != nullptr; }

void BulletPhysics::set_transform(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    BulletBody* body = find(id);
    assert(body && "unknown body id");
    if (!body) return;
    glm::quat q = rotation;
    if (!finite(position) || !clean_rotation(q)) {
        warn(body_line(id, "set_transform with a pose that is not a number; ignored"));
        return;
    }
    const btTransform pose = to_bt(position, q);
    if (!body->moving()) {
        if (body->enabled) wake_touching(*body);
        body->pose = pose;
        for (std::size_t i = 0; i < body->objects.size(); ++i) {
            body->objects[i]->setWorldTransform(pose * body->shapes[i].local);
            if (body->enabled) world_->updateSingleAabb(body->objects[i].get());
        }
        if (body->enabled) wake_overlapping(*body);
        return;
    }
    btRigidBody* rb = body->rigid();
    rb->setWorldTransform(pose);
    if (body->dynamic()) {
        // A kinematic body keeps its interpolation pose: Bullet derives its velocity from the move,
        // which is what lets it push dynamic bodies along. A dynamic body just jumps.
        rb->setInterpolationWorldTransform(pose);
        rb->activate(true);
    }
    if (body->enabled) world_->updateSingleAabb(rb);
    body->previous = pose;
}

void BulletPhysics::get_transform(BodyId id, glm::vec3& position, glm::quat& rotation) const {
    const BulletBody* body = find(id);
    assert(body && "unknown body id");
    if (!body) {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const btTransform t = body->transform();
    position = to_glm(t.getOrigin());
    rotation = to_glm(t.getRotation());
}

void BulletPhysics::get_render_transform(BodyId id, float alpha, glm::vec3& position,
                                         glm::quat& rotation) const {
    const BulletBody* body = find(id);
    assert(body && "unknown body id");
    if (!body || !body->interpolate) {
        get_transform(id, position, rotation);
        return;
    }
    const btTransform now = body->transform();
    const float t = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    position = to_glm(lerp(body->previous.getOrigin(), now.getOrigin(), t));
    rotation = to_glm(slerp(body->previous.getRotation(), now.getRotation(), t));
}

void BulletPhysics::set_linear_velocity(BodyId id, const glm::vec3& v) {
    BulletBody* body = find_moving(id);
    if (!body || !body->dynamic()) return;  // a kinematic body's velocity comes from its moves
    if (!finite(v))
        return warn("physics: set_linear_velocity with a value that is not a number; ignored");
    body->rigid()->setLinearVelocity(to_bt(v));
    body->rigid()->activate(true);
}

glm::vec3 BulletPhysics::linear_velocity(BodyId id) const {
    const BulletBody* body = find(id);
    assert(body && "unknown body id");
    return body && body->moving() ? to_glm(body->rigid()->getLinearVelocity()) : glm::vec3(0.0f);
}

void BulletPhysics::set_angular_velocity(BodyId id, const glm::vec3& w) {
    BulletBody* body = find_moving(id);
    if (!body || !body->dynamic()) return;
    if (!finite(w))
        return warn("physics: set_angular_velocity with a value that is not a number; ignored");
    body->rigid()->setAngularVelocity(to_bt(w));
    body->rigid()->activate(true);
}

glm::vec3 BulletPhysics::angular_velocity(BodyId id) const {
    const BulletBody* body = find(id);
    assert(body && "unknown body id");
    return body && body->moving() ? to_glm(body->rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void BulletPhysics::apply_central_impulse(BodyId id, const glm::vec3& impulse) {
    BulletBody* body = find_moving(id);
    if (!body || !body->dynamic()) return;
    if (!finite(impulse))
        return warn("physics: apply_central_impulse with a value that is not a number; ignored");
    body->rigid()->applyCentralImpulse(to_bt(impulse));
    body->rigid()->activate(true);
}

void BulletPhysics::apply_force(BodyId id, const glm::vec3& force, const glm::vec3& rel_pos) {
    BulletBody* body = find_moving(id);
    if (!body || !body->dynamic()) return;
    if (!finite(force) || !finite(rel_pos)) {
        return warn("physics: apply_force with a value that is not a number; ignored");
    }
    // Bullet clears forces after every step, so this acts on the next step only.
    body->rigid()->applyForce(to_bt(force), to_bt(rel_pos));
    body->rigid()->activate(true);
}

void BulletPhysics::set_mass(BodyId id, float mass) {
    BulletBody* body = find_moving(id);
    if (!body || !body->dynamic()) return;  // only dynamic bodies have a mass
    if (!std::isfinite(mass) || mass <= 0.0f) {
        std::ostringstream what;
        what << "mass " << mass << " is not positive; kept the old one";
        return warn(body_line(id, what.str()));
    }
    btRigidBody* rb = body->rigid();
    rb->setMassProps(mass, body->unit_inertia * mass);
    rb->updateInertiaTensor();
    rb->activate(true);
    if (BulletVehicle* vehicle = find_vehicle(body->vehicle)) vehicle->chassis_mass_changed(mass);
}

void BulletPhysics::set_enabled(BodyId id, bool enabled) {
    BulletBody* body = find(id);
    assert(body && "unknown body id");
    if (!body || body->enabled == enabled) return;
    body->enabled = enabled;
    BulletVehicle* vehicle = find_vehicle(body->vehicle);
    if (enabled) {
        add_to_world(*body);
        if (body->moving()) world_->updateSingleAabb(body->rigid());
        if (!body->moving()) wake_overlapping(*body);
        if (vehicle) vehicle->set_in_world(true);
    } else {
        if (vehicle) vehicle->set_in_world(false);
        wake_touching(*body);
        remove_from_world(*body);
        tracker_.forget_body(id);
    }
}

void BulletPhysics::set_gravity(const glm::vec3& g) {
    if (!finite(g)) return warn("physics: gravity is not a number; ignored");
    world_->setGravity(to_bt(g));
    // The world only tells awake bodies; a sleeping one would wake up under the old gravity.
    for (auto& body : bodies_) {
        if (body && body->dynamic()) {
            body->rigid()->setGravity(to_bt(g));
            if (body->enabled) body->rigid()->activate(true);
        }
    }
}

void BulletPhysics::step(float dt) {
    assert(std::isfinite(dt) && dt > 0.0f && "physics step must be a positive time");
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    for (BulletBody* body : interpolated_) body->previous = body->transform();
    for (auto& vehicle : vehicles_) {
        if (vehicle) vehicle->before_step(dt);
    }
    forget_trigger_points();
    // One step of exactly dt: the engine already runs a fixed-step loop of its own.
    world_->stepSimulation(dt, 0, dt);
    collect_contacts();
}

// Bullet keeps contact points from step to step and only drops one when it drifts apart along its
// normal. A body passing through a trigger drifts deeper along the entry normal instead, so the
// entry point would live until the bounding boxes part (or, in a rotated or round trigger, long
// after the body has left). Triggers need fresh points, so their pairs start every step empty. A
// pair Bullet will skip this step (both sides asleep or static) keeps its points, and so stays
// overlapping.
void BulletPhysics::forget_trigger_points() {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* object_a = m->getBody0();
        const btCollisionObject* object_b = m->getBody1();
        if (!body_of(object_a)->trigger && !body_of(object_b)->trigger) continue;
        if (object_a->isActive() || object_b->isActive()) m->clearManifold();
    }
}

void BulletPhysics::collect_contacts() {
    tracker_.begin_step();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* object_a = m->getBody0();
        const btCollisionObject* object_b = m->getBody1();
        const BulletBody* a = body_of(object_a);
        const BulletBody* b = body_of(object_b);
        const bool trigger = a->trigger || b->trigger;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            ContactTracker::Point point;
            // Points without a child index (Bullet's predictive CCD contacts) cannot name a
            // compound's collider; the real contact follows in the next step.
            if (!a->shape_user(object_a, pt.m_index0, point.shape_a)) continue;
            if (!b->shape_user(object_b, pt.m_index1, point.shape_b)) continue;
            point.body_a = a->id;
            point.body_b = b->id;
            point.trigger = trigger;
            point.distance = pt.getDistance();
            point.impulse = trigger ? 0.0f : pt.getAppliedImpulse();
            point.touching = point.distance <= 0.0f || point.impulse > 0.0f;
            point.position = to_glm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            tracker_.add(point);
        }
    }
    tracker_.end_step(events_);
}

std::vector<ContactEvent> BulletPhysics::drain_events() { return std::exchange(events_, {}); }

std::optional<RayHit> BulletPhysics::ray_cast(const glm::vec3& from, const glm::vec3& to) const {
    if (!finite(from) || !finite(to)) return std::nullopt;
    const float length = glm::length(to - from);
    if (length < 1e-6f) return std::nullopt;
    NearestSolidHit hit(to_bt(from), to_bt(to));
    world_->rayTest(to_bt(from), to_bt(to), hit);
    if (!hit.hasHit()) return std::nullopt;
    const BulletBody* body = body_of(hit.m_collisionObject);
    RayHit out;
    out.body = body->id;
    if (!body->shape_user(hit.m_collisionObject, hit.child, out.shape))
        out.shape = body->users.front();
    out.point = to_glm(hit.m_hitPointWorld);
    out.normal = glm::normalize(to_glm(hit.m_hitNormalWorld));
    out.distance = hit.m_closestHitFraction * length;
    return out;
}

float BulletPhysics::ground_friction(const btCollisionObject* object, const btVector3& point) {
    const float fallback = object->getFriction();
    const BulletBody* body = body_of(object);
    if (!body || object->getCollisionShape()->isCompound()) return fallback;
    const auto index = static_cast<std::size_t>(object->getUserIndex());
    if (index >= body->shapes.size()) return fallback;
    const btVector3 local = object->getWorldTransform().inverse() * point;
    return CollisionShapeBuilder::friction_at(body->shapes[index], local, fallback);
}

std::optional<RayHit> BulletPhysics::sphere_cast_static(const glm::vec3& from, const glm::vec3& to,
                                                        float radius) const {
    if (!finite(from) || !finite(to) || !(radius > 0.0f)) return std::nullopt;
    const float length = glm::length(to - from);
    if (length < 1e-6f) return std::nullopt;
    btSphereShape sphere(radius);
    const btTransform start(btQuaternion::getIdentity(), to_bt(from));
    const btTransform end(btQuaternion::getIdentity(), to_bt(to));
    NearestStaticSweep hit(to_bt(from), to_bt(to));
    world_->convexSweepTest(&sphere, start, end, hit);
    if (!hit.hasHit()) return std::nullopt;
    const BulletBody* body = body_of(hit.m_hitCollisionObject);
    RayHit out;
    out.body = body->id;
    if (!body->shape_user(hit.m_hitCollisionObject, -1, out.shape)) out.shape = body->users.front();
    out.point = to_glm(hit.m_hitPointWorld);
    out.normal = glm::normalize(to_glm(hit.m_hitNormalWorld));
    out.distance = hit.m_closestHitFraction * length;
    return out;
}

BulletVehicle* BulletPhysics::find_vehicle(VehicleId id) const {
    if (id == kNoVehicle || id > vehicles_.size()) return nullptr;
    return vehicles_[id - 1].get();
}

VehicleId BulletPhysics::add_vehicle(BodyId chassis, const VehicleDesc& desc) {
    BulletBody* body = find(chassis);
    assert(body && body->dynamic() && body->vehicle == kNoVehicle &&
           "a vehicle needs a dynamic body of its own");
    if (!body || !body->dynamic() || body->vehicle != kNoVehicle) {
        std::ostringstream line;
        line << "physics: body " << chassis
             << " cannot carry a vehicle (it must be dynamic and carry no other)";
        warn(line.str());
        return kNoVehicle;
    }
    auto vehicle = std::make_unique<BulletVehicle>(
        *world_, *body->rigid(), chassis, desc, [this](std::string_view line) { warn(line); },
        [](const btCollisionObject* object, const btVector3& point) {
            return ground_friction(object, point);
        });
    if (!body->enabled) vehicle->set_in_world(false);
    vehicles_.push_back(std::move(vehicle));
    body->vehicle = static_cast<VehicleId>(vehicles_.size());
    return body->vehicle;
}

void BulletPhysics::remove_vehicle(VehicleId id) {
    BulletVehicle* vehicle = find_vehicle(id);
    if (!vehicle) return;
    if (BulletBody* body = find(vehicle->chassis())) body->vehicle = kNoVehicle;
    vehicles_[id - 1].reset();
}

bool BulletPhysics::has_vehicle(VehicleId id) const { return find_vehicle(id) != nullptr; }

void BulletPhysics::set_wheel_engine_force(VehicleId id, int wheel, float newtons) {
    BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    if (vehicle) vehicle->set_engine_force(wheel, newtons);
}

void BulletPhysics::set_wheel_brake(VehicleId id, int wheel, float newtons) {
    BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    if (vehicle) vehicle->set_brake(wheel, newtons);
}

void BulletPhysics::set_wheel_steering(VehicleId id, int wheel, float radians) {
    BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    if (vehicle) vehicle->set_steering(wheel, radians);
}

void BulletPhysics::wheel_world_transform(VehicleId id, int wheel, glm::vec3& position,
                                          glm::quat& rotation) const {
    const BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    if (vehicle) return vehicle->wheel_transform(wheel, position, rotation);
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

WheelState BulletPhysics::wheel_state(VehicleId id, int wheel) const {
    const BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    return vehicle ? vehicle->wheel_state(wheel) : WheelState{};
}

float BulletPhysics::vehicle_speed_kmh(VehicleId id) const {
    const BulletVehicle* vehicle = find_vehicle(id);
    assert(vehicle && "unknown vehicle id");
    return vehicle ? vehicle->speed_kmh() : 0.0f;
}

}  // namespace zv
