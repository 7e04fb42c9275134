/*
 * Sums pointer moves per frame, stamping the sum with its frame number so that an old sum reads as
 * zero without being reset.
 */
#include "engine/ui_drag_area.h"

#include "engine/engine.h"

namespace zv {

Vec2 UiDragArea::drag_delta() const {
    return delta_frame_ == engine().time().frame ? delta_ : Vec2(0.0f);
}

void UiDragArea::hold(const Vec2& at) {
    ++holders_;
    position_ = at;
}

void UiDragArea::move(const Vec2& to, const Vec2& by, std::uint64_t frame) {
    if (delta_frame_ != frame) {
        delta_ = Vec2(0.0f);
        delta_frame_ = frame;
    }
    delta_ += by;
    position_ = to;
}

void UiDragArea::let_go() {
    // The count may already be zero after on_disable.
    if (holders_ > 0) --holders_;
}

void UiDragArea::on_disable() {
    holders_ = 0;
    delta_frame_ = 0;
}

}  // namespace zv
