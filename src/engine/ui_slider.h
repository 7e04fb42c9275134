#pragma once

// A value picked along a horizontal track, left `min_value`, right `max_value`. A pointer pressed
// on it sets the value under the pointer and follows it while held. Each change of the value (not
// every touch) calls the `on_value_changed` bindings with the new value as their argument (an int
// operation gets it truncated).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/op_binding.h"

namespace zv {

class UiSlider : public Component {
  public:
    float value = 0.0f;
    float min_value = 0.0f;
    float max_value = 1.0f;
    bool whole_numbers = false;
    bool interactable = true;
    std::vector<OpBinding> on_value_changed;

    // Clamped to the range and rounded for whole numbers; bindings are called only when the
    // value changes. Returns whether it changed.
    bool set_value(float v);
    // The same without calling the bindings (loading a setting into the control).
    void set_value_without_notify(float v);
    // 0..1 along the track, for the renderer's fill and handle.
    float normalized_value() const;
    float value_at(float fraction) const;

    std::string validate(const TypeRegistry& registry) const override;
    void awake() override;

  private:
    float conform(float v) const;
};

}  // namespace zv
