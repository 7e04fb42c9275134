#pragma once

// How the interface draws a picture name, since pictures are names and the game ships no image
// files:
//   ""                      a plain rectangle of the tint (an image without a picture)
//   "rt:NAME"               the off-screen picture of the camera whose target is NAME (the
//                           mirror, the menu's pictures of its modes and seasons); the name of an
//                           object carrying such a camera works too (ui_renderer.h)
//   "rt:NAME#locked"        the same picture greyed and darkened under a padlock (a closed
//                           season)
//   "choice_card..."        a card of a choice among several (the control schemes): the game
//                           shows the chosen one's image opaque and the others half transparent,
//                           and the card draws the chosen one lit in the accent colour with a
//                           tick, the others plain but fully drawn
//   an icon name            one of the built-in icons (icon_atlas.h), tinted; the name is matched
//                           by its start, case ignored, after a decorating prefix such as "ui_",
//                           "icon_", "btn_" or "img_": "pause", "btn_pause_white" and "Icon_Pause"
//                           are all the pause icon. Flags and season cards keep their colours;
//                           "..._locked" is a greyed card with a padlock
//   a background word       "panel", "window", "background", "backdrop", "bar", "button", ... in
//                           the name: a flat panel of the tint with rounded corners and a faint
//                           light gradient, unless the decorated start names an icon
//   a texture word          "grass", "road", "crate", "rock", ... (texture_synth.h): a rounded
//                           card of that texture (the game-mode and level pictures)
//   anything else           the same flat panel, so an unknown name still reads as a backdrop

#include <string>
#include <string_view>

#include "render/icon_atlas.h"

namespace zv {

struct PictureLook {
    enum class Kind { Plain, Panel, Icon, Target, Texture, Choice };
    Kind kind = Kind::Panel;
    zv::Icon icon = zv::Icon::Circle;
    std::string name;     // the target (Target) or the texture name (Texture)
    bool locked = false;  // Target: under a padlock
};

PictureLook picture_look(std::string_view name);
// The target a picture name shows ("rt:NAME", "rt:NAME#locked"), "" when it names none.
std::string_view target_in_picture(std::string_view name);

}  // namespace zv
