#pragma once

// A scene object: name, tag, active flag, a local transform under its parent and a list of
// components. Objects are owned by their scene; code refers to them with plain pointers inside the
// scene and with ObjectHandle where the object may go away first.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"

namespace zv {

class Component;
class Engine;
class Scene;

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    // Names from the root, joined by '/': how scene data refers to an object.
    std::string path() const;

    // Bumped whenever an object is made, destroyed, moved to another parent or (de)activated, or
    // a component is attached, enabled, disabled or destroyed: whatever would change which
    // components a walk of the scene finds live. Lets such a walk be kept until this moves.
    static unsigned structure_version();
    static void structure_changed();

    // Its own flag (what show and hide set) and whether it and all its parents are active.
    bool active_self() const { return active_self_; }
    bool active() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: to the root). With keep_world the object stays
    // where it is in the world; without, its local transform is kept and it moves with the parent.
    void set_parent(Object* parent, bool keep_world = true);
    Object* find_child(std::string_view name) const;
    Object* find_descendant(std::string_view name) const;

    const Vec3& local_position() const { return local_position_; }
    const Quat& local_rotation() const { return local_rotation_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(const Vec3& world);
    void set_rotation(const Quat& world);
    Mat4 local_matrix() const;
    Mat4 world_matrix() const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    // Bumped on every change of this object's transform or any parent's; physics uses it to see
    // that game code moved a body.
    unsigned transform_version() const;

    template <class T, class... Args>
    T* add_component(Args&&... args) {
        return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* attach(std::unique_ptr<Component> component);
    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !component_gone(*c)) return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const;
    template <class T>
    std::vector<T*> get_components_in_children() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    bool destroyed() const { return destroyed_; }

  private:
    friend class Scene;
    friend class Engine;
    static bool component_gone(const Component& c);
    void refresh_active(bool parent_active);
    void touch();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    unsigned version_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

// A reference that knows when its object is gone (destroyed, or its scene replaced): it reads as
// the pointer it stands for while the object lives, and as nullptr from the moment it is
// destroyed. Scene data refers to objects this way (Ref<T> for components, component.h).
class ObjectHandle {
  public:
    ObjectHandle() = default;
    ObjectHandle(Object* object);  // NOLINT: converts like a pointer
    Object* get() const;
    Object* operator->() const { return get(); }
    operator Object*() const { return get(); }  // NOLINT: reads like a pointer
    explicit operator bool() const { return get() != nullptr; }

  private:
    std::weak_ptr<Object> object_;
};

template <class T>
T* Object::get_component_in_children() const {
    if (auto* t = get_component<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->get_component_in_children<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components_in_children() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !component_gone(*c)) out.push_back(t);
    for (auto* child : children_) {
        auto more = child->get_components_in_children<T>();
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace zv
