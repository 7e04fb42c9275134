#pragma once

// Line segments drawn for developers only, as a plot over the game's picture: components add them
// during a frame and they last for that frame. Nothing is kept or drawn while the plot is hidden
// (the default, and always in players' hands); the automation console's `debuglines on` shows it.

#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace zv {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color{1.0f};
};

class DebugLines final : public EngineSystem {
  public:
    bool shown() const { return shown_; }
    void set_shown(bool shown);
    // Ignored while hidden, so code may draw every frame at no cost to players.
    void line(const Vec3& from, const Vec3& to, const Color& color) {
        if (shown_) lines_.push_back({from, to, color});
    }
    const std::vector<DebugLine>& lines() const { return lines_; }

    // A frame's lines go when the next frame begins (after the last frame was drawn).
    void begin_frame(Engine&) override { lines_.clear(); }

  private:
    bool shown_ = false;
    std::vector<DebugLine> lines_;
};

}  // namespace zv
