/*
 * Maps alignment names to a horizontal and a vertical part, and validates alignment and style
 * names. Both getters search the same table on each call, so a changed alignment string takes
 * effect at once.
 */
#include "engine/ui_label.h"

#include <array>
#include <string_view>

namespace zv {

namespace {

struct AlignmentName {
    std::string_view name;
    UiLabel::Horizontal horizontal;
    UiLabel::Vertical vertical;
};

using H = UiLabel::Horizontal;
using V = UiLabel::Vertical;
// validate accepts exactly these names, matched case-sensitively; the array size must follow when
// a row is added.
constexpr std::array<AlignmentName, 9> kAlignments = {{
    {"UpperLeft", H::Left, V::Upper},
    {"UpperCenter", H::Center, V::Upper},
    {"UpperRight", H::Right, V::Upper},
    {"MiddleLeft", H::Left, V::Middle},
    {"MiddleCenter", H::Center, V::Middle},
    {"MiddleRight", H::Right, V::Middle},
    {"LowerLeft", H::Left, V::Lower},
    {"LowerCenter", H::Center, V::Lower},
    {"LowerRight", H::Right, V::Lower},
}};

const AlignmentName* find_alignment(std::string_view name) {
    for (auto& a : kAlignments)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace

UiLabel::Horizontal UiLabel::horizontal() const {
    const AlignmentName* a = find_alignment(alignment);
    // An unknown name falls back to the centre, as vertical() falls back to the middle, so
    // together they act like "MiddleCenter".
    return a ? a->horizontal : Horizontal::Center;
}

UiLabel::Vertical UiLabel::vertical() const {
    const AlignmentName* a = find_alignment(alignment);
    return a ? a->vertical : Vertical::Middle;
}

std::string UiLabel::validate(const TypeRegistry&) const {
    if (!find_alignment(alignment))
        return "unknown alignment '" + alignment + "' (UpperLeft ... LowerRight)";
    // An empty style is accepted as well, though the message below lists only the named ones.
    for (std::string_view known : {"", "body", "caption", "heading", "logo"})
        if (style == known) return "";
    return "unknown style '" + style + "' (body, caption, heading, logo)";
}

}  // namespace zv
