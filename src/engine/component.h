#pragma once

// A behaviour attached to an object. The engine calls, for live components (enabled, object active):
//   awake        once, when the object is first active (for a loaded scene: after every object of
//                the scene exists, before any start)
//   on_enable    after awake and whenever it becomes live again; on_disable when it stops being live
//   start        once, before its first update (also for components enabled later)
//   update       every frame; late_update after every component's update and the sequences
//   trigger and collision callbacks from physics steps
//   on_destroy   when the object or component is destroyed, or its scene is replaced

#include <coroutine>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace zv {

class Engine;
class TypeRegistry;
struct TypeInfo;

struct Collision {
    Object* other = nullptr;  // the object whose collider we touched
    Vec3 point{0.0f};
    float impulse = 0.0f;
};

class Component {
  public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(Object& /*other*/) {}
    virtual void on_trigger_stay(Object& /*other*/) {}
    virtual void on_trigger_exit(Object& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    // Checks scene data once references are wired; "" when fine, else what is wrong.
    virtual std::string validate(const class TypeRegistry& /*registry*/) const { return ""; }

    Object& object() const { return *object_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled and its object active in the hierarchy: it gets frame callbacks.
    bool live() const { return enabled_ && !destroyed_ && object_ && object_->active(); }
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // The registered type, or nullptr for an unregistered C++-only component.
    const TypeInfo* type() const { return type_; }
    const std::string& type_name() const;

    // Starts a timed sequence owned by this component; it runs until its first wait right away and
    // ends early when the component is destroyed or its scene is replaced.
    void start_sequence(Sequence sequence);

  private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    friend class TypeRegistry;
    friend class SceneLoader;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool was_live_ = false;  // what on_enable / on_disable last told it
};

// A reference to a component that knows when it is gone: its object destroyed (or replaced with
// its scene), or the component itself removed. It reads like the pointer it stands for, and as
// nullptr once the component is gone, so a reference kept in scene data never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* component)  // NOLINT: converts like a pointer
        : object_(component ? &component->object() : nullptr),
          component_(component),
          base_(component) {}
    Ref& operator=(T* component) { return *this = Ref(component); }

    T* get() const {
        Object* o = object_.get();
        if (!o || !base_) return nullptr;
        // Looked up among its object's components: a removed one is freed at the end of its frame.
        for (const auto& c : o->components())
            if (c.get() == base_) return base_->destroyed() ? nullptr : component_;
        return nullptr;
    }
    operator T*() const { return get(); }  // NOLINT: reads like a pointer
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    ObjectHandle object_;
    T* component_ = nullptr;
    Component* base_ = nullptr;  // the same component, to look it up without T's definition
};

}  // namespace zv
