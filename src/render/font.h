#pragma once

// One of the interface's typefaces through FreeType: DejaVu Sans or DejaVu Sans Bold (Latin and
// Cyrillic in one face) from the asset folder's fonts/ or the system's fonts-dejavu-core. Sizes
// are whole pixels. Metrics are cached per size and character, since every label is laid out
// again each frame.

#include <ft2build.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace zv {

class Log;

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;                        // from the pen to the bitmap's left edge
    int top = 0;                         // from the baseline up to the bitmap's top edge
    std::vector<std::uint8_t> coverage;  // rows from the top
};

struct FontMetrics {
    float ascender = 0.0f;   // above the baseline
    float descender = 0.0f;  // below it, positive
    float line_height = 0.0f;
};

class Font {
  public:
    explicit Font(Log& log) : log_(log) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Tries the paths in order; false (and one log line) when none loads.
    bool load(const std::vector<std::string>& paths);
    bool loaded() const { return face_ != nullptr; }
    // The places the game's faces are looked for, first the asset folder's.
    static std::vector<std::string> default_paths(const std::string& asset_dir);
    static std::vector<std::string> bold_paths(const std::string& asset_dir);

    FontMetrics metrics(int pixel_size);
    float advance(char32_t c, int pixel_size);
    float kerning(char32_t left, char32_t right, int pixel_size);
    bool render(char32_t c, int pixel_size, GlyphBitmap& out);
    // The glyph's outline stroked `radius` pixels wide outside its edge (and over its inside), for
    // text drawn with a border: the rim that keeps a logo or a light label readable on any ground.
    bool render_outline(char32_t c, int pixel_size, int radius, GlyphBitmap& out);

  private:
    void set_size(int pixel_size);
    unsigned index_of(char32_t c);

    Log& log_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    FT_Stroker stroker_ = nullptr;
    int size_ = 0;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_map<char32_t, unsigned> indices_;
};

}  // namespace zv
