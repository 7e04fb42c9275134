/*
 * Keeps a slider's value inside its range and reports changes. Both setters pass through
 * conform(), so what they store is within the limits; set_value() then calls the bindings, while
 * awake() takes the silent way. value_at() and normalized_value() convert between a fraction of
 * the track and a value.
 */
#include "engine/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui_binding_codec.h"

namespace zv {

float UiSlider::conform(float v) const {
    // The limits may be given in reverse, and std::clamp needs them in order.
    float lo = std::min(min_value, max_value);
    float hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    // Rounding can step past a fractional limit: in the range 0 to 2.5, 2.5 rounds to 3 and is
    // brought back to 2.
    if (whole_numbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

bool UiSlider::set_value(float v) {
    v = conform(v);
    if (v == value) return false;
    value = v;
    // A copy, so an operation that edits the list does not upset this loop.
    std::vector<OpBinding> bindings = on_value_changed;
    for (const OpBinding& b : bindings)
        if (!b.empty() && !b.invoke(true, value))
            engine().log().write("slider '" + object().path() + "': cannot call " + b.component +
                                 "." + b.op);
    return true;
}

void UiSlider::set_value_without_notify(float v) { value = conform(v); }

float UiSlider::normalized_value() const {
    if (max_value == min_value) return 0.0f;
    // Reversed limits work too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((value - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

float UiSlider::value_at(float fraction) const {
    return min_value + (max_value - min_value) * std::clamp(fraction, 0.0f, 1.0f);
}

std::string UiSlider::validate(const TypeRegistry& registry) const {
    return validate_bindings(on_value_changed, "on_value_changed", registry);
}

void UiSlider::awake() {
    // Scene data may hold a value outside the range; it is brought in without a change event.
    set_value_without_notify(value);
}

}  // namespace zv
