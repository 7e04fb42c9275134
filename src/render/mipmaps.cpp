/*
 * Builds a texture's mip chain on the CPU and uploads it level by level. upload_with_mipmaps()
 * sends the full picture, then feeds each result of half_level() into the next call until one
 * texel is left. It writes to whatever 2D texture is bound, so the caller must bind one first.
 */
#include "render/mipmaps.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace zv {

std::vector<std::uint8_t> half_level(int width, int height, const std::vector<std::uint8_t>& rgba,
                                     int& out_width, int& out_height) {
    // A 5 x 3 picture becomes 2 x 1: the first texel averages columns 0 to 1, the second columns 2
    // to 4, both over all three rows.
    out_width = std::max(1, width / 2);
    out_height = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(out_width) * out_height * 4);
    for (int y = 0; y < out_height; ++y) {
        // The texels of the level above this one stands for: two (three at an odd edge) each way.
        int y0 = std::min(y * 2, height - 1),
            y1 = (y == out_height - 1) ? height - 1 : std::min(y * 2 + 1, height - 1);
        for (int x = 0; x < out_width; ++x) {
            int x0 = std::min(x * 2, width - 1),
                x1 = (x == out_width - 1) ? width - 1 : std::min(x * 2 + 1, width - 1);
            for (int c = 0; c < 4; ++c) {
                unsigned sum = 0, n = 0;
                for (int sy = y0; sy <= y1; ++sy)
                    for (int sx = x0; sx <= x1; ++sx) {
                        sum += rgba[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
                        ++n;
                    }
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 gives 3. Plain truncation
                // would darken the picture a little at each level.
                out[(static_cast<std::size_t>(y) * out_width + x) * 4 + c] =
                    static_cast<std::uint8_t>((sum + n / 2) / n);
            }
        }
    }
    return out;
}

int upload_with_mipmaps(int width, int height, const std::vector<std::uint8_t>& rgba) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    int level = 0;
    std::vector<std::uint8_t> above;
    const std::vector<std::uint8_t>* current = &rgba;
    while (width > 1 || height > 1) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> next = half_level(width, height, *current, w, h);
        ++level;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     next.data());
        // Only now may `above` be replaced, since half_level() was still reading it through
        // `current`.
        above = std::move(next);
        current = &above;
        width = w;
        height = h;
    }
    // `level` is the last index, so 5 x 3, 2 x 1, 1 x 1 sets 2 and returns 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    return level + 1;
}

}  // namespace zv
