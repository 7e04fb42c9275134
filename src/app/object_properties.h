#pragma once

// The properties the console reads and writes on scene objects (@Name.text, .opacity, ...) and the
// engine values beyond the core ones (engine.master_volume, engine.control_scheme, ...). Each
// subsystem that has something to show adds it here when the app is wired, so the console itself
// needs to know none of them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/console_expr.h"

namespace zv {

class Engine;
class Object;

class ObjectProperties {
  public:
    using ObjectGetter = std::function<std::optional<Place>(Engine&, Object&)>;
    using EngineGetter = std::function<Place(Engine&)>;

    static void add(const std::string& name, ObjectGetter getter);
    static void add_engine_value(const std::string& name, EngineGetter getter);
    static std::optional<Place> get(Engine& engine, Object& object, std::string_view name);
    static std::optional<Place> engine_value(Engine& engine, std::string_view name);
    // The built-in ones: name, active, visible, position, tag.
    static void add_core();

  private:
    static std::map<std::string, ObjectGetter, std::less<>>& objects();
    static std::map<std::string, EngineGetter, std::less<>>& engine_values();
};

}  // namespace zv
