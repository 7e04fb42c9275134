#include "render/text_layout.h"

#include <algorithm>

#include "render/font.h"

namespace zv {

namespace {

struct Line {
    std::size_t begin = 0, end = 0;  // characters of the text, end exclusive, trailing spaces cut
    float width = 0.0f;
};

bool is_space(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0; }

float width_of(Font& font, const std::u32string& t, std::size_t begin, std::size_t end, int size) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += font.advance(t[i], size);
        if (i + 1 < end) w += font.kerning(t[i], t[i + 1], size);
    }
    return w;
}

// Breaks one paragraph (no '\n' inside) into lines no wider than `limit` where it can.
void break_paragraph(Font& font, const std::u32string& t, std::size_t begin, std::size_t end, int size, bool wrap,
                     float limit, std::vector<Line>& out) {
    if (!wrap || limit <= 0.0f) {
        out.push_back({begin, end, width_of(font, t, begin, end, size)});
        return;
    }
    std::size_t line_begin = begin;
    while (true) {
        std::size_t i = line_begin, last_break = std::string::npos;
        float w = 0.0f;
        while (i < end) {
            float step = font.advance(t[i], size);
            if (w + step > limit && !is_space(t[i]) && i > line_begin) break;
            if (is_space(t[i])) last_break = i;
            w += step;
            ++i;
        }
        if (i >= end) {
            out.push_back({line_begin, end, width_of(font, t, line_begin, end, size)});
            return;
        }
        // Break at the last space of the line; a line with no space breaks inside the word.
        std::size_t cut = last_break != std::string::npos && last_break > line_begin ? last_break : i;
        std::size_t line_end = cut;
        while (line_end > line_begin && is_space(t[line_end - 1])) --line_end;
        out.push_back({line_begin, line_end, width_of(font, t, line_begin, line_end, size)});
        line_begin = cut;
        while (line_begin < end && is_space(t[line_begin])) ++line_begin;
        if (line_begin >= end) return;
    }
}

}  // namespace

TextBlock layout_text(Font& font, const std::u32string& text, int pixel_size, const TextBox& box) {
    TextBlock block;
    if (text.empty()) return block;
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t end = i > start && text[i - 1] == U'\r' ? i - 1 : i;
            break_paragraph(font, text, start, end, pixel_size, box.wrap, box.width, lines);
            start = i + 1;
        }
    }
    FontMetrics m = font.metrics(pixel_size);
    block.lines = static_cast<int>(lines.size());
    block.height = m.line_height * static_cast<float>(block.lines);
    float top = 0.0f;
    if (box.vertical == UiLabel::Vertical::Middle) top = (box.height - block.height) * 0.5f;
    else if (box.vertical == UiLabel::Vertical::Lower) top = box.height - block.height;
    // The line's own height is the face's; the ascender and descender split what is left so
    // capitals sit visually centred in a one-line label.
    float first_baseline = top + (m.line_height - m.ascender - m.descender) * 0.5f + m.ascender;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        block.width = std::max(block.width, line.width);
        float x = 0.0f;
        if (box.horizontal == UiLabel::Horizontal::Center) x = (box.width - line.width) * 0.5f;
        else if (box.horizontal == UiLabel::Horizontal::Right) x = box.width - line.width;
        float baseline = first_baseline + m.line_height * static_cast<float>(l);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            char32_t c = text[i];
            if (!is_space(c) && c != U'\r') block.glyphs.push_back({c, x, baseline});
            x += font.advance(c, pixel_size);
            if (i + 1 < line.end) x += font.kerning(c, text[i + 1], pixel_size);
        }
    }
    return block;
}

}  // namespace zv
