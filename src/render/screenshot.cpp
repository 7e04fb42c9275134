/*
 * Reads the finished picture back as RGBA, packs it to RGB, reverses the row order and has
 * stb_image_write encode it. The GL context must be current on the calling thread, and each way
 * out writes one log line.
 */
#include "render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace zv {

bool save_screenshot(const std::string& path, int width, int height, Log& log) {
    if (width <= 0 || height <= 0) {
        log.write("screenshot: the window has no picture to save to " + path);
        return false;
    }
    // RGBA is the one read format every GL and GLES driver takes; alpha is dropped after.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // With an alignment of 8 left from elsewhere, rows of an odd width would be padded and the
    // read would run past the end of rgba.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
        std::memcpy(&pixels[i * 3], &rgba[i * 4], 3);
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> swap(row);
    // Rows trade places in pairs from the outside in: with a height of 5, 0 swaps with 4 and 1
    // with 3, while row 2 stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * row;
        std::uint8_t* b = pixels.data() + (height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), static_cast<int>(row))) {
        log.write("screenshot: cannot write " + path);
        return false;
    }
    log.write("screenshot: " + path + " (" + std::to_string(width) + "x" + std::to_string(height) +
              ")");
    return true;
}

}  // namespace zv
