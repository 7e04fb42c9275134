#pragma once

// Draws the interface model at window resolution over the 3D picture: every element of
// UiModel::elements() back to front, each with the opacity the model worked out, in the
// interface's one style (ui_style.h).
//   image   its picture (picture_look.h) times its tint; on a button, times the button's look
//           colour (normal, pressed, disabled) and in the button's shape for that look;
//           fill_amount cuts it from the left
//   slider  a track, the filled part up to the value and a round handle
//   label   its text in the face of its part, at font_size times the canvas scale or smaller to
//           fit its rectangle (label_fitter.h), aligned and wrapped on word boundaries
// An element turned by its object's rotation (a spinner, a flipping medal) is drawn turned about
// its pivot, with everything under it; layout and taps are the model's and stay unturned. What
// lies on a pressed button sinks with it.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "render/glyph_atlas.h"
#include "render/icon_atlas.h"
#include "render/label_fitter.h"
#include "render/picture_look.h"
#include "render/ui_batch.h"

namespace zv {

class Log;
class Object;
class RenderTarget;
class TextureLibrary;
class UiImage;
class UiLabel;
class UiSlider;
struct DebugLine;
struct UiElement;

struct UiTargetRequest {
    std::string name;
    int width = 0;
    int height = 0;
};

class UiRenderer {
  public:
    using TargetLookup = std::function<const RenderTarget*(const std::string& name)>;

    UiRenderer(bool gles, Log& log, const std::string& asset_dir, TextureLibrary& textures);

    // Picture names that stand for a camera's target besides "rt:NAME": the names of the objects
    // carrying target cameras (scene data names the mirror's picture after its camera object).
    void set_target_names(std::unordered_map<std::string, std::string> picture_to_target) {
        picture_targets_ = std::move(picture_to_target);
    }
    // The off-screen pictures the interface shows, at the largest size it shows each.
    std::vector<UiTargetRequest> target_requests(const std::vector<UiElement>& elements) const;

    // Lays the interface out into quads (nothing is drawn yet); `targets` gives the off-screen
    // pictures, which must exist by now though they are drawn later in the frame.
    void prepare(const std::vector<UiElement>& elements, const Vec2& screen,
                 const TargetLookup& targets);
    // What prepare() laid out, as one number: equal signatures draw equal pictures.
    std::uint64_t signature() const { return batch_.signature(); }
    // Draws what prepare() laid out over the window.
    void submit() { batch_.submit(); }
    // The development plot over everything, added to what prepare() laid out: the debug lines' x
    // and y fitted into the lower half of the screen on a dark backdrop (their depth is not
    // drawn), each line a pixel and a half wide.
    void draw_plot(const std::vector<DebugLine>& lines, const Vec2& screen);
    int draw_calls() const { return batch_.draw_calls(); }
    LabelFitter& fitter() { return fitter_; }

  private:
    struct Placement;
    struct ButtonState;
    void draw_image(const Placement& at, const UiImage& image, const Color& tint,
                    const ButtonState& button, const TargetLookup& targets);
    void draw_slider(const Placement& at, const UiSlider& slider, float opacity, bool has_track);
    // The target a picture name shows, "" when it shows none.
    std::string target_of(const std::string& picture) const;
    // The look a picture name picks, worked out once per name.
    const PictureLook& look_of(const std::string& picture);
    bool has_raised_image(const Object& o);
    float offset_on_button(const Object& object, const Vec2& screen);
    void draw_label(const Placement& at, const UiLabel& label, const Object& object, float opacity);
    void draw_glyphs(const Placement& at, const FittedText& text, int face, const Color& color,
                     Vec2 offset, int outline, float slant, float gradient);

    // Shapes of the style, in window pixels.
    void panel(const Placement& at, float x, float y, float w, float h, const Color& color,
               float radius, float gradient);
    void shadow(const Placement& at, float x, float y, float w, float h, float radius,
                float softness, float alpha);
    void card(const Placement& at, const Color& color, float fill, bool square);
    void raised_button(const Placement& at, const Color& color, float fill,
                       const ButtonState& button, bool square);
    void choice_card(const Placement& at, const Color& tint, float opacity);
    void icon(const Placement& at, Icon which, const Color& color, float fill,
              const ButtonState& button);
    // `aspect`: the picture's own width over height, 0 to show it whole whatever the shape.
    void picture(const Placement& at, GLuint texture, float aspect, bool mirror, const Color& color,
                 float fill, const ButtonState& button, bool locked);

    TextureLibrary& textures_;
    std::unordered_map<std::string, std::string> picture_targets_;
    std::unordered_map<std::string, PictureLook> looks_;
    LabelFitter fitter_;
    GlyphAtlas atlas_;
    IconAtlas icons_;
    UiBatch batch_;
    Vec2 batch_screen_{0.0f};  // the window the quads are laid out for
};

}  // namespace zv
