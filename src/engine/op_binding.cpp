/*
 * Resolves an operation bound by name each time it is used: the live target, then its component by
 * type name, then the operation on that type. validate follows the chain to put the first broken
 * link into words, while invoke just returns false.
 */
#include "engine/op_binding.h"

#include <cmath>
#include <cstdint>

#include "engine/component.h"
#include "engine/reflection.h"

namespace zv {

namespace {
Component* find_component(const ObjectHandle& handle, const std::string& type) {
    Object* target = handle.get();
    if (!target) return nullptr;
    for (auto& c : target->components())
        if (!c->destroyed() && c->type() && c->type()->name == type) return c.get();
    return nullptr;
}
}  // namespace

int whole_part(float value) {
    if (std::isnan(value)) return 0;
    // As a float this limit rounds up to 2147483648, which an int cannot hold, so equality must
    // clamp as well; the cast would be undefined there. In range the cast drops the fraction: 3.9
    // gives 3 and -3.9 gives -3.
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int>(value);
}

std::string OpBinding::validate(const TypeRegistry& registry) const {
    if (op.empty()) return "";
    if (!target) return "operation '" + op + "' has no target object";
    const TypeInfo* type = registry.find(component);
    if (!type) return "unknown component type '" + component + "' for operation '" + op + "'";
    if (!type->op(op)) return "unknown operation '" + component + "." + op + "'";
    if (!find_component(target, component))
        return "object '" + target->path() + "' has no component '" + component +
               "' for operation '" + op + "'";
    return "";
}

bool OpBinding::invoke(bool use_value, float value) const {
    Component* c = find_component(target, component);
    if (!c || !c->type()) return false;
    const OpInfo* info = c->type()->op(op);
    if (!info) return false;
    float f = use_value ? value : float_arg;
    int i = use_value ? whole_part(value) : int_arg;
    info->call(*c, i, f);
    return true;
}

}  // namespace zv
