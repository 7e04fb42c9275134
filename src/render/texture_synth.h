#pragma once

// Textures made in code, so a level needs no image files: the kind is picked by a word in the
// texture's name (case ignored, first match in this order):
//   crate (boards in a braced frame), bark (a log: bark on the left half, its sawn end on the
//   right), drum/barrel (painted steel with hoops), container/corrugated, pipe (mill-scaled
//   steel), grille, headlamp, boards (laid along u), rubber,
//   road, asphalt, grass, wood/plank, metal/steel/iron, dirt (the truck's mud overlay, with
//   holes in its alpha), mud, sand, gravel, concrete/stone/rock, brick, snow, water, tire/tyre,
//   glass/window, sky, checker, white.
// Those meant to be painted by their material's colour (barrel, container, grille, rubber) are
// light and nearly grey.
// A road runs along v with its edges at u = 0 and u = 1: edge lines near both sides and a dashed
// centre line, one dash per repeat. Every kind tiles seamlessly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from v = 0 up
    bool wants_anisotropy = false;   // seen at grazing angles (ground, roads)
};

// The kind a name picks, nullptr when it picks none.
const char* texture_kind(std::string_view name);
// Every kind, in the order of the list above.
std::vector<std::string> texture_kinds();
// The picture of that kind at size x size texels; nullopt for a name of no kind.
std::optional<TextureImage> synthesize_texture(std::string_view name, int size = 256);

}  // namespace zv
