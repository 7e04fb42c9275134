/*
 * Turns the live colliders and rigid bodies into backend bodies and keeps the poses on both sides
 * in agreement. component_live keeps the lists and marks them dirty; rebuild later groups
 * colliders into bodies, called by whatever needs them current. A step runs in a fixed order:
 * rebuild, object poses in, simulate, dynamic poses out, contact callbacks. Transform versions
 * tell a move made by game code from one written by the simulation. The id stamped on each shape
 * leads from contacts and ray hits back to its collider. Without a backend the lists are still
 * kept, but nothing is simulated.
 */
#include "engine/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {

// Compares pointers in order, so the same colliders in another order count as a different body.
bool same_body(const std::vector<Collider*>& a, const std::vector<Collider*>& b) { return a == b; }

}  // namespace

// --- Rigidbody ----------------------------------------------------------------------------------

BodyId Rigidbody::body() const { return engine().physics().body_of(object()); }

Vec3 Rigidbody::velocity() const {
    auto* be = engine().physics().backend();
    BodyId id = body();
    return be && id ? be->linear_velocity(id) : Vec3(0.0f);
}

void Rigidbody::set_velocity(const Vec3& v) {
    auto* be = engine().physics().backend();
    // body() rebuilds first when needed, so a rigid body that has just gone live can be given a
    // velocity before the next step.
    if (BodyId id = body(); be && id) be->set_linear_velocity(id, v);
}

Vec3 Rigidbody::angular_velocity() const {
    auto* be = engine().physics().backend();
    BodyId id = body();
    return be && id ? be->angular_velocity(id) : Vec3(0.0f);
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    auto* be = engine().physics().backend();
    if (BodyId id = body(); be && id) be->set_angular_velocity(id, w);
}

void Rigidbody::add_impulse(const Vec3& impulse) {
    auto* be = engine().physics().backend();
    if (BodyId id = body(); be && id) be->apply_central_impulse(id, impulse);
}

void Rigidbody::add_force(const Vec3& force, const Vec3& world_point) {
    auto* be = engine().physics().backend();
    // The backend takes the point as an offset from the body's origin along world axes: a point 2
    // m above the object gives (0, 2, 0).
    if (BodyId id = body(); be && id) be->apply_force(id, force, world_point - object().position());
}

// --- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine, std::unique_ptr<PhysicsBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
    if (backend_) backend_->set_gravity(Vec3(0.0f, -9.81f, 0.0f));
}

PhysicsWorld::~PhysicsWorld() { drop_bodies(); }

void PhysicsWorld::drop_bodies() {
    if (backend_)
        for (auto& b : built_) backend_->remove_body(b.id);
    built_.clear();
    body_by_object_.clear();
}

// The id counter is not reset, so a collider of the next scene never gets an id that was used
// before.
void PhysicsWorld::clear() {
    drop_bodies();
    colliders_.clear();
    bodies_.clear();
    by_user_.clear();
    dirty_ = false;
    accumulator_ = 0.0;
}

void PhysicsWorld::component_live(Component& c, bool live) {
    if (auto* col = dynamic_cast<Collider*>(&c)) {
        if (live) {
            // An id is given once and kept when the collider is disabled and enabled again; 0
            // means none yet.
            if (col->user_ == 0) col->user_ = next_user_++;
            by_user_[col->user_] = col;
            colliders_.push_back(col);
        } else {
            // The id stays in by_user_ while the collider is merely disabled; component_destroyed
            // is what erases it.
            std::erase(colliders_, col);
        }
        dirty_ = true;
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&c)) {
        if (live)
            bodies_.push_back(rb);
        else
            std::erase(bodies_, rb);
        dirty_ = true;
    }
}

void PhysicsWorld::component_destroyed(Component& c) {
    component_live(c, false);
    if (auto* col = dynamic_cast<Collider*>(&c)) by_user_.erase(col->user_);
    // A destroyed component's body must go before the component's memory does.
    rebuild();
}

Object* PhysicsWorld::object_of(ShapeUser user) const {
    auto it = by_user_.find(user);
    return it == by_user_.end() ? nullptr : &it->second->object();
}

// The heightfield's friction map as one value per cell; empty when there is none, or (said each
// time its body is built) when its runs do not cover the cells exactly.
std::vector<float> PhysicsWorld::expand_friction_map(const Collider& c) const {
    std::vector<float> cells;
    // Cells lie between samples, so fewer than two rows or columns leave none.
    if (c.friction_map.empty() || c.rows < 2 || c.columns < 2) return cells;
    const std::size_t count =
        static_cast<std::size_t>(c.rows - 1) * static_cast<std::size_t>(c.columns - 1);
    bool good = c.friction_map.size() % 2 == 0;
    for (std::size_t i = 0; good && i + 1 < c.friction_map.size(); i += 2) {
        const float friction = c.friction_map[i], run = c.friction_map[i + 1];
        // Written as a negated comparison so that a NaN run fails as well.
        if (!std::isfinite(friction) || friction < 0.0f || !(run >= 1.0f) ||
            run != std::floor(run) || cells.size() + static_cast<std::size_t>(run) > count) {
            good = false;
            break;
        }
        // With 3 x 3 samples there are 4 cells, so {0.9, 3, 0.2, 1} expands to 0.9, 0.9, 0.9, 0.2.
        cells.insert(cells.end(), static_cast<std::size_t>(run), friction);
    }
    if (good && cells.size() == count) return cells;
    engine_.log().write("physics: the friction map of '" + c.object().path() +
                        "' does not cover its " + std::to_string(count) +
                        " cells in (friction, cells) runs; its friction is used everywhere");
    return {};
}

// Starts at the collider's own object and climbs, so the nearest rigid body wins. Only live ones
// are in bodies_, so a disabled one is passed over and a body further up may take the collider.
Rigidbody* PhysicsWorld::owning_body(Collider& c) const {
    for (Object* o = &c.object(); o; o = o->parent())
        for (Rigidbody* rb : bodies_)
            if (&rb->object() == o) return rb;
    return nullptr;
}

ShapeDesc PhysicsWorld::shape_of(const Collider& c, const Object& owner) const {
    ShapeDesc s;
    s.user = c.user_;
    const Object& o = c.object();
    Vec3 scale = o.lossy_scale();
    Quat owner_rot_inv = glm::inverse(owner.rotation());
    s.rotation = glm::normalize(owner_rot_inv * o.rotation());
    // The centre goes out through the full world matrix but comes back through the owner's
    // rotation and position only, which leaves the offset in world-sized units. A child at x = 2
    // under an unrotated owner of scale 3 gets an offset of 6.
    Vec3 centre_world = Vec3(o.world_matrix() * Vec4(c.center, 1.0f));
    s.offset = owner_rot_inv * (centre_world - owner.position());
    s.scale = Vec3(1.0f);
    // A sphere must stay round, so it takes its largest axis: radius 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    float uniform = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (c.shape == "sphere") {
        s.kind = ShapeDesc::Kind::Sphere;
        s.radius = c.radius * uniform;
    } else if (c.shape == "capsule") {
        s.kind = ShapeDesc::Kind::Capsule;
        // The capsule stands along Y, so X and Z widen it while Y stretches its total height.
        s.radius = c.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
        s.height = c.height * std::fabs(scale.y);
    } else if (c.shape == "mesh") {
        s.kind = ShapeDesc::Kind::Mesh;
        // Meshes and heightfields hand their scale to the backend with the raw data; the simple
        // shapes have it multiplied into their sizes and keep scale 1.
        s.scale = scale;
        s.vertices = c.vertices;
        s.indices.assign(c.indices.begin(), c.indices.end());
    } else if (c.shape == "heightfield") {
        s.kind = ShapeDesc::Kind::Heightfield;
        s.scale = scale;
        s.rows = c.rows;
        s.columns = c.columns;
        s.cell_size = c.cell_size;
        s.heights = c.heights;
        s.cell_friction = expand_friction_map(c);
    } else {
        s.kind = ShapeDesc::Kind::Box;
        // The absolute value keeps a mirrored box positive: size 2 under scale -3 gives a half
        // extent of 3.
        s.half_extents = glm::abs(c.size * scale) * 0.5f;
    }
    return s;
}

void PhysicsWorld::build_body(Object* owner, Rigidbody* rb, std::vector<Collider*> colliders) {
    BodyDesc d;
    d.position = owner->position();
    d.rotation = owner->rotation();
    bool all_triggers =
        std::all_of(colliders.begin(), colliders.end(), [](Collider* c) { return c->is_trigger; });
    // rebuild never puts triggers and solids in one group, so this holds for the whole body or for
    // none of it.
    d.trigger = all_triggers;
    if (rb) {
        d.type = rb->is_kinematic ? BodyDesc::Type::Kinematic : BodyDesc::Type::Dynamic;
        d.mass = rb->mass;
        d.interpolate = rb->interpolate;
        d.continuous = rb->continuous;
        d.linear_damping = rb->drag;
        d.angular_damping = rb->angular_drag;
    } else {
        // A trigger on a child of a rigid body is built apart from that body but still moves with
        // it, so it is kinematic; with no rigid body above, the owner is static.
        bool moves_with_body = false;
        for (Object* p = owner->parent(); p && !moves_with_body; p = p->parent())
            for (Rigidbody* b : bodies_)
                if (&b->object() == p) moves_with_body = true;
        d.type = moves_with_body ? BodyDesc::Type::Kinematic : BodyDesc::Type::Static;
    }
    if (!colliders.empty()) {
        // A body has a single friction and restitution, so the first collider speaks for the whole
        // compound. The first is the one that went live earliest.
        d.friction = colliders.front()->friction;
        d.restitution = colliders.front()->restitution;
    }
    for (Collider* c : colliders) d.shapes.push_back(shape_of(*c, *owner));
    if (d.shapes.empty()) return;
    Body b;
    b.id = backend_->add_body(d);
    b.owner = owner;
    b.rb = rb;
    b.colliders = std::move(colliders);
    // The body was just placed at this pose, so recording the version keeps the next sync_in from
    // teleporting it again.
    b.seen_version = owner->transform_version();
    body_by_object_[owner] = b.id;
    built_.push_back(std::move(b));
}

// Works out which bodies the live colliders and rigid bodies call for, keeps the ones that are
// unchanged and rebuilds the rest.
void PhysicsWorld::rebuild() {
    // Returns at once when nothing has changed, which lets body_of and the casts call it every
    // time.
    if (!dirty_ || !backend_) {
        dirty_ = false;
        return;
    }
    dirty_ = false;
    struct Want {
        Object* owner;
        Rigidbody* rb;
        bool trigger;
        std::vector<Collider*> colliders;
    };
    std::vector<Want> wants;
    // The reference points into wants and lasts only until the next push_back, so callers use it
    // on the spot.
    auto want_for = [&wants](Object* owner, Rigidbody* rb, bool trigger) -> Want& {
        for (auto& w : wants)
            if (w.owner == owner && w.rb == rb && w.trigger == trigger) return w;
        wants.push_back({owner, rb, trigger, {}});
        return wants.back();
    };
    // Take a car with a box and a trigger on itself, and a box and a trigger on a child. Both
    // boxes join one group with the rigid body, the car's own trigger makes a second, and the
    // child's trigger a third on the child with no rigid body.
    for (Collider* c : colliders_) {
        Rigidbody* rb = owning_body(*c);
        if (rb && !c->is_trigger)
            want_for(&rb->object(), rb, false).colliders.push_back(c);
        else if (rb && &rb->object() == &c->object())
            want_for(&c->object(), rb, true).colliders.push_back(c);
        else
            want_for(&c->object(), nullptr, c->is_trigger).colliders.push_back(c);
    }
    // A rigid body with only a trigger of its own is a moving trigger; with solid shapes too, its
    // own triggers follow it as a separate trigger.
    for (auto& w : wants)
        if (w.rb && w.trigger)
            for (auto& other : wants)
                if (&other != &w && other.rb == w.rb && !other.trigger) w.rb = nullptr;

    std::vector<Body> kept;
    std::vector<bool> satisfied(wants.size(), false);
    for (auto& b : built_) {
        bool keep = false;
        for (std::size_t i = 0; i < wants.size(); ++i) {
            // Each wanted group can be claimed once, so two old bodies are never kept for the same
            // one. A kept body stays untouched in the backend, with its id and velocity.
            if (!satisfied[i] && wants[i].owner == b.owner && wants[i].rb == b.rb &&
                same_body(wants[i].colliders, b.colliders)) {
                satisfied[i] = true;
                keep = true;
                break;
            }
        }
        if (keep)
            kept.push_back(std::move(b));
        else
            backend_->remove_body(b.id);
    }
    built_ = std::move(kept);
    body_by_object_.clear();
    for (auto& b : built_) body_by_object_[b.owner] = b.id;
    // New bodies are added only after every outdated one is gone, so a replacement never shares
    // the world with the body it replaces.
    for (std::size_t i = 0; i < wants.size(); ++i)
        if (!satisfied[i]) build_body(wants[i].owner, wants[i].rb, std::move(wants[i].colliders));
}

BodyId PhysicsWorld::body_of(const Object& object) {
    rebuild();
    auto it = body_by_object_.find(&object);
    return it == body_by_object_.end() ? kNoBody : it->second;
}

void PhysicsWorld::sync_in() {
    for (auto& b : built_) {
        unsigned v = b.owner->transform_version();
        // Only moved owners are sent to the backend. The version covers the parents too, so a
        // collider under a moving object follows it without being touched itself.
        if (v != b.seen_version) {
            backend_->set_transform(b.id, b.owner->position(), b.owner->rotation());
            b.seen_version = v;
        }
    }
}

void PhysicsWorld::sync_out() {
    for (auto& b : built_) {
        // Kinematic bodies and those without a rigid body follow their objects, so there is no
        // pose to read back.
        if (!b.rb || b.rb->is_kinematic) continue;
        Vec3 p;
        Quat q;
        backend_->get_transform(b.id, p, q);
        b.owner->set_position(p);
        b.owner->set_rotation(q);
        // Both setters above give the owner a new version. Storing it last keeps the next sync_in
        // from taking the simulation's own result for a move by game code.
        b.seen_version = b.owner->transform_version();
    }
}

void PhysicsWorld::advance(double scaled_dt) {
    if (!backend_) return;
    accumulator_ += scaled_dt;
    int steps = 0;
    // The small slack lets a frame of exactly one step run despite rounding. With steps of 1/120
    // s, a frame of 0.01 s runs one step and carries about 0.0017 s into the next frame.
    while (accumulator_ + 1e-9 >= kStep && steps < kMaxStepsPerFrame) {
        accumulator_ -= kStep;
        step_once();
        ++steps;
    }
    // After a long stall the backlog is dropped, so later frames do not each run the full number
    // of steps to catch up. A remainder of up to one step is kept.
    if (steps == kMaxStepsPerFrame && accumulator_ > kStep) accumulator_ = 0.0;
}

void PhysicsWorld::step_once() {
    if (!backend_) return;
    // Bodies must exist before poses can be copied to them. Results go back to the objects before
    // events are sent, so handlers see the positions after the step.
    rebuild();
    sync_in();
    backend_->step(static_cast<float>(kStep));
    ++steps_taken_;
    sync_out();
    for (const ContactEvent& e : backend_->drain_events()) dispatch(e);
}

void PhysicsWorld::dispatch(const ContactEvent& e) {
    auto a_it = by_user_.find(e.shape_a);
    auto b_it = by_user_.find(e.shape_b);
    // An id may be gone by now, for instance when a handler of an earlier event destroyed its
    // collider; the event is then dropped for both sides.
    if (a_it == by_user_.end() || b_it == by_user_.end()) return;
    Collider* ca = a_it->second;
    Collider* cb = b_it->second;
    // Each side hears of the other's collider object, on the collider's own object and, when the
    // collider is a shape of a body further up, on that body's object too.
    auto tell = [&](Collider* self, Collider* other) {
        Object& other_object = other->object();
        std::vector<Object*> receivers{&self->object()};
        if (Rigidbody* rb = owning_body(*self); rb && &rb->object() != &self->object())
            receivers.push_back(&rb->object());
        for (Object* receiver : receivers) {
            // Goes by index and reads the size each time, because a handler may attach a component
            // and the growing vector would invalidate iterators.
            for (std::size_t i = 0; i < receiver->components().size(); ++i) {
                Component* c = receiver->components()[i].get();
                // Checked right before each call, since an earlier handler may have switched this
                // component off.
                if (!c->live()) continue;
                switch (e.kind) {
                    case ContactEvent::Kind::TriggerEnter:
                        c->on_trigger_enter(other_object);
                        break;
                    case ContactEvent::Kind::TriggerStay:
                        c->on_trigger_stay(other_object);
                        break;
                    case ContactEvent::Kind::TriggerExit:
                        c->on_trigger_exit(other_object);
                        break;
                    case ContactEvent::Kind::CollisionEnter:
                        c->on_collision_enter(Collision{&other_object, e.point, e.impulse});
                        break;
                }
            }
        }
    };
    tell(ca, cb);
    tell(cb, ca);
}

std::optional<RayHit> PhysicsWorld::ray_cast(const Vec3& from, const Vec3& to) {
    if (!backend_) return std::nullopt;
    // Brings bodies and poses up to date first, so the ray meets objects where game code has just
    // put them and not where the last step left them.
    rebuild();
    sync_in();
    return backend_->ray_cast(from, to);
}

std::optional<RayHit> PhysicsWorld::sphere_cast_static(const Vec3& from, const Vec3& to,
                                                       float radius) {
    if (!backend_) return std::nullopt;
    rebuild();
    sync_in();
    return backend_->sphere_cast_static(from, to, radius);
}

Object* PhysicsWorld::ray_cast_from_camera(const Camera& camera, const Vec2& screen_point,
                                           float max_distance) {
    const Resolution& r = engine_.display().resolution;
    Vec3 origin, direction;
    camera.screen_ray(screen_point, Vec2(r.width, r.height), origin, direction);
    auto hit = ray_cast(origin, origin + direction * max_distance);
    // The hit is traced by shape, not by body, so a ray that meets a child's collider in a
    // compound gives the child object.
    return hit ? object_of(hit->shape) : nullptr;
}

void register_physics_types(TypeRegistry& registry) {
    // The collider's id is not registered, since component_live hands it out at run time.
    registry.add<Collider>("Collider")
        .field("shape", &Collider::shape)
        .field("center", &Collider::center)
        .field("size", &Collider::size)
        .field("radius", &Collider::radius)
        .field("height", &Collider::height)
        .field("is_trigger", &Collider::is_trigger)
        .field("friction", &Collider::friction)
        .field("restitution", &Collider::restitution)
        .field("vertices", &Collider::vertices)
        .field("indices", &Collider::indices)
        .field("rows", &Collider::rows)
        .field("columns", &Collider::columns)
        .field("cell_size", &Collider::cell_size)
        .field("heights", &Collider::heights)
        .field("friction_map", &Collider::friction_map);
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("is_kinematic", &Rigidbody::is_kinematic)
        .field("interpolate", &Rigidbody::interpolate)
        .field("continuous", &Rigidbody::continuous)
        .field("drag", &Rigidbody::drag)
        .field("angular_drag", &Rigidbody::angular_drag);
}

}  // namespace zv
