/*
 * Computes the scale and root frame for a screen size, and finds the canvas that governs an
 * object.
 */
#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>

namespace zv {

float UiCanvas::scale_factor(const Vec2& screen) const {
    // A degenerate reference or screen would give 0 or infinity; fall back to 1:1.
    if (reference_resolution.x <= 0.0f || reference_resolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    // Averaging logarithms blends the ratios geometrically: 2400 x 1080 against 1920 x 1080 gives
    // ratios 1.25 and 1, so match 0.5 yields about 1.118.
    float t = std::clamp(match, 0.0f, 1.0f);
    float log_w = std::log2(screen.x / reference_resolution.x);
    float log_h = std::log2(screen.y / reference_resolution.y);
    return std::exp2(log_w + (log_h - log_w) * t);
}

UiFrame UiCanvas::root_frame(const Vec2& screen) const {
    float s = scale_factor(screen);
    UiFrame frame;
    frame.scale = Vec2(s);
    frame.size = screen / s;
    return frame;
}

const UiCanvas* UiCanvas::outermost_of(const Object& object) {
    const UiCanvas* found = nullptr;
    // Climbs to the root without stopping, so the last enabled canvas met, the outermost, wins.
    for (const Object* o = &object; o; o = o->parent())
        if (auto* c = o->get_component<UiCanvas>(); c && c->enabled()) found = c;
    return found;
}

}  // namespace zv
