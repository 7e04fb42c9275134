#pragma once

// Draws the interface model at window resolution over the 3D picture: every element of
// UiModel::elements() back to front, each with the opacity the model worked out.
//   image   its picture (picture_look.h) times its tint; on a button, times the button's look
//           colour (normal, pressed, disabled); fill_amount cuts it from the left
//   slider  a track, the filled part up to the value and a round handle
//   label   its text in the interface font at font_size times the canvas scale, aligned and
//           wrapped in its rectangle; light text gets a faint shadow so it reads over the road
// An element turned by its object's rotation (a spinner, a flipping medal) is drawn turned about
// its pivot, with everything under it; layout and taps are the model's and stay unturned.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "render/font.h"
#include "render/glyph_atlas.h"
#include "render/icon_atlas.h"
#include "render/ui_batch.h"

namespace zv {

class Log;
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

    void draw(const std::vector<UiElement>& elements, const Vec2& screen, const TargetLookup& targets);
    // The development plot over everything: the debug lines' x and y fitted into the lower half of
    // the screen on a dark backdrop (their depth is not drawn), each line a pixel and a half wide.
    void draw_plot(const std::vector<DebugLine>& lines, const Vec2& screen);
    int draw_calls() const { return batch_.draw_calls(); }
    Font& font() { return font_; }

private:
    struct Placement;
    void draw_image(const Placement& at, const UiImage& image, const Color& tint, const TargetLookup& targets);
    void draw_slider(const Placement& at, const UiSlider& slider, float opacity, bool has_track);
    // The target a picture name shows, "" when it shows none.
    std::string target_of(const std::string& picture) const;
    void draw_label(const Placement& at, const UiLabel& label, float opacity);
    void draw_text(const Placement& at, const UiLabel& label, const Color& color, const Vec2& offset, int pixel_size);
    void panel(const Placement& at, float x, float y, float w, float h, const Color& color, float radius, float gradient);

    TextureLibrary& textures_;
    std::unordered_map<std::string, std::string> picture_targets_;
    Font font_;
    GlyphAtlas atlas_;
    IconAtlas icons_;
    UiBatch batch_;
};

}  // namespace zv
