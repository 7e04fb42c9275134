#pragma once

// A region that collects pointer drags which start on it (a steering wheel, a camera look area).
// Moves of every pointer that went down on it add up into this frame's drag_delta(), in window
// pixels (y down); the drag goes on when the pointer leaves the area, until it lets go.

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class UiDragArea : public Component {
  public:
    Vec2 drag_delta() const;
    bool dragging() const { return holders_ > 0; }
    // Where the latest pointer that moved on it is, window pixels.
    Vec2 pointer_position() const { return position_; }

    void on_disable() override;

  private:
    friend class UiModel;
    void hold(const Vec2& at);
    void move(const Vec2& to, const Vec2& by, std::uint64_t frame);
    void let_go();

    int holders_ = 0;
    Vec2 delta_{0.0f};
    std::uint64_t delta_frame_ = 0;  // the frame `delta_` belongs to
    Vec2 position_{0.0f};
};

}  // namespace zv
