/*
 * Computes layout with y up, frame by frame from the canvas down, and turns the result into window
 * pixels with y down only in to_screen(). frame_of() climbs to collect the ancestors, then applies
 * place_in() from the outermost inwards, since each frame depends on its parent's.
 */
#include "engine/ui_rect.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_canvas.h"
#include "engine/ui_model.h"

namespace zv {

UiFrame UiRect::place_in(const UiFrame& parent) const {
    Vec2 box_min = parent.min + parent.size * anchor_min;
    Vec2 box_max = parent.min + parent.size * anchor_max;
    // With anchors at 0 and 1 in a parent 1920 wide, a size of -40 gives 1880.
    Vec2 own_size = (box_max - box_min) + size;
    Vec2 at = glm::mix(box_min, box_max, pivot) + anchored_position;
    UiFrame frame;
    frame.origin = parent.origin + parent.scale * at;
    frame.scale = parent.scale * Vec2(scale.x, scale.y);
    // Puts the pivot at local 0: a width of 100 with pivot 0.5 runs from -50 to 50.
    frame.min = -pivot * own_size;
    frame.size = own_size;
    return frame;
}

UiScreenRect UiRect::screen_rect() const {
    const UiModel* ui = engine().find_system<UiModel>();
    return screen_rect_of(object(), ui ? ui->screen_size() : UiModel::kDefaultScreen);
}

UiFrame UiRect::frame_of(const Object& object, const Vec2& screen) {
    const UiCanvas* canvas = UiCanvas::outermost_of(object);
    std::vector<const Object*> chain;  // from `object` up to, not including, the canvas's object
    for (const Object* o = &object; o && (!canvas || o != &canvas->object()); o = o->parent())
        chain.push_back(o);
    UiFrame frame = canvas ? canvas->root_frame(screen) : UiCanvas().root_frame(screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const UiRect* rect = (*it)->get_component<UiRect>()) frame = rect->place_in(frame);
    return frame;
}

UiScreenRect UiRect::screen_rect_of(const Object& object, const Vec2& screen) {
    return to_screen(frame_of(object, screen), screen);
}

UiScreenRect UiRect::to_screen(const UiFrame& frame, const Vec2& screen) {
    Vec2 a = frame.origin + frame.scale * frame.min;
    Vec2 b = frame.origin + frame.scale * (frame.min + frame.size);
    // A negative scale mirrors the rectangle; its screen extent is the same box either way.
    Vec2 lo = glm::min(a, b);
    Vec2 hi = glm::max(a, b);
    UiScreenRect r;
    r.x = lo.x;
    // The top edge is the larger y before the flip, hence hi: on a 1080 screen, hi.y of 1000
    // becomes 80.
    r.y = screen.y - hi.y;
    r.w = hi.x - lo.x;
    r.h = hi.y - lo.y;
    r.scale = glm::abs(frame.scale);
    return r;
}

}  // namespace zv
