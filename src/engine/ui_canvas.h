#pragma once

// The root of an interface tree. Its rectangle is the whole screen; the layout under it is written
// for `reference_resolution` and scaled to the screen by one factor that blends the width and
// height ratios geometrically: `match` 0 follows the width, 1 the height, 0.5 (the default) keeps
// a 1920 x 1080 layout reading the same on a 4:3 tablet and a 20:9 phone.
//
// Canvases are drawn in order of `sort_order` (higher on top; equal ones in scene order). A canvas
// under another canvas adds nothing: the outermost one sets the scale and the order.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui_rect.h"

namespace zv {

class UiCanvas : public Component {
  public:
    Vec2 reference_resolution{1920.0f, 1080.0f};
    float match = 0.5f;
    int sort_order = 0;

    // Window pixels per reference pixel.
    float scale_factor(const Vec2& screen) const;
    // The frame its children are placed in: the screen, in reference pixels.
    UiFrame root_frame(const Vec2& screen) const;

    // The outermost enabled canvas on `object` or above it, nullptr when there is none.
    static const UiCanvas* outermost_of(const Object& object);
};

}  // namespace zv
