#pragma once

// A picture drawn over its UiRect: one of `pictures` (names of images the renderer knows),
// chosen by index, so a medal or a gear indicator switches pictures by number. `tint` multiplies
// the picture's colour and opacity; `fill_amount` 0..1 draws only that fraction from the left
// (fuel and progress bars). Images take taps by default, so a backdrop blocks what is behind it.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class UiImage : public Component {
  public:
    std::vector<std::string> pictures;
    int picture = 0;
    Color tint{1.0f};
    float fill_amount = 1.0f;
    bool raycast_target = true;

    // The picture shown; "" when the index is outside the list (drawn as a plain rectangle of the
    // tint colour, as common toolkits draw an image without a picture).
    const std::string& current_picture() const;
    // Shows the picture of that name, adding it to `pictures` when the list lacks it.
    void show_picture(const std::string& name);
};

}  // namespace zv
