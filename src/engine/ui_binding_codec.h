#pragma once

// How a bound operation reads from scene data, so buttons and sliders can hold lists of them:
//
//   {"target": "Canvas/PausePanel", "component": "Menu_zv", "op": "PauseEscape", "arg": 3}
//
// "target" is an object path resolved like every other reference (after all objects of the load
// exist; inside a template, from the template's root); "arg" is optional and may be an int or a
// float. Whether the component and operation exist is checked by the owner's validate, once the
// target is wired.

#include <string>
#include <string_view>
#include <vector>

#include "engine/op_binding.h"
#include "engine/reflection.h"

namespace zv {

template <>
struct FieldCodec<OpBinding> {
    static const char* kind() { return "binding"; }
    static Value to_value(const OpBinding& b);
    static std::string from_json(const nlohmann::json& j, OpBinding& out, LoadContext& ctx);
    static std::string from_text(std::string_view, OpBinding&, Scene&) {
        return "a binding cannot be set from text";
    }
};

// Every binding of a list checked; "" when all are fine, else the first fault with its index.
std::string validate_bindings(const std::vector<OpBinding>& bindings, const char* field,
                              const TypeRegistry& registry);

}  // namespace zv
