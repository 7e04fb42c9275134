#include "engine/ui_button.h"

#include "engine/engine.h"
#include "engine/ui_binding_codec.h"

namespace zv {

bool UiButton::pressed_this_frame() const {
    return pressed_frame_ != 0 && pressed_frame_ == engine().time().frame;
}
bool UiButton::released() const {
    return released_frame_ != 0 && released_frame_ == engine().time().frame;
}

void UiButton::hold(std::uint64_t frame) {
    ++holders_;
    pressed_frame_ = frame;
}

void UiButton::let_go(std::uint64_t frame) {
    if (holders_ == 0) return;  // already let go of when it was disabled
    --holders_;
    if (holders_ == 0) released_frame_ = frame;
}

UiButton::Look UiButton::look() const {
    if (!interactable) return Look::Disabled;
    return pressed() ? Look::Pressed : Look::Normal;
}

const Color& UiButton::look_color() const {
    switch (look()) {
        case Look::Pressed:
            return pressed_color;
        case Look::Disabled:
            return disabled_color;
        case Look::Normal:
            break;
    }
    return normal_color;
}

void UiButton::invoke_on_click() {
    // A copy: an operation may change this button's bindings (or load a scene) while they run.
    std::vector<OpBinding> bindings = on_click;
    for (const OpBinding& b : bindings)
        if (!b.empty() && !b.invoke())
            engine().log().write("button '" + object().path() + "': cannot call " + b.component +
                                 "." + b.op);
}

std::string UiButton::validate(const TypeRegistry& registry) const {
    return validate_bindings(on_click, "on_click", registry);
}

void UiButton::on_disable() {
    // A hidden button is let go of at once (a pedal must not stay down); the model drops the
    // pointers that held it when its next frame begins.
    if (holders_ > 0) released_frame_ = engine().time().frame;
    holders_ = 0;
}

}  // namespace zv
