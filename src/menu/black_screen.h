#pragma once

// Fades a black cover out when the scene starts: opaque at the start, clear after 2 s of game time
// (it loses half its opacity a second), then the cover object is removed. It stands still while
// the game is paused at time scale 0.
//
// Scene fields:
//   BlackScreenImg  the cover: an object with a UiPanel, whose opacity is set (its own object when
//                   unset)
//   AlphaBS         the current opacity

#include "engine/component.h"

namespace zv {

class UiPanel;

class BlackScreen : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr float kFadePerSecond = 0.5f;

    ObjectHandle BlackScreenImg;
    float AlphaBS = 1.0f;

    void start() override;
    void update() override;
    std::string validate(const TypeRegistry& registry) const override;

  private:
    UiPanel* cover() const;
};

}  // namespace zv
