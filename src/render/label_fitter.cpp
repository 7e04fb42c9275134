/*
 * Turns a label and its rectangle into laid-out text by working out a range of pixel sizes for
 * fit_text(), and keeps the results under a hash of the inputs. The returned reference points into
 * that cache, so use it before the next fit(), which may empty the cache.
 */
#include "render/label_fitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui_label.h"
#include "render/signature_hash.h"
#include "render/utf8.h"

namespace zv {

namespace {
// Enough for every label of every screen many times over; past it the results start again.
constexpr std::size_t kMostKept = 4096;
}  // namespace

LabelFitter::LabelFitter(Log& log, const std::string& asset_dir) : regular_(log), bold_(log) {
    regular_.load(Font::default_paths(asset_dir));
    bold_.load(Font::bold_paths(asset_dir));
}

Font& LabelFitter::font(FontFace face) {
    return face == FontFace::Bold && bold_.loaded() ? bold_ : regular_;
}

int LabelFitter::designed_pixels(const UiLabel& label, const UiScreenRect& rect) {
    // Only the vertical scale counts: a font_size of 20 at scale 1.5 gives 30.
    return std::clamp(static_cast<int>(std::lround(label.font_size * rect.scale.y)), 4, 400);
}

const FittedText& LabelFitter::fit(const UiLabel& label, const UiScreenRect& rect, FontFace face) {
    const int size = designed_pixels(label, rect);
    TextBox box{rect.w, rect.h, label.horizontal(), label.vertical(), label.wrap};
    SignatureHash h;
    h.add_bytes(label.text.data(), label.text.size());
    h.add(static_cast<int>(face));
    h.add(size);
    // Rounded to quarter pixels, so widths 100.0 and 100.1 both give 400 and share one layout.
    h.add(std::lround(box.width * 4.0f));
    h.add(std::lround(box.height * 4.0f));
    h.add(static_cast<int>(box.horizontal));
    h.add(static_cast<int>(box.vertical));
    h.add(box.wrap);
    const std::uint64_t key = h.value();
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (cache_.size() >= kMostKept) cache_.clear();
    // Size 30 may shrink to 18; size 8 gives 4, raised to 6; size 5 stays 5, as the lower bound
    // must not exceed the starting size.
    int smallest = std::min(
        size, std::max(kSmallestPixels, static_cast<int>(std::floor(size * kMinFraction))));
    return cache_.emplace(key, fit_text(font(face), decode_utf8(label.text), size, smallest, box))
        .first->second;
}

}  // namespace zv
