/*
 * Keeps two tables from name to getter, one for scene objects and one for engine values, which
 * ConsoleExpr consults while resolving a name. A getter builds a fresh Place on each lookup,
 * reading the value at once and pairing it with a writer if the property can be set. Writers
 * return an empty string on success or the fault as text.
 */
#include "app/object_properties.h"

#include "engine/engine.h"
#include "engine/physics_world.h"

namespace zv {

// A static inside the function is built on first use, so entries can be added at any point of
// start-up. std::less<> lets find() take a string_view without making a string.
std::map<std::string, ObjectProperties::ObjectGetter, std::less<>>& ObjectProperties::objects() {
    static std::map<std::string, ObjectGetter, std::less<>> table;
    return table;
}

std::map<std::string, ObjectProperties::EngineGetter, std::less<>>&
ObjectProperties::engine_values() {
    static std::map<std::string, EngineGetter, std::less<>> table;
    return table;
}

void ObjectProperties::add(const std::string& name, ObjectGetter getter) {
    // Assigning through [] means a later entry of the same name replaces the earlier one.
    objects()[name] = std::move(getter);
}

void ObjectProperties::add_engine_value(const std::string& name, EngineGetter getter) {
    engine_values()[name] = std::move(getter);
}

std::optional<Place> ObjectProperties::get(Engine& engine, Object& object, std::string_view name) {
    // Covers a caller that never wired the app. Once the table holds any entry, the core set is no
    // longer added here.
    if (objects().empty()) add_core();
    auto it = objects().find(name);
    // No value means "not a property", and ConsoleExpr goes on to the object's components. A Place
    // holding a null value counts as found.
    if (it == objects().end()) return std::nullopt;
    return it->second(engine, object);
}

std::optional<Place> ObjectProperties::engine_value(Engine& engine, std::string_view name) {
    auto it = engine_values().find(name);
    if (it == engine_values().end()) return std::nullopt;
    return it->second(engine);
}

void ObjectProperties::add_core() {
    add("name", [](Engine&, Object& o) -> std::optional<Place> {
        // The writer refers to the object itself, so it must not outlive it.
        return Place{Value::of(o.name()), [&o](std::string_view t) {
                         o.set_name(std::string(t));
                         return std::string();
                     }};
    });
    add("active", [](Engine&, Object& o) -> std::optional<Place> {
        return Place{Value::of(o.active_self()), [&o](std::string_view t) {
                         // Only these two exact words are accepted; "1" or "True" is refused and
                         // changes nothing.
                         if (t != "true" && t != "false")
                             return std::string("expected true or false");
                         o.set_active(t == "true");
                         return std::string();
                     }};
    });
    add("visible", [](Engine&, Object& o) -> std::optional<Place> {
        return Place{Value::of(o.active()), nullptr};
    });
    // The mass of the object's own physics body; null while it has none (a fixed fence).
    add("mass", [](Engine&, Object& o) -> std::optional<Place> {
        auto* body = o.get_component<Rigidbody>();
        // Returns a Place even without a body, so the lookup ends with null instead of trying a
        // component field called mass.
        return Place{body ? Value::of(body->mass) : Value{}, nullptr};
    });
    add("tag", [](Engine&, Object& o) -> std::optional<Place> {
        return Place{Value::of(o.tag()), [&o](std::string_view t) {
                         o.set_tag(std::string(t));
                         return std::string();
                     }};
    });
    add("position", [](Engine&, Object& o) -> std::optional<Place> {
        return Place{Value::of(o.position()), [&o](std::string_view t) {
                         Vec3 p;
                         Scene& scene = o.scene();
                         // The text is parsed into a local first, so a bad vector reports its
                         // fault and leaves the object where it was.
                         std::string err = FieldCodec<Vec3>::from_text(t, p, scene);
                         if (err.empty()) o.set_position(p);
                         return err;
                     }};
    });
}

}  // namespace zv
