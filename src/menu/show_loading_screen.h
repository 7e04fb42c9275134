#pragma once

// Fades a black cover in when its object is loaded (for a loading screen: the first time the
// screen is shown): clear at first, opaque after about 0.15 s of game time, and opaque from then
// on.
//
// Scene fields:
//   BlackScreenImg  the cover: an object with a UiPanel, whose opacity is set (its own object when
//                   unset)
//   AlphaBS         the current opacity

#include "engine/component.h"

namespace zv {

class UiPanel;

class ShowLoadingScreen : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr float kFadePerSecond = 6.5f;

    ObjectHandle BlackScreenImg;
    float AlphaBS = 0.0f;

    void awake() override;
    void update() override;
    std::string validate(const TypeRegistry& registry) const override;

  private:
    UiPanel* cover() const;
};

}  // namespace zv
