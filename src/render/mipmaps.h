#pragma once

// An RGBA8 picture uploaded into the bound 2D texture with its whole chain of mip levels, each
// made on the CPU by averaging 2 x 2 texels of the level above. A driver's own
// glGenerateMipmap does the same on a GPU, but a software rasteriser first compiles a blit shader
// for it: a tenth of a second, on the first picture of a start-up or a level's load frame.

#include <cstdint>
#include <vector>

namespace zv {

// Returns the number of levels uploaded.
int upload_with_mipmaps(int width, int height, const std::vector<std::uint8_t>& rgba);

// The level below `rgba` (width x height): half the size, at least 1; an odd last row or column
// is averaged into its neighbour's texel.
std::vector<std::uint8_t> half_level(int width, int height, const std::vector<std::uint8_t>& rgba,
                                     int& out_width, int& out_height);

}  // namespace zv
