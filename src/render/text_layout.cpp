#include "render/text_layout.h"

#include <algorithm>
#include <optional>
#include <utility>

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

// Breaks one paragraph (no '\n' inside) into lines no wider than `limit` where it can: at spaces,
// and inside a word only with `split_words`.
void break_paragraph(Font& font, const std::u32string& t, std::size_t begin, std::size_t end,
                     int size, bool wrap, float limit, bool split_words, std::vector<Line>& out) {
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
            bool over = w + step > limit && !is_space(t[i]) && i > line_begin;
            // A first word wider than the line runs on to its end unless words may be split.
            if (over && (split_words || last_break != std::string::npos)) break;
            if (is_space(t[i])) last_break = i;
            w += step;
            ++i;
        }
        if (i >= end) {
            out.push_back({line_begin, end, width_of(font, t, line_begin, end, size)});
            return;
        }
        // Break at the last space of the line; a line with no space breaks inside the word.
        std::size_t cut =
            last_break != std::string::npos && last_break > line_begin ? last_break : i;
        std::size_t line_end = cut;
        while (line_end > line_begin && is_space(t[line_end - 1])) --line_end;
        out.push_back({line_begin, line_end, width_of(font, t, line_begin, line_end, size)});
        line_begin = cut;
        while (line_begin < end && is_space(t[line_begin])) ++line_begin;
        if (line_begin >= end) return;
    }
}

}  // namespace

TextBlock layout_text(Font& font, const std::u32string& text, int pixel_size, const TextBox& box,
                      bool split_words) {
    TextBlock block;
    if (text.empty()) return block;
    std::vector<Line> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            std::size_t end = i > start && text[i - 1] == U'\r' ? i - 1 : i;
            break_paragraph(font, text, start, end, pixel_size, box.wrap, box.width, split_words,
                            lines);
            start = i + 1;
        }
    }
    FontMetrics m = font.metrics(pixel_size);
    block.lines = static_cast<int>(lines.size());
    block.height = m.line_height * static_cast<float>(block.lines);
    float top = 0.0f;
    if (box.vertical == UiLabel::Vertical::Middle)
        top = (box.height - block.height) * 0.5f;
    else if (box.vertical == UiLabel::Vertical::Lower)
        top = box.height - block.height;
    // The line's own height is the face's; the ascender and descender split what is left so
    // capitals sit visually centred in a one-line label.
    float first_baseline = top + (m.line_height - m.ascender - m.descender) * 0.5f + m.ascender;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        block.width = std::max(block.width, line.width);
        float x = 0.0f;
        if (box.horizontal == UiLabel::Horizontal::Center)
            x = (box.width - line.width) * 0.5f;
        else if (box.horizontal == UiLabel::Horizontal::Right)
            x = box.width - line.width;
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

namespace {
// Of the last line, the part below its descender that the letters never reach: text may fill a
// box down to its letters' feet.
constexpr float kUnusedBelowLastLine = 0.15f;
}  // namespace

bool block_fits(Font& font, const TextBlock& block, int pixel_size, const TextBox& box) {
    if (block.lines == 0) return true;
    FontMetrics m = font.metrics(pixel_size);
    float height = block.height - kUnusedBelowLastLine * m.line_height;
    return block.width <= box.width + 0.5f && height <= box.height + 0.5f;
}

FittedText fit_text(Font& font, const std::u32string& text, int pixel_size, int min_pixel_size,
                    const TextBox& box) {
    FittedText out;
    min_pixel_size = std::clamp(min_pixel_size, 1, std::max(1, pixel_size));
    auto try_size = [&](int size) {
        TextBlock block = layout_text(font, text, size, box);
        return std::pair(block_fits(font, block, size, box), std::move(block));
    };
    if (auto [fits, block] = try_size(pixel_size); fits || pixel_size <= min_pixel_size) {
        out = {std::move(block), pixel_size, fits};
        if (fits) return out;
    } else {
        // Fitting is all but monotonic in the size: the largest size that fits, by halving.
        int lo = min_pixel_size, hi = pixel_size - 1;
        std::optional<FittedText> best;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            auto [mid_fits, mid_block] = try_size(mid);
            if (mid_fits) {
                best = FittedText{std::move(mid_block), mid, true};
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        if (best) return *best;
    }
    out.pixel_size = min_pixel_size;
    out.block = layout_text(font, text, min_pixel_size, box, /*split_words=*/true);
    out.fits = false;
    return out;
}

}  // namespace zv
