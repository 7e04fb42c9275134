/*
 * Converts a bound operation from scene JSON and to display text. Reading checks the shape first,
 * then copies the names and the optional argument, and hands the target to the object reference
 * codec last. Errors travel as strings, empty meaning success; validate_bindings checks a list
 * against the type registry as a separate step.
 */
#include "engine/ui_binding_codec.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <vector>

namespace zv {

namespace {
const std::vector<std::string> kBindingKeys = {"target", "component", "op", "arg"};
}

Value FieldCodec<OpBinding>::to_value(const OpBinding& b) {
    // Gives for example "Canvas/PausePanel Menu_zv.PauseEscape"; the argument is left out.
    std::string text =
        (b.target ? b.target->path() : std::string("none")) + " " + b.component + "." + b.op;
    return Value::of(text);
}

std::string FieldCodec<OpBinding>::from_json(const nlohmann::json& j, OpBinding& out,
                                             LoadContext& ctx) {
    if (!j.is_object())
        return "a binding must be an object with \"target\", \"component\" and \"op\"";
    // Refusing unknown keys makes a misspelt "arg" an error instead of a silently missing
    // argument.
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (std::find(kBindingKeys.begin(), kBindingKeys.end(), key) == kBindingKeys.end())
            return "unknown binding key '" + key + "'";
    }
    for (const char* key : {"component", "op"})
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            return std::string("a binding needs a \"") + key + "\" name";
    if (!j.contains("target")) return "a binding needs a \"target\"";
    out.component = j["component"].get<std::string>();
    out.op = j["op"].get<std::string>();
    // Without "arg" both argument fields keep the values they had.
    if (auto it = j.find("arg"); it != j.end()) {
        if (it->is_number_integer()) {
            // Unsigned values are compared as unsigned: 18446744073709551615 read as long long
            // would become -1 and pass the range check.
            const bool fits =
                it->is_number_unsigned()
                    ? it->get<unsigned long long>() <= static_cast<unsigned long long>(INT32_MAX)
                    : it->get<long long>() >= INT32_MIN && it->get<long long>() <= INT32_MAX;
            if (!fits) return "binding 'arg' " + it->dump() + " is out of the int range";
            out.int_arg = static_cast<int>(it->get<long long>());
            // Both forms are filled whichever way the number is written: 3 gives 3 and 3.0. Large
            // integers may round as floats, 16777217 becoming 16777216.
            out.float_arg = static_cast<float>(out.int_arg);
        } else if (it->is_number()) {
            if (std::string err = float_from_json(*it, out.float_arg); !err.empty())
                return "binding 'arg': " + err;
            out.int_arg = whole_part(out.float_arg);
        } else {
            return "binding 'arg' must be a number";
        }
    }
    // The callback holds `out` by reference and may run only after the load's objects exist, so
    // the binding must stay at its address until then.
    return ObjectRefCodec::from_json(j["target"], ctx, [&out](Object* o) {
        out.target = o;
        return std::string();
    });
}

std::string validate_bindings(const std::vector<OpBinding>& bindings, const char* field,
                              const TypeRegistry& registry) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        // Stops at the first fault; one in the second entry of on_click is reported as
        // "on_click[1]: ...".
        std::string err = bindings[i].validate(registry);
        if (!err.empty()) return std::string(field) + "[" + std::to_string(i) + "]: " + err;
    }
    return "";
}

}  // namespace zv
