#pragma once

// An operation bound in scene data: a button or slider names the object, the component type on it
// and the operation, with an int or float argument for operations that take one.

#include <string>

#include "engine/object.h"

namespace zv {

class TypeRegistry;

// The whole part of `value` as an int operation's argument, held to the int range (NaN gives 0).
int whole_part(float value);

struct OpBinding {
    ObjectHandle target;    // a button may outlive the object it calls
    std::string component;  // type name on the target
    std::string op;
    int int_arg = 0;
    float float_arg = 0.0f;

    bool empty() const { return op.empty(); }
    // "" when the target has that component and the component type has that operation.
    std::string validate(const TypeRegistry& registry) const;
    // Calls it; a float argument (from a slider) overrides the bound one when `use_value`.
    bool invoke(bool use_value = false, float value = 0.0f) const;
};

}  // namespace zv
