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
#include "render/utf8.h"

namespace zv {

namespace {

// A 2D affine map of window pixels (y down): the turns of the element and its parents.
struct Affine {
    glm::mat3 m{1.0f};
    bool identity = true;
    Vec2 apply(const Vec2& p) const { return identity ? p : Vec2(m * Vec3(p, 1.0f)); }
};

bool turned(const Object& o) {
    const Quat& q = o.local_rotation();
    return std::fabs(std::fabs(q.w) - 1.0f) > 1e-6f;
}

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
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Object& o = **it;
        if (!turned(o)) continue;
        Vec2 p = pivot_of(o, UiRect::screen_rect_of(o, screen));
        glm::mat3 r = glm::mat3_cast(o.local_rotation());
        // y up in the rotation, y down on screen: flip around it.
        glm::mat3 turn(1.0f);
        turn[0][0] = r[0][0];
        turn[1][0] = -r[1][0];
        turn[0][1] = -r[0][1];
        turn[1][1] = r[1][1];
        glm::mat3 to(1.0f), back(1.0f);
        to[2] = Vec3(p, 1.0f);
        back[2] = Vec3(-p, 1.0f);
        a.m = a.m * to * turn * back;
        a.identity = false;
    }
    return a;
}

float luma(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace

struct UiRenderer::Placement {
    UiScreenRect rect;
    Affine transform;
    float opacity = 1.0f;

    UiQuad quad(float x, float y, float w, float h) const {
        UiQuad q;
        q.corners[0] = transform.apply({x, y});
        q.corners[1] = transform.apply({x + w, y});
        q.corners[2] = transform.apply({x + w, y + h});
        q.corners[3] = transform.apply({x, y + h});
        q.size = {w, h};
        return q;
    }
};

UiRenderer::UiRenderer(bool gles, Log& log, const std::string& asset_dir, TextureLibrary& textures)
    : textures_(textures), font_(log), atlas_(font_), batch_(gles, log) {
    font_.load(Font::default_paths(asset_dir));
}

std::string UiRenderer::target_of(const std::string& picture) const {
    if (picture.starts_with("rt:")) return picture.substr(3);
    auto it = picture_targets_.find(picture);
    return it == picture_targets_.end() ? std::string() : it->second;
}

std::vector<UiTargetRequest> UiRenderer::target_requests(const std::vector<UiElement>& elements) const {
    std::vector<UiTargetRequest> out;
    for (const UiElement& e : elements) {
        auto* image = e.object->get_component<UiImage>();
        if (!image || !image->enabled() || e.opacity <= 0.0f) continue;
        std::string target = target_of(image->current_picture());
        if (target.empty()) continue;
        int w = static_cast<int>(std::ceil(e.rect.w)), h = static_cast<int>(std::ceil(e.rect.h));
        if (w <= 0 || h <= 0) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const UiTargetRequest& r) { return r.name == target; });
        if (it == out.end()) out.push_back({target, w, h});
        else {
            it->width = std::max(it->width, w);
            it->height = std::max(it->height, h);
        }
    }
    return out;
}

void UiRenderer::panel(const Placement& at, float x, float y, float w, float h, const Color& color, float radius,
                       float gradient) {
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
    UiQuad q = at.quad(x, y, w, h);
    q.color = color;
    q.radius = std::min(radius, std::min(w, h) * 0.5f);
    q.gradient = gradient;
    batch_.add(q);
}

void UiRenderer::draw_image(const Placement& at, const UiImage& image, const Color& tint, const TargetLookup& targets) {
    const UiScreenRect& r = at.rect;
    float fill = std::clamp(image.fill_amount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    Color color = tint;
    color.a *= at.opacity;
    if (color.a <= 0.0f) return;
    PictureLook look;
    if (std::string target = target_of(image.current_picture()); !target.empty()) {
        look.kind = PictureLook::Kind::Target;
        look.name = target;
    } else {
        look = picture_look(image.current_picture());
    }
    float scale = std::min(r.scale.x, r.scale.y);
    switch (look.kind) {
    case PictureLook::Kind::Plain:
        panel(at, r.x, r.y, r.w * fill, r.h, color, 0.0f, 0.0f);
        return;
    case PictureLook::Kind::Panel:
        panel(at, r.x, r.y, r.w * fill, r.h, color, std::min(std::min(r.w, r.h) * 0.2f, 22.0f * scale), 0.08f);
        return;
    case PictureLook::Kind::Icon: {
        // Icons keep their shape: the largest square that fits, centred.
        float side = std::min(r.w, r.h);
        float x = r.x + (r.w - side) * 0.5f, y = r.y + (r.h - side) * 0.5f;
        Vec4 cell = IconAtlas::cell(look.icon);
        UiQuad q = at.quad(x, y, side * fill, side);
        q.uv = {cell.x, cell.w, cell.x + (cell.z - cell.x) * fill, cell.y};
        q.color = color;
        q.kind = UiQuad::Kind::Image;
        batch_.set_image(icons_.texture());
        batch_.add(q);
        return;
    }
    case PictureLook::Kind::Target: {
        const RenderTarget* target = targets ? targets(look.name) : nullptr;
        if (!target || !target->valid()) {
            // Nothing renders into it (no such camera): a dark glass where the picture would be.
            panel(at, r.x, r.y, r.w * fill, r.h, Color(0.08f, 0.09f, 0.11f, color.a), 6.0f * scale, 0.0f);
            return;
        }
        UiQuad q = at.quad(r.x, r.y, r.w * fill, r.h);
        // A mirror shows the world the other way round from a camera looking the same way.
        bool mirror = look.name == "mirror";
        float u0 = mirror ? 1.0f : 0.0f, u1 = mirror ? 1.0f - fill : fill;
        q.uv = {u0, 1.0f, u1, 0.0f};
        q.color = color;
        q.radius = std::min(r.w, r.h) * 0.08f;
        q.kind = UiQuad::Kind::Picture;
        batch_.set_image(target->color_texture());
        batch_.add(q);
        return;
    }
    case PictureLook::Kind::Texture: {
        UiQuad q = at.quad(r.x, r.y, r.w * fill, r.h);
        q.uv = {0.0f, 1.0f, fill, 0.0f};
        q.color = color;
        q.radius = std::min(std::min(r.w, r.h) * 0.12f, 18.0f * scale);
        q.kind = UiQuad::Kind::Picture;
        batch_.set_image(textures_.get(look.name));
        batch_.add(q);
        return;
    }
    }
}

void UiRenderer::draw_slider(const Placement& at, const UiSlider& slider, float opacity, bool has_track) {
    const UiScreenRect& r = at.rect;
    float t = slider.normalized_value();
    float track_h = std::max(4.0f, r.h * 0.28f);
    float handle = std::min(r.h, std::max(track_h * 2.0f, r.h * 0.9f));
    float left = r.x + handle * 0.5f, width = std::max(0.0f, r.w - handle);
    float y = r.y + (r.h - track_h) * 0.5f;
    float dim = slider.interactable ? 1.0f : 0.55f;
    // A slider with a picture of its own has its track in it.
    if (!has_track)
        panel(at, left - track_h * 0.5f, y, width + track_h, track_h, Color(0.0f, 0.0f, 0.0f, 0.45f * opacity), track_h * 0.5f, 0.0f);
    panel(at, left - track_h * 0.5f, y, width * t + track_h, track_h, Color(0.30f * dim, 0.68f * dim, 1.0f * dim, opacity),
          track_h * 0.5f, 0.15f);
    float hx = left + width * t - handle * 0.5f, hy = r.y + (r.h - handle) * 0.5f;
    panel(at, hx, hy + handle * 0.06f, handle, handle, Color(0.0f, 0.0f, 0.0f, 0.3f * opacity), handle * 0.5f, 0.0f);
    panel(at, hx, hy, handle, handle, Color(dim, dim, dim, opacity), handle * 0.5f, 0.12f);
}

void UiRenderer::draw_text(const Placement& at, const UiLabel& label, const Color& color, const Vec2& offset, int pixel_size) {
    const UiScreenRect& r = at.rect;
    TextBox box{r.w, r.h, label.horizontal(), label.vertical(), label.wrap};
    TextBlock block = layout_text(font_, decode_utf8(label.text), pixel_size, box);
    for (const PlacedGlyph& g : block.glyphs) {
        const AtlasGlyph* a = atlas_.glyph(g.character, pixel_size);
        if (!a || a->width == 0) continue;
        float x = r.x + g.x + a->left + offset.x, y = r.y + g.baseline - a->top + offset.y;
        // Whole pixels keep unturned text crisp.
        if (at.transform.identity) {
            x = std::round(x);
            y = std::round(y);
        }
        UiQuad q = at.quad(x, y, static_cast<float>(a->width), static_cast<float>(a->height));
        q.uv = {a->u0, a->v0, a->u1, a->v1};
        q.color = color;
        q.kind = UiQuad::Kind::Glyph;
        batch_.add(q);
    }
}

void UiRenderer::draw_label(const Placement& at, const UiLabel& label, float opacity) {
    if (label.text.empty() || !font_.loaded()) return;
    Color color = label.color;
    color.a *= opacity;
    if (color.a <= 0.0f) return;
    int pixel_size = std::clamp(static_cast<int>(std::lround(label.font_size * at.rect.scale.y)), 4, 400);
    if (luma(color) > 0.6f) {
        float d = std::max(1.0f, std::round(pixel_size / 22.0f));
        draw_text(at, label, Color(0.0f, 0.0f, 0.0f, color.a * 0.35f), Vec2(d, d), pixel_size);
    }
    draw_text(at, label, color, Vec2(0.0f), pixel_size);
}

void UiRenderer::draw(const std::vector<UiElement>& elements, const Vec2& screen, const TargetLookup& targets) {
    atlas_.begin_frame();
    batch_.begin(static_cast<int>(screen.x), static_cast<int>(screen.y), atlas_.texture());
    if (!batch_.valid()) return;
    for (const UiElement& e : elements) {
        if (e.opacity <= 0.002f) continue;
        const Object& o = *e.object;
        Placement at{e.rect, transform_of(o, screen), e.opacity};
        auto* image = o.get_component<UiImage>();
        bool has_image = image && image->enabled();
        if (has_image) {
            Color tint = image->tint;
            if (auto* button = o.get_component<UiButton>(); button && button->enabled()) tint *= button->look_color();
            draw_image(at, *image, tint, targets);
        }
        if (auto* slider = o.get_component<UiSlider>(); slider && slider->enabled()) draw_slider(at, *slider, e.opacity, has_image);
        if (auto* label = o.get_component<UiLabel>(); label && label->enabled()) draw_label(at, *label, e.opacity);
    }
    batch_.end();
}

void UiRenderer::draw_plot(const std::vector<DebugLine>& lines, const Vec2& screen) {
    if (lines.empty()) return;
    auto finite = [](const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const DebugLine& l : lines)
        for (const Vec3& p : {l.from, l.to})
            if (finite(p)) {
                lo = glm::min(lo, Vec2(p));
                hi = glm::max(hi, Vec2(p));
            }
    if (lo.x > hi.x) return;
    const Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
    const Vec2 box_min(screen.x * 0.05f, screen.y * 0.5f), box_size(screen.x * 0.9f, screen.y * 0.45f);
    auto to_screen = [&](const Vec3& p) {
        const Vec2 f = (Vec2(p) - lo) / span;
        return Vec2(box_min.x + f.x * box_size.x, box_min.y + (1.0f - f.y) * box_size.y);  // y down
    };
    batch_.begin(static_cast<int>(screen.x), static_cast<int>(screen.y), atlas_.texture());
    if (!batch_.valid()) return;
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
        if (!finite(l.from) || !finite(l.to)) continue;
        const Vec2 a = to_screen(l.from), b = to_screen(l.to);
        Vec2 along = b - a;
        const float length = glm::length(along);
        if (length < 1e-4f) continue;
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
    batch_.end();
}

}  // namespace zv
