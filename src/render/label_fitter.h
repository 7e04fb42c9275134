#pragma once

// How big and where a label's text is drawn: the size its font_size gives at its canvas's scale,
// made smaller, down to kMinFraction of it, until the text fits its rectangle with its words whole
// (text_layout.h). The renderer draws what fit() says, and the interface's layout check asks the
// same question of every label at every supported window size: a label that does not fit even
// at the smallest size allowed is a layout to change, not a text.
//
// Needs FreeType only (no GL), so the layout check runs without a display. Results are kept per
// text, face, size and box, since the interface is laid out again every frame.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui_rect.h"
#include "render/font.h"
#include "render/text_layout.h"
#include "render/ui_style.h"

namespace zv {

class Log;
class UiLabel;

class LabelFitter {
  public:
    // A label may shrink to this fraction of its size to fit, and no further.
    static constexpr float kMinFraction = 0.6f;
    static constexpr int kSmallestPixels = 6;

    LabelFitter(Log& log, const std::string& asset_dir);
    LabelFitter(const LabelFitter&) = delete;
    LabelFitter& operator=(const LabelFitter&) = delete;

    bool loaded() const { return regular_.loaded(); }
    // The face; the bold one falls back to the regular one where it is missing.
    Font& font(FontFace face);

    // The size in window pixels the label is meant to have in this rectangle.
    static int designed_pixels(const UiLabel& label, const UiScreenRect& rect);
    // The label's text laid out in its rectangle, in the face of its part.
    const FittedText& fit(const UiLabel& label, const UiScreenRect& rect, FontFace face);

  private:
    Font regular_;
    Font bold_;
    std::unordered_map<std::uint64_t, FittedText> cache_;
};

}  // namespace zv
