#pragma once

// Rasterised glyphs in one single-channel texture, packed in shelves as the interface first asks
// for each (face, character, pixel size, outline): the regular and the bold face share it, and so
// do the grown silhouettes drawn under outlined text, so all text of a frame draws from one
// texture. When the texture is full it starts over empty at the next
// frame (the glyphs still in use come back at once); until then a glyph that does not fit is
// skipped for that frame.

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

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

    // The faces glyphs are asked for by their index in `faces`.
    explicit GlyphAtlas(std::vector<Font*> faces);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // nullptr when the glyph does not fit this frame. A glyph without pixels (a space) has size 0.
    // `outline` above 0: the glyph's silhouette grown by that many pixels instead of the glyph.
    const AtlasGlyph* glyph(int face, char32_t c, int pixel_size, int outline = 0);
    void begin_frame();
    GLuint texture() const { return texture_; }

  private:
    void reset();

    std::vector<Font*> faces_;
    GLuint texture_ = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
    bool full_ = false;
};

}  // namespace zv
