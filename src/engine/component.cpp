/*
 * Reaches the engine through the owning object and hands it enable changes and new sequences.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Object::structure_changed();
    // enabled_ must already hold the new value, as the engine reads live(); without an object
    // there is no engine to tell.
    if (object_) engine().component_enabled_changed(*this);
}

const std::string& Component::type_name() const {
    static const std::string unregistered = "(unregistered)";
    return type_ ? type_->name : unregistered;
}

void Component::start_sequence(Sequence sequence) {
    engine().start_sequence(*this, std::move(sequence));
}

}  // namespace zv
