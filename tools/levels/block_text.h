#pragma once

// Words in block capitals (Latin and Cyrillic, 5 x 7 squares a letter) as flat geometry, for the
// level's boards: the game draws no text in the world, so a board's words are part of its mesh.

#include <string>

#include "common.h"
#include "scene_json.h"

namespace zvl {

// Width of `text` (UTF-8) with squares of `pixel` metres.
double block_text_width(const std::string& text, double pixel);
// The text centred on `centre` in the x-y plane, facing +z and reading left to right for a viewer
// on the +z side; letters it does not know are left blank.
void add_block_text(MeshBuilder& mesh, const std::string& text, const V3& centre, double pixel,
                    const V3& colour);

}  // namespace zvl
