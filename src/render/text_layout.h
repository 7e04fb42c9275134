#pragma once

// Where each character of a label goes inside its rectangle: lines broken at '\n' and, with wrap,
// at spaces before the width is exceeded (a word wider than the whole line breaks between its
// letters), each line placed left, centred or right, the block placed at the top, middle or bottom.
// Positions are pen positions on the baseline, in pixels from the rectangle's top left corner.

#include <string>
#include <vector>

#include "engine/ui_label.h"

namespace zv {

class Font;

struct PlacedGlyph {
    char32_t character = 0;
    float x = 0.0f;
    float baseline = 0.0f;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks left out
    int lines = 0;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // lines times the line height
};

struct TextBox {
    float width = 0.0f;
    float height = 0.0f;
    UiLabel::Horizontal horizontal = UiLabel::Horizontal::Center;
    UiLabel::Vertical vertical = UiLabel::Vertical::Middle;
    bool wrap = true;
};

TextBlock layout_text(Font& font, const std::u32string& text, int pixel_size, const TextBox& box);

}  // namespace zv
