#pragma once

// Rasterised glyphs in one single-channel texture, packed in shelves as the interface first asks
// for each (character, pixel size). When the texture is full it starts over empty at the next
// frame (the glyphs still in use come back at once); until then a glyph that does not fit is
// skipped for that frame.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace zv {

class Font;

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 2048;

    explicit GlyphAtlas(Font& font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // nullptr when the glyph does not fit this frame. A glyph without pixels (a space) has size 0.
    const AtlasGlyph* glyph(char32_t c, int pixel_size);
    void begin_frame();
    GLuint texture() const { return texture_; }

private:
    void reset();

    Font& font_;
    GLuint texture_ = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    bool full_ = false;
};

}  // namespace zv
