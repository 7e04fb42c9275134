#pragma once

// Names in console expressions:
//   Type                  the one component of that type in the scene
//   Type[field=value]     narrowed by a field
//   Type.field            the class-level field of that name, else the component's field
//   ...field[2].active    following references and lists
//   @Name.prop            a scene object: active, visible, text, position, tag, opacity, picture,
//                         interactable, name
//   engine.X, ads.X, web.opened
// Faults are ExprError with a message naming what is wrong.

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflection.h"

namespace zv {

class Engine;

class ExprError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One resolved place: its value, and how to write it when it can be written.
struct Place {
    Value value;
    std::function<std::string(std::string_view)> write;  // returns "" or the fault
};

class ConsoleExpr {
  public:
    explicit ConsoleExpr(Engine& engine) : engine_(engine) {}

    Place resolve(std::string_view expr) const;
    // The component that `Type` or `Type[field=value]` names.
    Component* component(std::string_view target) const;

    static nlohmann::json to_json(const Value& v);

  private:
    Place engine_value(std::string_view name) const;
    Place object_property(Object& o, std::string_view prop) const;
    Place step(const Place& from, std::string_view field) const;

    Engine& engine_;
};

// Reads a console value token ("3", "0.5", "true", "[1, 2, 3]", "\"text\"", bare text) as JSON.
nlohmann::json parse_console_value(std::string_view token);
// Equality as `expect` and `until` see it: numbers by value whatever their type.
bool console_values_equal(const nlohmann::json& a, const nlohmann::json& b);
// A float printed with just enough digits to read back exactly.
std::string exact_float(float f);

}  // namespace zv
