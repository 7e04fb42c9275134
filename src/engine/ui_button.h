#pragma once

// A pressable element. A tap (pointer down and up again on it) calls every `on_click` binding in
// order; so does the automation console's click. While any pointer holds it down it is pressed(),
// which is what on-screen pedals read each frame, even when the finger slides off it.
//
// The state is kept by the interface model (UiModel); game code only reads it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/op_binding.h"

namespace zv {

class UiButton : public Component {
  public:
    enum class Look { Normal, Pressed, Disabled };

    bool interactable = true;
    std::vector<OpBinding> on_click;
    // Tints the renderer multiplies the button's picture by in each look.
    Color normal_color{1.0f};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by at least one pointer now.
    bool pressed() const { return holders_ > 0; }
    // A pointer went down on it this frame / let go of it this frame (a tap within one frame
    // gives both).
    bool pressed_this_frame() const;
    bool released() const;

    Look look() const;
    const Color& look_color() const;

    // Calls the bindings as a completed tap does, without the checks a player's tap passes
    // (UiModel::click makes them). Bindings that cannot be called are logged.
    void invoke_on_click();

    std::string validate(const TypeRegistry& registry) const override;
    void on_disable() override;

  private:
    friend class UiModel;
    void hold(std::uint64_t frame);
    void let_go(std::uint64_t frame);

    int holders_ = 0;
    // Frames of the last press and release; "this frame" compares them with the current frame,
    // so nothing has to be reset when a frame begins.
    std::uint64_t pressed_frame_ = 0;
    std::uint64_t released_frame_ = 0;
};

}  // namespace zv
