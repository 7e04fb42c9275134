/*
 * Turns the interface elements of a frame into quads for the batch, drawing cards, buttons, icons,
 * camera pictures, sliders and text from code. target_requests() tells which off-screen pictures
 * are wanted and how large, and prepare() then walks the elements in order, so later ones cover
 * earlier ones. For an element it works out a placement (rectangle, turn, opacity, scale), then
 * draws its image, slider and label through helpers that end in batch_.add(). draw_plot() appends
 * to the same batch, so it has to come after prepare(), which empties it.
 */
#include "render/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/debug_lines.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_slider.h"
#include "render/picture_look.h"
#include "render/render_target.h"
#include "render/text_layout.h"
#include "render/texture_library.h"
#include "render/ui_style.h"

namespace zv {

namespace {

// A 2D affine map of window pixels (y down): the turns of the element and its parents.
struct Affine {
    // Kept beside the matrix so that unturned elements skip the multiplication and draw_glyphs()
    // knows when rounding to whole pixels makes sense.
    glm::mat3 m{1.0f};
    bool identity = true;
    Vec2 apply(const Vec2& p) const { return identity ? p : Vec2(m * Vec3(p, 1.0f)); }
};

// No turn means w = 1 or w = -1, as a quaternion and its negative are the same rotation. The
// tolerance lets turns below roughly 0.16 degrees count as none.
bool turned(const Object& o) {
    const Quat& q = o.local_rotation();
    return std::fabs(std::fabs(q.w) - 1.0f) > 1e-6f;
}

// Pivots have y up and screen rectangles y down, hence the flip: a pivot of (0, 0) is the bottom
// left corner, at r.y + r.h. Objects without a UiRect turn about their centre.
Vec2 pivot_of(const Object& o, const UiScreenRect& r) {
    Vec2 pivot(0.5f);
    if (auto* rect = o.get_component<UiRect>()) pivot = rect->pivot;
    return {r.x + pivot.x * r.w, r.y + (1.0f - pivot.y) * r.h};
}

// Each turned object from the outermost canvas down turns everything under it about its pivot;
// the 3D rotation is seen straight on (a turn about x squashes the element vertically).
Affine transform_of(const Object& object, const Vec2& screen) {
    Affine a;
    std::vector<const Object*> chain;
    for (const Object* o = &object; o; o = o->parent()) chain.push_back(o);
    // Going from the root down and multiplying on the right makes the innermost turn act on a
    // point first, and its parents' turns carry the result along. That is why the pivots can come
    // from the unturned rectangles.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Object& o = **it;
        if (!turned(o)) continue;
        Vec2 p = pivot_of(o, UiRect::screen_rect_of(o, screen));
        glm::mat3 r = glm::mat3_cast(o.local_rotation());
        // y up in the rotation, y down on screen: flip around it.
        glm::mat3 turn(1.0f);
        // Flipping y before and after a rotation negates just the two mixed terms. A quarter turn
        // about z sends (1, 0) to (0, -1), which is up on screen, so it still looks anticlockwise.
        turn[0][0] = r[0][0];
        turn[1][0] = -r[1][0];
        turn[0][1] = -r[0][1];
        turn[1][1] = r[1][1];
        // Moves the pivot to the origin, turns, and moves it back; the translations sit in the
        // third column because glm stores columns.
        glm::mat3 to(1.0f), back(1.0f);
        to[2] = Vec3(p, 1.0f);
        back[2] = Vec3(-p, 1.0f);
        a.m = a.m * to * turn * back;
        a.identity = false;
    }
    return a;
}

}  // namespace

// What the drawing helpers need to know about where an element goes. The rectangle is unturned:
// helpers lay things out in it and the transform is applied last, to the finished corners.
struct UiRenderer::Placement {
    UiScreenRect rect;
    Affine transform;
    float opacity = 1.0f;
    float scale = 1.0f;  // window pixels per reference pixel, the smaller of the two axes

    UiQuad quad(float x, float y, float w, float h) const {
        UiQuad q;
        q.corners[0] = transform.apply({x, y});
        q.corners[1] = transform.apply({x + w, y});
        q.corners[2] = transform.apply({x + w, y + h});
        q.corners[3] = transform.apply({x, y + h});
        // The size stays that of the unturned rectangle, so radii and borders are measured in its
        // own pixels however the corners end up.
        q.size = {w, h};
        return q;
    }
};

// The look of the button an image belongs to, if it is one.
struct UiRenderer::ButtonState {
    bool is_button = false;
    UiButton::Look look = UiButton::Look::Normal;
};

namespace {

// Raised buttons stand on a lip this high (window pixels): what a press sinks them by.
float lip_of(float height, float scale) {
    // At scale 1 a button 80 high gets a lip of 6, and one 200 high is held at 9 instead of 15.
    // The inner max keeps the upper bound from falling below the lower one at small scales, which
    // std::clamp doesn't allow.
    return std::clamp(std::round(height * 0.075f), 2.0f, std::max(2.0f, 9.0f * scale));
}

// Must name the same kinds that draw_image() hands to raised_button(), or captions would shift on
// buttons that have no lip.
bool raised_picture(PictureLook::Kind kind) {
    return kind == PictureLook::Kind::Plain || kind == PictureLook::Kind::Panel;
}

// Text on a disabled button is dimmed with it.
bool on_disabled_button(const Object& object) {
    // Looks at the object, its parent and its grandparent. The nearest enabled button decides; a
    // switched-off button component is passed over.
    const Object* o = &object;
    for (int level = 0; o && level < 3; ++level, o = o->parent())
        if (auto* button = o->get_component<UiButton>(); button && button->enabled())
            return button->look() == UiButton::Look::Disabled;
    return false;
}

// A rectangle reaching from one edge of the screen to the opposite one (a cover, a bar) keeps
// square corners: rounded ones would show what it covers at the screen's corners.
bool edge_to_edge(const UiScreenRect& r, const Vec2& screen) {
    // A pixel of slack, so a rectangle that misses the edge by a rounding error still counts.
    // Reaching across in one direction is enough.
    const float slack = 1.0f;
    bool across = r.x <= slack && r.x + r.w >= screen.x - slack;
    bool down = r.y <= slack && r.y + r.h >= screen.y - slack;
    return across || down;
}

Color lighter(const Color& c, float amount) {
    return Color(glm::mix(Vec3(c), Vec3(1.0f), amount), c.a);
}
Color darker(const Color& c, float factor) { return Color(Vec3(c) * factor, c.a); }
Color drained(const Color& c, float amount) {
    // The grey is squeezed into a middle range, black going to 0.12 and white to 0.92, so that a
    // disabled button is neither pitch black nor glaring.
    float g = luma(c) * 0.8f + 0.12f;
    return Color(glm::mix(Vec3(c), Vec3(g), amount), c.a);
}

// Pixels that target_requests() rounds picture sizes up to.
constexpr int kPictureStep = 32;

// The accent of choices and highlights, and the cards they lie on.
const Color kAccent(0.96f, 0.56f, 0.13f, 1.0f);
const Color kChoiceCard(0.13f, 0.16f, 0.23f, 0.96f);

}  // namespace

// The atlas is given fonts owned by fitter_, so fitter_ has to be declared before atlas_ in the
// class: members are built in declaration order, whatever the order here.
UiRenderer::UiRenderer(bool gles, Log& log, const std::string& asset_dir, TextureLibrary& textures)
    : textures_(textures),
      fitter_(log, asset_dir),
      atlas_({&fitter_.font(FontFace::Regular), &fitter_.font(FontFace::Bold)}),
      batch_(gles, log) {}

// Names are parsed on first use and kept, because this is asked several times per element and
// frame.
const PictureLook& UiRenderer::look_of(const std::string& picture) {
    auto it = looks_.find(picture);
    if (it == looks_.end()) it = looks_.emplace(picture, picture_look(picture)).first;
    return it->second;
}

// Tells whether the object is itself a raised button. prepare() doesn't shift such an object,
// since raised_button() already moves its body within the rectangle.
bool UiRenderer::has_raised_image(const Object& o) {
    auto* image = o.get_component<UiImage>();
    auto* button = o.get_component<UiButton>();
    return image && image->enabled() && button && button->enabled() &&
           raised_picture(look_of(image->current_picture()).kind);
}

// Where what lies on a raised button (within two levels, a caption's holder included) moves to
// stay on the middle of its body: half the lip up while the body stands on it, half the lip down
// when it has sunk onto it (pressed or disabled).
float UiRenderer::offset_on_button(const Object& object, const Vec2& screen) {
    const Object* o = &object;
    for (int level = 0; o && level < 3; ++level, o = o->parent()) {
        auto* button = o->get_component<UiButton>();
        if (!button || !button->enabled()) continue;
        auto* image = o->get_component<UiImage>();
        if (!image || !image->enabled() || image->tint.a <= 0.002f ||
            !raised_picture(look_of(image->current_picture()).kind))
            return 0.0f;
        // The lip comes from the button's rectangle, not the caption's, to match what
        // raised_button() draws. For a height of 80 at scale 1 the body covers 0 to 74 when raised
        // and 6 to 80 when sunk, so its middle lies 3 above or below the button's.
        UiScreenRect r = UiRect::screen_rect_of(*o, screen);
        float half_lip = lip_of(r.h, std::min(r.scale.x, r.scale.y)) * 0.5f;
        return button->look() == UiButton::Look::Normal ? -half_lip : half_lip;
    }
    return 0.0f;
}

// A target named in the picture string itself wins over the table; an empty result means the
// picture isn't a camera's.
std::string UiRenderer::target_of(const std::string& picture) const {
    if (std::string_view target = target_in_picture(picture); !target.empty())
        return std::string(target);
    auto it = picture_targets_.find(picture);
    return it == picture_targets_.end() ? std::string() : it->second;
}

std::vector<UiTargetRequest> UiRenderer::target_requests(
    const std::vector<UiElement>& elements) const {
    std::vector<UiTargetRequest> out;
    for (const UiElement& e : elements) {
        auto* image = e.object->get_component<UiImage>();
        if (!image || !image->enabled() || e.opacity <= 0.0f) continue;
        std::string target = target_of(image->current_picture());
        if (target.empty()) continue;
        // Whole steps of a few pixels: a picture on a panel growing into view (its show
        // animation) keeps its size, and so is neither made again nor drawn again every frame.
        auto step_up = [](float v) {
            // Rounds up to a multiple of 32: 200.3 becomes 201 and then 224, while exactly 32
            // stays 32.
            return (static_cast<int>(std::ceil(v)) + kPictureStep - 1) / kPictureStep *
                   kPictureStep;
        };
        int w = step_up(e.rect.w), h = step_up(e.rect.h);
        if (e.rect.w <= 0.0f || e.rect.h <= 0.0f) continue;
        // A target shown by several elements is asked for once, with the largest width and the
        // largest height found. The result may have the shape of none of them, which picture()
        // makes up for by cropping.
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const UiTargetRequest& r) { return r.name == target; });
        if (it == out.end())
            out.push_back({target, w, h});
        else {
            it->width = std::max(it->width, w);
            it->height = std::max(it->height, h);
        }
    }
    return out;
}

void UiRenderer::panel(const Placement& at, float x, float y, float w, float h, const Color& color,
                       float radius, float gradient) {
    // An alpha this low would be discarded by the shader anyway, so the quad is left out of the
    // batch.
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.002f) return;
    UiQuad q = at.quad(x, y, w, h);
    q.color = color;
    q.radius = std::min(radius, std::min(w, h) * 0.5f);
    q.gradient = gradient;
    batch_.add(q);
}

void UiRenderer::shadow(const Placement& at, float x, float y, float w, float h, float radius,
                        float softness, float alpha) {
    if (w <= 0.0f || h <= 0.0f || alpha <= 0.002f) return;
    // The fade is centred on the shape's edge, half of it outside, so the quad grows by that half.
    // With a softness of 30 it grows by 15 on each side, and the alpha reaches zero just at the
    // quad's edge instead of being cut off.
    float grow = softness * 0.5f;
    UiQuad q = at.quad(x - grow, y - grow, w + 2.0f * grow, h + 2.0f * grow);
    q.color = Color(0.0f, 0.0f, 0.0f, alpha);
    q.radius = std::min(radius + grow * 0.5f, std::min(w, h) * 0.5f);
    q.inset = grow;
    q.softness = softness;
    batch_.add(q);
}

// A fill below 1 shortens the card from the right, as for a progress bar. The corner radius
// follows the full size, so it doesn't change while the bar fills, except where the filled part is
// too narrow for it.
void UiRenderer::card(const Placement& at, const Color& color, float fill, bool square) {
    const UiScreenRect& r = at.rect;
    if (color.a <= 0.002f) return;
    float w = r.w * fill, small = std::min(r.w, r.h);
    // Thin bars are pills; cards get corners in proportion, never too round.
    float radius = square          ? 0.0f
                   : small < 16.0f ? small * 0.5f
                                   : std::min(small * 0.16f, 26.0f * at.scale);
    bool floating =
        !square && r.w > 240.0f * at.scale && r.h > 160.0f * at.scale && color.a > 0.75f;
    // Added before the card, because quads are painted in the order they are added.
    if (floating)
        shadow(at, r.x, r.y + 8.0f * at.scale, w, r.h, radius, 30.0f * at.scale, 0.42f * color.a);
    UiQuad q = at.quad(r.x, r.y, w, r.h);
    q.color = color;
    q.radius = std::min(radius, std::min(w, r.h) * 0.5f);
    // Lit from above: a cover over the whole screen too, so a screen of its own is never flat.
    q.gradient = square ? 0.12f : 0.06f;
    // A dark card's rim catches the light: it stands off a dark backdrop.
    if (!square && small >= 24.0f && luma(color) < 0.5f) {
        q.border = std::max(1.0f, 1.5f * at.scale);
        // The rim takes the card's alpha, so it fades together with it.
        q.border_color = Color(Vec3(lighter(color, 0.14f)), color.a);
    }
    batch_.add(q);
}

void UiRenderer::raised_button(const Placement& at, const Color& color, float fill,
                               const ButtonState& button, bool square) {
    const UiScreenRect& r = at.rect;
    if (color.a <= 0.002f) return;  // a bare caption: a text link
    const float w = r.w * fill, h = r.h;
    const float radius = square ? 0.0f : std::min(h * 0.26f, 28.0f * at.scale);
    const float lip = lip_of(h, at.scale);
    const float rim = std::max(1.0f, 1.5f * at.scale);
    // Draws the button's top face with a lighter rim. Its height leaves out the lip, and the
    // callers place it at the top of the rectangle or a lip lower.
    auto body = [&](float y, float height, const Color& c, float gradient) {
        UiQuad q = at.quad(r.x, y, w, height);
        q.color = c;
        q.radius = std::min(radius, std::min(w, height) * 0.5f);
        q.gradient = gradient;
        q.border = rim;
        q.border_color = Color(Vec3(lighter(c, 0.32f)), c.a * 0.85f);
        batch_.add(q);
    };
    switch (button.look) {
        case UiButton::Look::Normal:
            // The darker panel fills the whole rectangle and the body leaves its lowest part free,
            // which shows as the lip. At a height of 80 with a lip of 6 the body ends at 74.
            shadow(at, r.x, r.y + lip, w, h, radius, std::max(4.0f, h * 0.16f), 0.38f * color.a);
            panel(at, r.x, r.y, w, h, darker(color, 0.55f), radius, 0.0f);
            body(r.y, h - lip, color, 0.24f);
            break;
        case UiButton::Look::Pressed:
            // The body moves down by the full lip and ends at the rectangle's bottom, covering the
            // lip. The panel starts half a lip down, and the shadow is lighter and closer.
            shadow(at, r.x, r.y + lip * 0.5f, w, h, radius, std::max(3.0f, h * 0.08f),
                   0.3f * color.a);
            panel(at, r.x, r.y + lip * 0.5f, w, h - lip * 0.5f, darker(color, 0.55f), radius, 0.0f);
            body(r.y + lip, h - lip, darker(color, 0.9f), 0.12f);
            break;
        case UiButton::Look::Disabled: {
            // No shadow and no panel, so it looks flat. The body lies where a pressed one does,
            // which offset_on_button() relies on for captions.
            Color c = drained(color, 0.8f);
            c.a *= 0.8f;
            body(r.y + lip, h - lip, c, 0.1f);
            break;
        }
    }
}

// Here the tint's alpha is a selection mark and not transparency, so the real opacity is passed
// separately. An alpha of 0.75 or less means not chosen and 0.98 or more fully chosen; values
// between blend fill, border width and border colour.
void UiRenderer::choice_card(const Placement& at, const Color& tint, float opacity) {
    const UiScreenRect& r = at.rect;
    // The game marks the chosen one fully opaque and the others half transparent.
    const float chosen = std::clamp((tint.a - 0.75f) / 0.23f, 0.0f, 1.0f);
    const float radius = std::min(std::min(r.w, r.h) * 0.12f, 26.0f * at.scale);
    shadow(at, r.x, r.y + 6.0f * at.scale, r.w, r.h, radius, 22.0f * at.scale, 0.4f * opacity);
    UiQuad q = at.quad(r.x, r.y, r.w, r.h);
    Color fill = Color(glm::mix(Vec3(kChoiceCard), Vec3(kAccent) * 0.55f, 0.45f * chosen),
                       kChoiceCard.a * opacity);
    q.color = fill;
    q.radius = radius;
    q.gradient = 0.1f;
    q.border = std::max(1.0f, (1.5f + 3.0f * chosen) * at.scale);
    q.border_color =
        Color(glm::mix(Vec3(lighter(kChoiceCard, 0.16f)), Vec3(kAccent), chosen), opacity);
    batch_.add(q);
    // The tick appears halfway through the blend, at a tint alpha of about 0.865.
    if (chosen < 0.5f) return;
    // A tick in an accent disc at the top right corner.
    float d = std::min(r.w, r.h) * 0.2f, x = r.x + r.w - d * 0.75f, y = r.y - d * 0.25f;
    // A quarter of the disc sticks out past the top and the right edge: on a card 200 by 300 it is
    // 40 across and overhangs by 10.
    panel(at, x, y, d, d, Color(Vec3(kAccent), opacity), d * 0.5f, 0.15f);
    // A copy keeps the card's transform, so the tick turns with the card about the same pivot. Its
    // square leaves a margin of 0.15 of the disc on each side.
    Placement tick = at;
    tick.rect = {x + d * 0.15f, y + d * 0.15f, d * 0.7f, d * 0.7f, r.scale};
    icon(tick, Icon::Check, Color(1.0f, 1.0f, 1.0f, opacity), 1.0f, ButtonState{});
}

void UiRenderer::icon(const Placement& at, Icon which, const Color& color, float fill,
                      const ButtonState& button) {
    const UiScreenRect& r = at.rect;
    // Icons keep their shape: the largest square that fits, centred; a pressed one shrinks a
    // little, a disabled one fades.
    float side = std::min(r.w, r.h);
    Color c = color;
    if (button.look == UiButton::Look::Pressed) {
        side *= 0.9f;
        c = darker(c, 0.8f);
    } else if (button.look == UiButton::Look::Disabled) {
        c = drained(c, 0.7f);
        c.a *= 0.45f;
    }
    if (c.a <= 0.002f) return;
    float x = r.x + (r.w - side) * 0.5f, y = r.y + (r.h - side) * 0.5f;
    Vec4 cell = IconAtlas::cell(which);
    batch_.set_image(icons_.texture());
    auto quad = [&](float dx, float dy, const Color& qc) {
        UiQuad q = at.quad(x + dx, y + dy, side * fill, side);
        // The uv range is cut by the same share as the width, so a partly filled icon is cropped
        // at the right, not squeezed. The cell's w goes to the top of the quad and its y to the
        // bottom.
        q.uv = {cell.x, cell.w, cell.x + (cell.z - cell.x) * fill, cell.y};
        q.color = qc;
        q.kind = UiQuad::Kind::Image;
        batch_.add(q);
    };
    // A drop shadow under it: a white icon stays readable on snow, sand and a bright sky.
    float drop = std::max(1.0f, std::round(side * 0.04f));
    // The shadow goes first so that the icon covers it. Its alpha follows the icon's, so both fade
    // together.
    quad(drop * 0.5f, drop,
         Color(0.0f, 0.0f, 0.0f, c.a * (IconAtlas::in_own_colours(which) ? 0.3f : 0.55f)));
    quad(0.0f, 0.0f, c);
}

void UiRenderer::picture(const Placement& at, GLuint texture, float aspect, bool mirror,
                         const Color& color, float fill, const ButtonState& button, bool locked) {
    const UiScreenRect& r = at.rect;
    Color c = color;
    // Pressed and locked darken one after the other, so a locked picture that is pressed gets both
    // factors.
    if (button.look == UiButton::Look::Pressed) c = darker(c, 0.82f);
    if (locked) c = darker(c, 0.55f);
    const float radius = std::min(std::min(r.w, r.h) * 0.1f, 24.0f * at.scale);
    if (r.w > 120.0f * at.scale)
        shadow(at, r.x, r.y + 6.0f * at.scale, r.w * fill, r.h, radius, 22.0f * at.scale,
               0.4f * c.a);
    UiQuad q = at.quad(r.x, r.y, r.w * fill, r.h);
    // A picture shown at another shape than it was drawn at (one camera's picture on a tall card
    // and on a wide one) shows its middle, cropped, never squeezed.
    Vec2 lo(0.0f), hi(1.0f);
    // An aspect of 0 means no cropping: the whole picture is stretched over the rectangle.
    if (aspect > 0.0f && r.w > 0.0f && r.h > 0.0f) {
        // The side that is too long loses the same amount at both ends. A picture twice as wide as
        // high on a square card shows u from 0.25 to 0.75; a square one on a card twice as wide
        // shows v from 0.25 to 0.75.
        float shown = r.w / r.h;
        if (shown < aspect) {
            lo.x = 0.5f - 0.5f * shown / aspect;
            hi.x = 1.0f - lo.x;
        } else {
            lo.y = 0.5f - 0.5f * aspect / shown;
            hi.y = 1.0f - lo.y;
        }
    }
    // A mirror shows the world the other way round from a camera looking the same way.
    float cut = lo.x + (hi.x - lo.x) * fill;
    // Mirroring swaps the direction of u: an uncut range of 0.25 to 0.75 runs from 0.75 to 0.25. A
    // partial fill is taken from the cropped range first, so it works in both directions.
    float u0 = mirror ? 1.0f - lo.x : lo.x, u1 = mirror ? 1.0f - cut : cut;
    q.uv = {u0, hi.y, u1, lo.y};
    q.color = c;
    q.radius = radius;
    q.border = std::max(1.0f, 2.0f * at.scale);
    q.border_color = Color(1.0f, 1.0f, 1.0f, 0.22f * c.a);
    q.grey = locked ? 0.85f : 0.0f;
    q.kind = UiQuad::Kind::Picture;
    // Set after the shadow was added: a shadow samples no image, so it can stay in the run before
    // and needs no draw call of its own.
    batch_.set_image(texture);
    batch_.add(q);
    if (!locked) return;
    // The padlock uses the caller's alpha and a default button state, so it is neither darkened
    // with the picture nor shrunk by a press.
    Placement lock = at;
    float side = std::min(r.w, r.h) * 0.42f;
    lock.rect = {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side, r.scale};
    icon(lock, Icon::Lock, Color(0.95f, 0.95f, 0.97f, color.a), 1.0f, ButtonState{});
}

// Picks how an image is drawn from its picture name. A camera target is looked for first; other
// names go through the cached looks.
void UiRenderer::draw_image(const Placement& at, const UiImage& image, const Color& tint,
                            const ButtonState& button, const TargetLookup& targets) {
    const UiScreenRect& r = at.rect;
    float fill = std::clamp(image.fill_amount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Color color = tint;
    color.a *= at.opacity;
    PictureLook look;
    if (std::string target = target_of(image.current_picture()); !target.empty()) {
        look.kind = PictureLook::Kind::Target;
        look.name = target;
        look.locked = image.current_picture().ends_with("#locked");
    } else {
        look = look_of(image.current_picture());
    }
    // Has to come before the alpha test and gets the tint without the opacity multiplied in,
    // because its alpha says whether the card is chosen.
    if (look.kind == PictureLook::Kind::Choice) {
        choice_card(at, tint, at.opacity);
        return;
    }
    if (color.a <= 0.002f) return;
    // Uses the screen size that prepare() stored for this frame.
    const bool square = edge_to_edge(r, batch_screen_);
    switch (look.kind) {
        case PictureLook::Kind::Plain:
        case PictureLook::Kind::Panel:
            if (button.is_button)
                raised_button(at, color, fill, button, square);
            else
                card(at, color, fill, square);
            return;
        case PictureLook::Kind::Icon:
            icon(at, look.icon, color, fill, button);
            return;
        case PictureLook::Kind::Target: {
            // The lookup may be an empty function, which is treated like a target that doesn't
            // exist.
            const RenderTarget* target = targets ? targets(look.name) : nullptr;
            if (!target || !target->valid()) {
                // Nothing renders into it (no such camera): a dark glass where the picture would be.
                panel(at, r.x, r.y, r.w * fill, r.h, Color(0.08f, 0.09f, 0.11f, color.a),
                      6.0f * at.scale, 0.0f);
                return;
            }
            float aspect = static_cast<float>(target->width()) /
                           static_cast<float>(std::max(1, target->height()));
            picture(at, target->color_texture(), aspect, look.name == "mirror", color, fill, button,
                    look.locked);
            return;
        }
        case PictureLook::Kind::Texture:
            picture(at, textures_.get(look.name), 0.0f, false, color, fill, button, false);
            return;
        // Already drawn before the switch.
        case PictureLook::Kind::Choice:
            return;
    }
}

void UiRenderer::draw_slider(const Placement& at, const UiSlider& slider, float opacity,
                             bool has_track) {
    const UiScreenRect& r = at.rect;
    float t = slider.normalized_value();
    float track_h = std::max(4.0f, r.h * 0.28f);
    float handle = std::min(r.h, std::max(track_h * 2.0f, r.h * 0.9f));
    // The knob's centre travels between points half a knob inside the ends, so the knob never
    // leaves the rectangle while the value is between 0 and 1. For 200 by 40 the knob is 36 wide,
    // and a value of 0.5 puts its centre at 18 + 82 = 100.
    float left = r.x + handle * 0.5f, width = std::max(0.0f, r.w - handle);
    float y = r.y + (r.h - track_h) * 0.5f;
    float dim = slider.interactable ? 1.0f : 0.55f;
    // A slider with a picture of its own has its track in it.
    if (!has_track)
        panel(at, left - track_h * 0.5f, y, width + track_h, track_h,
              Color(0.0f, 0.0f, 0.0f, 0.45f * opacity), track_h * 0.5f, 0.0f);
    // Widened by half a track height at both ends for the round caps. At value 0 just a dot that
    // wide is left, and the knob covers it.
    panel(at, left - track_h * 0.5f, y, width * t + track_h, track_h,
          Color(kAccent.r * dim, kAccent.g * dim, kAccent.b * dim, opacity), track_h * 0.5f, 0.2f);
    float hx = left + width * t - handle * 0.5f, hy = r.y + (r.h - handle) * 0.5f;
    shadow(at, hx, hy + handle * 0.08f, handle, handle, handle * 0.5f, handle * 0.25f,
           0.4f * opacity);
    UiQuad knob = at.quad(hx, hy, handle, handle);
    knob.color = Color(dim, dim, dim, opacity);
    knob.radius = handle * 0.5f;
    knob.gradient = 0.18f;
    knob.border = std::max(1.0f, handle * 0.08f);
    knob.border_color = Color(Vec3(kAccent) * dim, opacity);
    batch_.add(knob);
}

// Draws one layer of a text: draw_label() calls it for the shadow, the rim and the letters with
// different offsets and outlines. Glyphs take the font texture, so text doesn't break the image
// run.
void UiRenderer::draw_glyphs(const Placement& at, const FittedText& text, int face,
                             const Color& color, Vec2 offset, int outline, float slant,
                             float gradient) {
    const UiScreenRect& r = at.rect;
    for (const PlacedGlyph& g : text.block.glyphs) {
        const AtlasGlyph* a = atlas_.glyph(face, g.character, text.pixel_size, outline);
        // Characters without a picture, such as spaces, need no quad; the layout has already
        // placed what follows them.
        if (!a || a->width == 0) continue;
        // The atlas gives a glyph's offset from the pen and its top above the baseline. Screen y
        // runs down, so the top is subtracted.
        float x = r.x + g.x + static_cast<float>(a->left) + offset.x,
              y = r.y + g.baseline - static_cast<float>(a->top) + offset.y;
        // Whole pixels keep unturned, upright text crisp.
        if (at.transform.identity && slant == 0.0f) {
            x = std::round(x);
            y = std::round(y);
        }
        float w = static_cast<float>(a->width), h = static_cast<float>(a->height);
        UiQuad q;
        // A slanted letter leans about its baseline.
        float top_lean = slant * (r.y + g.baseline + offset.y - y),
              foot_lean = slant * (r.y + g.baseline + offset.y - (y + h));
        // Points above the baseline move right and those below it left: at a slant of 0.2, a top
        // 20 pixels above moves by 4 and a foot 5 below by -1. The lean is applied before the
        // element's turn, so it follows the text's own baseline.
        q.corners[0] = at.transform.apply({x + top_lean, y});
        q.corners[1] = at.transform.apply({x + w + top_lean, y});
        q.corners[2] = at.transform.apply({x + w + foot_lean, y + h});
        q.corners[3] = at.transform.apply({x + foot_lean, y + h});
        q.size = {w, h};
        q.uv = {a->u0, a->v0, a->u1, a->v1};
        q.color = color;
        q.gradient = gradient;
        q.kind = UiQuad::Kind::Glyph;
        batch_.add(q);
    }
}

void UiRenderer::draw_label(const Placement& at, const UiLabel& label, const Object& object,
                            float opacity) {
    if (label.text.empty() || !fitter_.loaded()) return;
    Color color = label.color;
    color.a *= opacity;
    if (on_disabled_button(object)) color.a *= 0.6f;
    if (color.a <= 0.002f) return;
    TextRole role = text_role(label, object);
    // The look is picked from the label's own colour and not the faded one, so it doesn't change
    // while a panel fades in or out.
    TextLook look = text_look(role, label.color);
    const FittedText& text = fitter_.fit(label, at.rect, look.face);
    const int face = static_cast<int>(look.face);
    const float px = static_cast<float>(text.pixel_size);
    // A look with a rim gets at least one pixel even in small text. At 32 pixels and a share of
    // 0.08 it is 2.56, rounded to 3.
    const int outline =
        look.outline > 0.0f ? std::max(1, static_cast<int>(std::lround(px * look.outline))) : 0;
    if (look.shadow_alpha > 0.0f) {
        Vec2 offset(std::round(px * look.shadow.x), std::max(1.0f, std::round(px * look.shadow.y)));
        // The shadow is of the whole drawn letter, rim included.
        draw_glyphs(at, text, face, Color(0.0f, 0.0f, 0.0f, color.a * look.shadow_alpha), offset,
                    outline, look.slant, 0.0f);
    }
    // The outlined letter goes over the shadow and the plain letter over that, leaving the rim
    // visible around it.
    if (outline > 0 && look.outline_color.a > 0.0f)
        draw_glyphs(at, text, face, Color(Vec3(look.outline_color), look.outline_color.a * color.a),
                    Vec2(0.0f), outline, look.slant, 0.0f);
    draw_glyphs(at, text, face, color, Vec2(0.0f), 0, look.slant, look.gradient);
}

void UiRenderer::prepare(const std::vector<UiElement>& elements, const Vec2& screen,
                         const TargetLookup& targets) {
    atlas_.begin_frame();
    batch_screen_ = screen;
    // Begun before the validity test, so the size and the empty record are up to date in either
    // case. The atlas starts its frame first, ahead of the glyph lookups below.
    batch_.begin(static_cast<int>(screen.x), static_cast<int>(screen.y), atlas_.texture());
    if (!batch_.valid()) return;
    for (const UiElement& e : elements) {
        if (e.opacity <= 0.002f) continue;
        const Object& o = *e.object;
        // The transform comes from the unshifted rectangles. A later shift of at.rect therefore
        // happens before the turn, and a caption on a turned button sinks along the button's own
        // vertical.
        Placement at{e.rect, transform_of(o, screen), e.opacity,
                     std::min(e.rect.scale.x, e.rect.scale.y)};
        ButtonState button;
        auto* image = o.get_component<UiImage>();
        auto* own_button = o.get_component<UiButton>();
        // A switched-off button component leaves the image a plain card, with no lip and no button
        // colour.
        if (own_button && own_button->enabled()) {
            button.is_button = true;
            button.look = own_button->look();
        }
        // What lies on a raised button stays on its body, and sinks with it; the button draws its
        // own shape.
        if (!has_raised_image(o)) at.rect.y += offset_on_button(o, screen);
        // Also tells draw_slider() that the image above serves as its track.
        bool has_image = image && image->enabled();
        if (has_image) {
            Color tint = image->tint;
            if (button.is_button) tint *= own_button->look_color();
            draw_image(at, *image, tint, button, targets);
        }
        if (auto* slider = o.get_component<UiSlider>(); slider && slider->enabled())
            draw_slider(at, *slider, e.opacity, has_image);
        if (auto* label = o.get_component<UiLabel>(); label && label->enabled())
            draw_label(at, *label, o, e.opacity);
    }
    batch_.end();
}

// Scales the lines' bounding box to a panel in the lower half of the window, stretching x and y
// separately, and draws them as thin quads on a dark backing.
void UiRenderer::draw_plot(const std::vector<DebugLine>& lines, const Vec2& screen) {
    if (lines.empty()) return;
    auto finite = [](const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    // Starts inside out, so lo.x > hi.x afterwards means that no finite point was found.
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const DebugLine& l : lines)
        for (const Vec3& p : {l.from, l.to})
            if (finite(p)) {
                lo = glm::min(lo, Vec2(p));
                hi = glm::max(hi, Vec2(p));
            }
    if (lo.x > hi.x) return;
    // Keeps the division below from being by zero when the points share an x or a y; a level line
    // then lies on the panel's bottom edge.
    const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
    // In a window of 1280 by 720 the plot covers x from 64 to 1216 and y from 360 to 684, with the
    // backing 8 pixels larger all round.
    const Vec2 box_min(screen.x * 0.05f, screen.y * 0.5f),
        box_size(screen.x * 0.9f, screen.y * 0.45f);
    auto to_screen = [&](const Vec3& p) {
        const Vec2 f = (Vec2(p) - lo) / span;
        return Vec2(box_min.x + f.x * box_size.x, box_min.y + (1.0f - f.y) * box_size.y);  // y down
    };
    if (!batch_.valid()) return;
    // The backing and the lines are flat shapes, so they need no image.
    batch_.set_image(0);
    UiQuad back;
    back.corners[0] = box_min - Vec2(8.0f);
    back.corners[1] = Vec2(box_min.x + box_size.x + 8.0f, box_min.y - 8.0f);
    back.corners[2] = box_min + box_size + Vec2(8.0f);
    back.corners[3] = Vec2(box_min.x - 8.0f, box_min.y + box_size.y + 8.0f);
    back.size = box_size + Vec2(16.0f);
    back.color = Color(0.0f, 0.0f, 0.0f, 0.6f);
    batch_.add(back);
    constexpr float kHalfWidth = 0.75f;
    for (const DebugLine& l : lines) {
        // One bad end drops the whole line, though its good end has counted towards the bounds.
        if (!finite(l.from) || !finite(l.to)) continue;
        const Vec2 a = to_screen(l.from), b = to_screen(l.to);
        Vec2 along = b - a;
        const float length = glm::length(along);
        // Too short to have a direction; dividing by its length would give huge or undefined
        // corners.
        if (length < 1e-4f) continue;
        // The line's direction turned by a right angle and cut to half the thickness. A line along
        // (10, 0) gets (0, 0.75), which makes it 1.5 pixels thick.
        const Vec2 side = Vec2(-along.y, along.x) / length * kHalfWidth;
        UiQuad q;
        q.corners[0] = a + side;
        q.corners[1] = b + side;
        q.corners[2] = b - side;
        q.corners[3] = a - side;
        q.size = Vec2(length, 2.0f * kHalfWidth);
        q.color = l.color;
        batch_.add(q);
    }
}

}  // namespace zv
