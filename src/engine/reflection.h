#pragma once

// The registry of component types by the names the game uses: their fields (instance and
// class-level) and their bindable operations (no argument, one int or one float). The scene loader,
// buttons and the automation console use it; nothing else needs to know the names.
//
//     registry.add<Finish>("Finish")
//         .field("DistanceFinish", &Finish::DistanceFinish)
//         .static_field("Finish_level", &flags::Finish.Finish_level)
//         .op("Complete_level_ok", &GAME_PAUSE_zv::Complete_level_ok);
//
// A game class binds itself: its static `bind(TypeRegistry&)` sits in the class's own source, so
// its rules, its fields and its operations read in one file, and each folder's `*_types.cpp` is
// only the list of those calls. A marker without fields or operations is added there by name.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace zv {

class Scene;

// A field's value as the console and the loader see it.
struct Value {
    // gcc takes the scoped Kind::Vec2 for a second Vec2 that hides the type; nothing is hidden.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
    enum class Kind { Null, Bool, Int, Float, String, Vec2, Vec3, Vec4, Object, Component, List };
#pragma GCC diagnostic pop
    Kind kind = Kind::Null;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    Vec4 v{0.0f};
    Object* object = nullptr;
    Component* component = nullptr;
    std::vector<Value> list;

    static Value of(bool x) {
        Value r;
        r.kind = Kind::Bool;
        r.b = x;
        return r;
    }
    static Value of(int x) {
        Value r;
        r.kind = Kind::Int;
        r.i = x;
        return r;
    }
    static Value of(float x) {
        Value r;
        r.kind = Kind::Float;
        r.f = x;
        return r;
    }
    static Value of(std::string x) {
        Value r;
        r.kind = Kind::String;
        r.s = std::move(x);
        return r;
    }
    static Value of(const Vec2& x) {
        Value r;
        r.kind = Kind::Vec2;
        r.v = Vec4(x, 0, 0);
        return r;
    }
    static Value of(const Vec3& x) {
        Value r;
        r.kind = Kind::Vec3;
        r.v = Vec4(x, 0);
        return r;
    }
    static Value of(const Vec4& x) {
        Value r;
        r.kind = Kind::Vec4;
        r.v = x;
        return r;
    }
    static Value of_object(Object* o) {
        Value r;
        r.kind = Kind::Object;
        r.object = o;
        return r;
    }
    static Value of_component(Component* c) {
        Value r;
        r.kind = Kind::Component;
        r.component = c;
        return r;
    }
};

// Deferred work of one scene or template load: references are resolved once every object exists.
class LoadContext {
  public:
    LoadContext(Scene& scene, Object* root) : scene_(&scene), root_(root) {}
    // "A/B/C" from the scene's roots, or, inside a template, from the template's root.
    Object* resolve(std::string_view path) const;
    void defer(std::function<std::string()> fixup) { fixups_.push_back(std::move(fixup)); }
    std::vector<std::function<std::string()>>& fixups() { return fixups_; }
    Scene& scene() const { return *scene_; }
    Object* root() const { return root_; }
    void set_root(Object* root) { root_ = root; }

  private:
    Scene* scene_;
    Object* root_;
    std::vector<std::function<std::string()>> fixups_;
};

// How one C++ field type reads from scene data and console text and shows as a Value. Errors are
// returned as text ("" when fine) so the loader can name the file, the object and the field.
template <class T, class = void>
struct FieldCodec;

// Plain values: bool, int, float, text, 2-, 3- and 4-vectors (colours are 4-vectors).
template <class T>
struct SimpleCodec {
    static const char* kind();
    static Value to_value(const T& x);
    static std::string from_json(const nlohmann::json& j, T& out, LoadContext&);
    static std::string from_text(std::string_view s, T& out, Scene&);
};
template <>
struct FieldCodec<bool> : SimpleCodec<bool> {};
template <>
struct FieldCodec<int> : SimpleCodec<int> {};
template <>
struct FieldCodec<float> : SimpleCodec<float> {};
template <>
struct FieldCodec<std::string> : SimpleCodec<std::string> {};
template <>
struct FieldCodec<Vec2> : SimpleCodec<Vec2> {};
template <>
struct FieldCodec<Vec3> : SimpleCodec<Vec3> {};
template <>
struct FieldCodec<Vec4> : SimpleCodec<Vec4> {};

// Object references: scene data names the object by its path.
struct ObjectRefCodec {
    static std::string from_json(const nlohmann::json& j, LoadContext& ctx,
                                 std::function<std::string(Object*)> assign);
    static std::string from_text(std::string_view s, Scene& scene, Object*& out);
};

// A reference kept in a component is a handle that reads as unset once what it names is gone
// (destroyed, or replaced with its scene): ObjectHandle for an object, Ref<T> for a component. A
// plain pointer field would dangle, so it cannot be registered.
template <class T>
inline constexpr bool kAlwaysFalse = false;
template <class O>
struct FieldCodec<O*, std::enable_if_t<std::is_same_v<O, Object>>> {
    static_assert(kAlwaysFalse<O>, "an object reference field is an ObjectHandle, not an Object*");
};

template <>
struct FieldCodec<ObjectHandle> {
    static const char* kind() { return "object"; }
    static Value to_value(const ObjectHandle& x) { return Value::of_object(x.get()); }
    static std::string from_json(const nlohmann::json& j, ObjectHandle& out, LoadContext& ctx) {
        return ObjectRefCodec::from_json(j, ctx, [&out](Object* o) {
            out = ObjectHandle(o);
            return std::string();
        });
    }
    static std::string from_text(std::string_view s, ObjectHandle& out, Scene& scene) {
        Object* o = nullptr;
        auto err = ObjectRefCodec::from_text(s, scene, o);
        if (err.empty()) out = ObjectHandle(o);
        return err;
    }
};

// Component references: scene data names the object; the field takes its component of that type.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static_assert(kAlwaysFalse<C>, "a component reference field is a Ref<T>, not a T*");
};

template <class C>
struct FieldCodec<Ref<C>> {
    static const char* kind() { return "component"; }
    static Value to_value(const Ref<C>& x) { return Value::of_component(x.get()); }
    static std::string from_json(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx) {
        return ObjectRefCodec::from_json(j, ctx, [&out](Object* o) {
            C* c = o ? o->get_component<C>() : nullptr;
            out = c;
            if (o && !c) return "object '" + o->path() + "' has no component of the field's type";
            return std::string();
        });
    }
    static std::string from_text(std::string_view s, Ref<C>& out, Scene& scene) {
        Object* o = nullptr;
        auto err = ObjectRefCodec::from_text(s, scene, o);
        if (!err.empty()) return err;
        C* c = o ? o->get_component<C>() : nullptr;
        if (o && !c) return "object '" + std::string(s) + "' has no component of the field's type";
        out = c;
        return "";
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static const char* kind() { return "list"; }
    static Value to_value(const std::vector<E>& x) {
        Value r;
        r.kind = Value::Kind::List;
        for (auto& e : x) r.list.push_back(FieldCodec<E>::to_value(e));
        return r;
    }
    static std::string from_json(const nlohmann::json& j, std::vector<E>& out, LoadContext& ctx);
    static std::string from_text(std::string_view, std::vector<E>&, Scene&) {
        return "a list cannot be set from text";
    }
};

bool json_is_array(const nlohmann::json& j);
std::size_t json_size(const nlohmann::json& j);
const nlohmann::json& json_at(const nlohmann::json& j, std::size_t i);
// A JSON number as a float: "" when it is one, else why not (not a number, outside the float range).
std::string float_from_json(const nlohmann::json& j, float& out);

template <class E>
std::string FieldCodec<std::vector<E>>::from_json(const nlohmann::json& j, std::vector<E>& out,
                                                  LoadContext& ctx) {
    if (!json_is_array(j)) return "expected a list";
    out.assign(json_size(j), E{});
    for (std::size_t i = 0; i < out.size(); ++i) {
        // References resolve later into out[i]; the vector is not resized again after this.
        auto err = FieldCodec<E>::from_json(json_at(j, i), out[i], ctx);
        if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
    }
    return "";
}

struct FieldInfo {
    std::string name;
    bool is_static = false;
    std::string kind;
    std::function<Value(Component*)> get;
    std::function<std::string(Component*, std::string_view, Scene&)> set_text;
    std::function<std::string(Component*, const nlohmann::json&, LoadContext&)> load;
};

struct OpInfo {
    enum class Arg { None, Int, Float };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, int, float)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cpp_type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldCodec<F>::kind();
        f.get = [member](Component* c) {
            return FieldCodec<F>::to_value(static_cast<T*>(c)->*member);
        };
        f.set_text = [member](Component* c, std::string_view s, Scene& scene) {
            return FieldCodec<F>::from_text(s, static_cast<T*>(c)->*member, scene);
        };
        f.load = [member](Component* c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldCodec<F>::from_json(j, static_cast<T*>(c)->*member, ctx);
        };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    // A class-level field: one value for the whole run, shared by every scene.
    template <class F>
    TypeBuilder& static_field(std::string name, F* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.is_static = true;
        f.kind = FieldCodec<F>::kind();
        f.get = [variable](Component*) { return FieldCodec<F>::to_value(*variable); };
        f.set_text = [variable](Component*, std::string_view s, Scene& scene) {
            return FieldCodec<F>::from_text(s, *variable, scene);
        };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_->ops.push_back({std::move(name), OpInfo::Arg::None,
                              [fn](Component& c, int, float) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_->ops.push_back({std::move(name), OpInfo::Arg::Int,
                              [fn](Component& c, int i, float) { (static_cast<T&>(c).*fn)(i); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(float)) {
        info_->ops.push_back({std::move(name), OpInfo::Arg::Float,
                              [fn](Component& c, int, float f) { (static_cast<T&>(c).*fn)(f); }});
        return *this;
    }

  private:
    TypeInfo* info_;
};

class TypeRegistry {
  public:
    TypeRegistry();
    ~TypeRegistry();

    template <class T>
    TypeBuilder<T> add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->cpp_type = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T>)
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        TypeInfo& ref = *info;
        insert(std::move(info));
        return TypeBuilder<T>(ref);
    }
    // Extends a type registered earlier (a base class's fields on a derived type, say).
    template <class T>
    TypeBuilder<T> extend() {
        return TypeBuilder<T>(*mutable_find(std::type_index(typeid(T))));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;

  private:
    void insert(std::unique_ptr<TypeInfo> info);
    TypeInfo* mutable_find(std::type_index type);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace zv
