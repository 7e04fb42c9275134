#pragma once

// A group of interface elements shown, hidden and faded together.
//   opacity        0..1; an element's opacity is the product of the panels above it
//   accepts_input  false: nothing on or under this panel takes taps, and taps fall through to
//                  whatever is drawn behind it (a panel fading out does not swallow the screen)
//   animations     named tweens of the panel's opacity and of its UiRect's scale, in game time
//
// In scene data an animation is
//   {"name": "Show_Panel", "length": 0.25, "from_opacity": 0, "to_opacity": 1,
//    "from_scale": 0.8, "to_scale": 1}
// where each from/to pair is optional (absent: that value is left alone) and a scale is one number
// or a list of 2 or 3.
//
// Animations advance in the panel's update by the scaled frame time, so they stall while the game
// is paused at time scale 0 and do not run while the panel's object is inactive. play() sets the
// start values at once; the last step lands exactly on the end values.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace zv {

struct UiPanelAnimation {
    std::string name;
    float length = 0.0f;  // seconds of game time
    bool animates_opacity = false;
    float from_opacity = 1.0f;
    float to_opacity = 1.0f;
    bool animates_scale = false;
    Vec3 from_scale{1.0f};
    Vec3 to_scale{1.0f};
};

template <>
struct FieldCodec<UiPanelAnimation> {
    static const char* kind() { return "animation"; }
    static Value to_value(const UiPanelAnimation& a);
    static std::string from_json(const nlohmann::json& j, UiPanelAnimation& out, LoadContext& ctx);
    static std::string from_text(std::string_view, UiPanelAnimation&, Scene&) {
        return "an animation cannot be set from text";
    }
};

class UiPanel : public Component {
  public:
    float opacity = 1.0f;
    bool accepts_input = true;
    std::vector<UiPanelAnimation> animations;

    // Starts the named animation from its beginning, replacing one that runs; false (and a log
    // line) when the panel has no animation of that name.
    bool play(std::string_view name);
    // Its length in seconds, 0 when the panel has no animation of that name.
    float animation_length(std::string_view name) const;
    bool playing() const { return playing_ >= 0; }
    // The name of the running animation, "" when none runs.
    std::string_view playing_name() const;

    void update() override;

  private:
    const UiPanelAnimation* find(std::string_view name) const;
    void apply(const UiPanelAnimation& a, float t);

    int playing_ = -1;  // index into `animations`
    double elapsed_ = 0.0;
};

}  // namespace zv
