/*
 * Turns a label's style name, or failing that its place and font size, into a role, and the role
 * with the text colour into the numbers its glyphs are drawn with. text_role() picks the role;
 * text_look() fills in rim, shadow, slant and gradient and takes the face from text_face(). No
 * state is kept, and the rim and shadow are fractions of the pixel size, so one look fits any
 * size.
 */
#include "render/ui_style.h"

#include "engine/object.h"
#include "engine/ui_button.h"
#include "engine/ui_label.h"

namespace zv {

float luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The match is exact and case-sensitive; an unknown name reads as body text.
TextRole text_role_named(std::string_view style) {
    if (style == "caption") return TextRole::Caption;
    if (style == "heading") return TextRole::Heading;
    if (style == "logo") return TextRole::Logo;
    return TextRole::Body;
}

TextRole text_role(const UiLabel& label, const Object& object) {
    if (!label.style.empty()) return text_role_named(label.style);
    // A button's caption is its own label or a child's, or a grandchild's through a holder.
    const Object* o = &object;
    // Level 0 is the label's own object, 2 its grandparent. A button further up does not count,
    // and the font size decides.
    for (int level = 0; o && level < 3; ++level, o = o->parent())
        if (o->get_component<UiButton>()) return TextRole::Caption;
    return label.font_size >= kHeadingFontSize ? TextRole::Heading : TextRole::Body;
}

FontFace text_face(TextRole role) {
    return role == TextRole::Body ? FontFace::Regular : FontFace::Bold;
}

TextLook text_look(TextRole role, const Color& color) {
    TextLook look;
    look.face = text_face(role);
    // Pure green (0.72) counts as light, pure red (0.21) as dark.
    const bool light = luma(color) > 0.45f;
    // Dark text on a light ground gets a light shadow, never a dark one.
    const Color rim = light ? Color(0.03f, 0.04f, 0.07f, 1.0f) : Color(1.0f, 1.0f, 1.0f, 0.6f);
    switch (role) {
        case TextRole::Body:
            if (light) {
                look.shadow = {0.045f, 0.06f};
                look.shadow_alpha = 0.45f;
            }
            break;
        case TextRole::Caption:
            look.shadow = {0.0f, 0.07f};
            look.shadow_alpha = light ? 0.5f : 0.0f;
            break;
        case TextRole::Heading:
            look.outline = 0.05f;
            look.outline_color = Color(rim.r, rim.g, rim.b, light ? 0.7f : 0.0f);
            look.shadow = {0.0f, 0.07f};
            look.shadow_alpha = light ? 0.45f : 0.0f;
            break;
        case TextRole::Logo:
            look.outline = 0.085f;
            look.outline_color = Color(0.05f, 0.05f, 0.08f, 1.0f);
            look.shadow = {0.03f, 0.11f};
            look.shadow_alpha = 0.55f;
            look.slant = 0.16f;
            look.gradient = 0.45f;
            break;
    }
    return look;
}

}  // namespace zv
