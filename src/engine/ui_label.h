#pragma once

// A line or block of text drawn in its UiRect. `text` is UTF-8 (the Russian texts are Cyrillic);
// `font_size` is in reference pixels and scales with the canvas; `alignment` names where the text
// sits in the rectangle: UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
// LowerLeft, LowerCenter, LowerRight (the names scene data from common toolkits already uses).
// With `wrap` the text breaks into lines at the rectangle's width; without, it runs past it.
// Labels do not take taps unless `raycast_target` is set: text drawn over a button must not
// shadow the button it names.
// `style` names the label's part in the interface's one style, which the renderer gives its face,
// outline and shadow: "body", "caption" (a button's name), "heading", "logo" (the game's title);
// "" takes the part from the label's place: the caption of a button, a heading from font_size 56
// up, body text otherwise.

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class UiLabel : public Component {
  public:
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Upper, Middle, Lower };

    std::string text;
    Color color{1.0f};
    int font_size = 36;
    std::string alignment = "MiddleCenter";
    bool wrap = true;
    bool raycast_target = false;
    std::string style;

    // What `alignment` says; a name that is not one of the nine reads as centred.
    Horizontal horizontal() const;
    Vertical vertical() const;

    std::string validate(const TypeRegistry& registry) const override;
};

}  // namespace zv
