/*
 * Measures and rasterises single characters through one FreeType library handle and one face.
 * Until load succeeds, the measuring calls return zeros and the drawing calls return false. The
 * face holds one current pixel size that all calls share, so each sets it before asking FreeType
 * for anything scaled. Metrics, advances and glyph indices are answered from caches, while bitmaps
 * are rendered anew and copied into the caller's GlyphBitmap.
 */
#include "render/font.h"

#include <cmath>

#include "engine/log.h"

namespace zv {

namespace {
// Packs character and size into one cache key: 'A' (65) at 20 pixels gives 65 * 65536 + 20 =
// 4259860. The size must stay within 0 to 65535, or its bits run into the character's.
std::uint64_t key(char32_t c, int size) {
    return (static_cast<std::uint64_t>(c) << 16) | static_cast<unsigned>(size);
}
}  // namespace

// The stroker and the face live inside the library, so they are released before it.
Font::~Font() {
    if (stroker_) FT_Stroker_Done(stroker_);
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

std::vector<std::string> Font::default_paths(const std::string& asset_dir) {
    return {asset_dir + "/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

std::vector<std::string> Font::bold_paths(const std::string& asset_dir) {
    return {asset_dir + "/fonts/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

bool Font::load(const std::vector<std::string>& paths) {
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log_.write("render: FreeType does not start; no text is drawn");
        return false;
    }
    for (const std::string& path : paths)
        if (FT_New_Face(library_, path.c_str(), 0, &face_) == 0) return true;
    // The library handle is kept, so a later load can try other paths.
    face_ = nullptr;
    std::string tried;
    for (const std::string& p : paths) tried += (tried.empty() ? "" : ", ") + p;
    log_.write("render: no interface font could be read (tried " + tried + "); no text is drawn");
    return false;
}

void Font::set_size(int pixel_size) {
    // size_ starts at 0, so the first real size still reaches FreeType. The face must be loaded by
    // now.
    if (pixel_size == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size));
    size_ = pixel_size;
}

unsigned Font::index_of(char32_t c) {
    auto it = indices_.find(c);
    if (it != indices_.end()) return it->second;
    unsigned index = FT_Get_Char_Index(face_, c);
    // A character the face lacks shows as the replacement sign rather than vanishing.
    if (!index) index = FT_Get_Char_Index(face_, 0xFFFD);
    // The fallback is cached under the character asked for, so the face is searched once per
    // character at any size.
    indices_.emplace(c, index);
    return index;
}

FontMetrics Font::metrics(int pixel_size) {
    if (!face_) return {};
    auto it = metrics_.find(pixel_size);
    if (it != metrics_.end()) return it->second;
    set_size(pixel_size);
    const FT_Size_Metrics& m = face_->size->metrics;
    FontMetrics fm;
    // FreeType counts in 64ths of a pixel: 1216 becomes 19.0. Its descender is negative below the
    // baseline, hence the sign change.
    fm.ascender = static_cast<float>(m.ascender) / 64.0f;
    fm.descender = static_cast<float>(-m.descender) / 64.0f;
    fm.line_height = static_cast<float>(m.height) / 64.0f;
    metrics_.emplace(pixel_size, fm);
    return fm;
}

float Font::advance(char32_t c, int pixel_size) {
    if (!face_) return 0.0f;
    auto it = advances_.find(key(c, pixel_size));
    if (it != advances_.end()) return it->second;
    set_size(pixel_size);
    float a = 0.0f;
    if (FT_Load_Glyph(face_, index_of(c), FT_LOAD_DEFAULT) == 0)
        a = static_cast<float>(face_->glyph->advance.x) / 64.0f;
    // A glyph that fails to load is cached with advance 0 and not tried again.
    advances_.emplace(key(c, pixel_size), a);
    return a;
}

float Font::kerning(char32_t left, char32_t right, int pixel_size) {
    if (!face_ || !FT_HAS_KERNING(face_)) return 0.0f;
    set_size(pixel_size);
    FT_Vector k{};
    if (FT_Get_Kerning(face_, index_of(left), index_of(right), FT_KERNING_DEFAULT, &k) != 0)
        return 0.0f;
    return static_cast<float>(k.x) / 64.0f;
}

bool Font::render(char32_t c, int pixel_size, GlyphBitmap& out) {
    if (!face_) return false;
    set_size(pixel_size);
    if (FT_Load_Glyph(face_, index_of(c), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    // The slot belongs to the face and the next glyph load overwrites it, so the pixels are copied
    // out.
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& b = g->bitmap;
    out.width = static_cast<int>(b.width);
    out.height = static_cast<int>(b.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    // Source rows are pitch bytes apart, which can exceed the width; the copy is packed tightly. A
    // space has no pixels and still succeeds, with empty coverage.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<std::size_t>(y) * out.width + x] = b.buffer[y * b.pitch + x];
    return true;
}

bool Font::render_outline(char32_t c, int pixel_size, int radius, GlyphBitmap& out) {
    if (!face_ || radius <= 0) return false;
    if (!stroker_ && FT_Stroker_New(library_, &stroker_) != 0) {
        stroker_ = nullptr;
        return false;
    }
    set_size(pixel_size);
    // The stroker works on outlines, so bitmaps embedded in the face are refused.
    if (FT_Load_Glyph(face_, index_of(c), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face_->glyph, &glyph) != 0) return false;
    // The radius is in 64ths of a pixel too: 2 pixels become 128.
    FT_Stroker_Set(stroker_, radius * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The outside border of every contour is the letter grown by the radius (its counters shrunk
    // by as much): a solid silhouette to draw under the letter.
    bool ok = FT_Glyph_StrokeBorder(&glyph, stroker_, 0, 1) == 0 &&
              FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    if (ok) {
        auto* bitmap_glyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& b = bitmap_glyph->bitmap;
        out.width = static_cast<int>(b.width);
        out.height = static_cast<int>(b.rows);
        out.left = bitmap_glyph->left;
        out.top = bitmap_glyph->top;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                    b.buffer[y * b.pitch + x];
    }
    // Both conversions above free their input and put the result in its place, so this one release
    // covers success and failure alike.
    FT_Done_Glyph(glyph);
    return ok;
}

}  // namespace zv
