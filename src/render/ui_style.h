#pragma once

// The interface's one style: what the renderer makes of every label, panel and button the scene
// data describes, so a screen written with plain rectangles and labels looks like the rest of the
// game without saying how. Colours stay the scene's (its tints); the shapes, faces, rims and
// shadows are decided here.
//
// Text, by the label's part (UiLabel::style, or its place when unset):
//   body     the regular face; light text gets a faint shadow
//   caption  a button's name: the bold face with a shadow
//   heading  titles and big numbers: bold with a dark rim, readable over any ground
//   logo     the game's title: bold, slanted, lighter at the top, a thick dark rim and a drop
//            shadow
// Every part shrinks to fit its rectangle with its words whole (label_fitter.h).
//
// Shapes:
//   a picture covering the screen, or reaching across it from edge to edge, has square corners,
//   so a cover hides all of the screen and a bar meets the screen's edges
//   a button is raised: a darker lip below a body lit from the top, with a light rim and a soft
//   shadow; pressed it sinks onto its lip (and so does everything on it), disabled it is drained
//   of colour and has no lip
//   a card (an image that is no button) has rounded corners, a faint rim and, when large and
//   opaque, a soft shadow
//   an icon has a drop shadow, so a white icon reads on snow and sand

#include <string_view>

#include "engine/math.h"

namespace zv {

class Object;
class UiLabel;

enum class TextRole { Body, Caption, Heading, Logo };

// Font faces of the interface, by index.
enum class FontFace { Regular = 0, Bold = 1 };

struct TextLook {
    FontFace face = FontFace::Regular;
    float outline = 0.0f;       // rim, fraction of the pixel size
    Color outline_color{0.0f};  // opacity times the label's
    Vec2 shadow{0.0f};          // drop shadow's offset, fraction of the pixel size
    float shadow_alpha = 0.0f;  // times the label's opacity
    float slant = 0.0f;         // the top of a letter leans right by this fraction of its height
    float gradient = 0.0f;      // lighter at a letter's top by this fraction, darker at its foot
};

// Labels from this font size (reference pixels) up are headings unless told otherwise.
inline constexpr int kHeadingFontSize = 56;

// The part a label plays: its own style when set, else by its place (a caption when it or an
// object above it within two levels is a button; a heading when large).
TextRole text_role(const UiLabel& label, const Object& object);
TextRole text_role_named(std::string_view style);
TextLook text_look(TextRole role, const Color& color);
FontFace text_face(TextRole role);

float luma(const Color& c);

}  // namespace zv
