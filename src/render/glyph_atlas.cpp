/*
 * Hands out texture places for glyphs, rasterising each one on its first request and remembering
 * it by a packed key. Shelves fill from left to right, then along growing v, until a glyph no
 * longer fits; that sets full_, and the next begin_frame clears both texture and map. Call
 * begin_frame before a frame's first glyph, since a reset invalidates the pointers and texture
 * coordinates handed out.
 */
#include "render/glyph_atlas.h"

#include <algorithm>
#include <vector>

#include "render/font.h"

namespace zv {

namespace {
constexpr int kPadding = 1;  // between glyphs, so linear filtering never bleeds a neighbour in
}

GlyphAtlas::GlyphAtlas(std::vector<Font*> faces) : faces_(std::move(faces)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    reset();
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

void GlyphAtlas::reset() {
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kSize, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are single bytes with no padding between them, while GL's default alignment is 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glyphs_.clear();
    shelf_x_ = shelf_y_ = shelf_height_ = 0;
    full_ = false;
}

void GlyphAtlas::begin_frame() {
    if (full_) reset();
}

const AtlasGlyph* GlyphAtlas::glyph(int face, char32_t c, int pixel_size, int outline) {
    face = std::clamp(face, 0, static_cast<int>(faces_.size()) - 1);
    outline = std::clamp(outline, 0, 255);
    // Face 1, outline 2, 'A' (0x41) and size 24 give 0x0001020000410018. The clamp to 255 above
    // keeps an outline out of the face bits.
    std::uint64_t key = (static_cast<std::uint64_t>(face) << 48) |
                        (static_cast<std::uint64_t>(outline) << 40) |
                        (static_cast<std::uint64_t>(c & 0xFFFFFF) << 16) |
                        (static_cast<unsigned>(pixel_size) & 0xFFFF);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    GlyphBitmap bitmap;
    AtlasGlyph g;
    Font& font = *faces_[static_cast<std::size_t>(face)];
    bool drawn = outline > 0 ? font.render_outline(c, pixel_size, outline, bitmap)
                             : font.render(c, pixel_size, bitmap);
    // A failed render is remembered as an empty glyph, so it isn't tried again until a reset.
    if (!drawn) return &glyphs_.emplace(key, g).first->second;
    g.width = bitmap.width;
    g.height = bitmap.height;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (g.width > 0 && g.height > 0) {
        // Too big even for an empty atlas: kept as empty, since marking the atlas full would reset
        // it every frame.
        if (g.width + kPadding > kSize || g.height + kPadding > kSize)
            return &glyphs_.emplace(key, AtlasGlyph{}).first->second;
        if (shelf_x_ + g.width + kPadding > kSize) {
            shelf_y_ += shelf_height_ + kPadding;
            shelf_x_ = 0;
            shelf_height_ = 0;
        }
        if (shelf_y_ + g.height + kPadding > kSize) {
            // Nothing is stored, so the glyph is tried afresh after the reset.
            full_ = true;
            return nullptr;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelf_x_, shelf_y_, g.width, g.height, GL_RED,
                        GL_UNSIGNED_BYTE, bitmap.coverage.data());
        g.u0 = static_cast<float>(shelf_x_) / kSize;
        g.v0 = static_cast<float>(shelf_y_) / kSize;
        g.u1 = static_cast<float>(shelf_x_ + g.width) / kSize;
        g.v1 = static_cast<float>(shelf_y_ + g.height) / kSize;
        shelf_x_ += g.width + kPadding;
        shelf_height_ = std::max(shelf_height_, g.height);
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace zv
