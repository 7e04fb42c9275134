#pragma once

// The game camera's post effects as the game switches them: colour grading and bloom. The
// renderer reads the switches; their parameters are the camera's scene data. It sits on the
// object that carries the Camera it applies to (the "Camera" child of "MainCameraGame"); the
// renderer applies the effects of the camera it draws through, and none when the switch is off,
// the component is disabled or absent.
//
// Parameters, with the renderer's meaning:
//   grading_exposure     stops of exposure before the tone curve (0 leaves it)
//   grading_contrast     around mid grey; 1 leaves it
//   grading_saturation   0 grey, 1 leaves it
//   grading_tint         multiplies the colour (white leaves it); alpha unused
//   bloom_threshold      brightness (linear, 1 = white) above which pixels glow
//   bloom_intensity      how much of the glow is added back
//   bloom_radius         spread of the glow as a fraction of the screen height

#include "engine/component.h"

namespace zv {

class PostEffects : public Component {
  public:
    static void bind(TypeRegistry& registry);

    bool color_grading = false;
    bool bloom = false;

    float grading_exposure = 0.1f;
    float grading_contrast = 1.08f;
    float grading_saturation = 1.12f;
    Color grading_tint{1.0f, 0.98f, 0.95f, 1.0f};
    float bloom_threshold = 0.9f;
    float bloom_intensity = 0.5f;
    float bloom_radius = 0.02f;

    // What the renderer asks: the switch is on and the component live.
    bool grading_active() const { return color_grading && live(); }
    bool bloom_active() const { return bloom && live(); }
};

}  // namespace zv
