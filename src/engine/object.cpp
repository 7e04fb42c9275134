/*
 * Keeps the object tree and works out world poses from it. World transforms are not cached: the
 * getters walk up the parents and combine local values, while the setters write a local value and
 * stamp the object. Active state is cached instead, and refresh_active pushes it down the tree.
 * Two process-wide counters serve outside caches, one for transforms and one for structure.
 */
#include "engine/object.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace zv {

namespace {
unsigned next_stamp = 0;
// Atomic: a worker thread may build objects of a scene being loaded.
std::atomic<unsigned> structure_stamp{0};
}  // namespace

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    touch();
    structure_changed();
}

unsigned Object::structure_version() { return structure_stamp.load(std::memory_order_relaxed); }
void Object::structure_changed() { structure_stamp.fetch_add(1, std::memory_order_relaxed); }

Object::~Object() = default;

Engine& Object::engine() const { return scene_->engine(); }

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active(parent_ ? parent_->active() : true);
}

// An object's own flag is never changed here, so a child hidden by itself stays hidden when its
// parent is shown again, and the other children come back.
void Object::refresh_active(bool parent_active) {
    bool now = parent_active && active_self_ && !destroyed_;
    bool changed = now != active_in_hierarchy_;
    active_in_hierarchy_ = now;
    if (changed) structure_changed();
    if (changed) engine().object_activation_changed(*this);
    for (auto* child : children_) child->refresh_active(now);
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_) return;
    structure_changed();
    for (Object* p = parent; p; p = p->parent_)
        assert(p != this && "an object cannot be its own ancestor");
    // The world pose is read while the old parent is still linked; after the relink these getters
    // would answer for the new one.
    Vec3 world_pos = position();
    Quat world_rot = rotation();
    Vec3 world_scale = lossy_scale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        set_position(world_pos);
        set_rotation(world_rot);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3(1.0f);
        // Divides out the new parent's scale per axis: world scale 2 under a parent of scale 4
        // gives local 0.5. The floor keeps a parent scale of 0 from dividing by zero.
        local_scale_ = world_scale / glm::max(ps, Vec3(1e-6f));
    }
    // Needed without keep_world too: the local values are unchanged then, but the world pose is
    // not.
    touch();
    refresh_active(parent_ ? parent_->active() : true);
}

Object* Object::find_child(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// All direct children are tried before any grandchild; below that the search goes branch by
// branch, so a match need not be the nearest one.
Object* Object::find_descendant(std::string_view name) const {
    if (auto* c = find_child(name)) return c;
    for (auto* c : children_)
        if (auto* d = c->find_descendant(name)) return d;
    return nullptr;
}

void Object::touch() { version_ = ++next_stamp; }

// Stamps come from one shared counter, so the latest change on the chain has the largest. Own
// stamp 5 under a parent stamped 9 gives 9.
unsigned Object::transform_version() const {
    unsigned v = version_;
    for (Object* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Object::set_local_position(const Vec3& p) {
    local_position_ = p;
    touch();
}
void Object::set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    touch();
}
void Object::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    touch();
}

Mat4 Object::local_matrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_);
    m *= glm::mat4_cast(local_rotation_);
    return glm::scale(m, local_scale_);
}

Mat4 Object::world_matrix() const {
    return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vec3 Object::position() const {
    if (!parent_) return local_position_;
    return Vec3(parent_->world_matrix() * Vec4(local_position_, 1.0f));
}

Quat Object::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * local_rotation_) : local_rotation_;
}

Vec3 Object::lossy_scale() const {
    return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_;
}

void Object::set_position(const Vec3& world) {
    if (!parent_) {
        set_local_position(world);
        return;
    }
    set_local_position(Vec3(glm::inverse(parent_->world_matrix()) * Vec4(world, 1.0f)));
}

void Object::set_rotation(const Quat& world) {
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Component* Object::attach(std::unique_ptr<Component> component) {
    assert(component && !component->object_);
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    structure_changed();
    engine().component_attached(*c);
    return c;
}

bool Object::component_gone(const Component& c) { return c.destroyed(); }

ObjectHandle::ObjectHandle(Object* object) {
    if (object) object_ = object->weak_from_this();
}

Object* ObjectHandle::get() const {
    auto p = object_.lock();
    // A destroyed object reads as null even while something still holds its memory.
    if (!p || p->destroyed()) return nullptr;
    return p.get();
}

}  // namespace zv
