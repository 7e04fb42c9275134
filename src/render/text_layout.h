#pragma once

// Where each character of a label goes inside its rectangle: lines broken at '\n' and, with wrap,
// at spaces before the width is exceeded, each line placed left, centred or right, the block
// placed at the top, middle or bottom. Positions are pen positions on the baseline, in pixels from
// the rectangle's top left corner.
//
// Words stay whole: a word wider than the line runs past it, and fit_text() makes the text
// smaller until every word and every line fits the rectangle, since a label's text is the game's
// own and only its size is ours to choose. Only when even the smallest size allowed leaves a word
// wider than the line is that word split between its letters, as the last resort.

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

// `split_words`: a word wider than the line breaks between its letters instead of running past.
TextBlock layout_text(Font& font, const std::u32string& text, int pixel_size, const TextBox& box,
                      bool split_words = false);

// Whether a laid out block lies inside the box: no line wider than it, the lines no taller than it
// (less the last line's unused room below its letters).
bool block_fits(Font& font, const TextBlock& block, int pixel_size, const TextBox& box);

struct FittedText {
    TextBlock block;
    int pixel_size = 0;
    bool fits = false;  // inside the box at pixel_size, no word split
};

// The text at the largest whole pixel size from `pixel_size` down to `min_pixel_size` at which it
// fits the box with its words whole; when none does, at `min_pixel_size` with words split where
// they must be (and `fits` false).
FittedText fit_text(Font& font, const std::u32string& text, int pixel_size, int min_pixel_size,
                    const TextBox& box);

}  // namespace zv
