#pragma once

// The last step of the 3D picture: the scene target scaled to the window (the render scale), with
// the screen camera's post effects when it has them switched on:
//   bloom          bright pass into a quarter-size picture, blurred across and down (by the
//                  effect's radius, a fraction of the screen height) and added back. The scene
//                  target is 8 bits a channel and clips at white, so the scene passes leave how
//                  far each opaque pixel shone past white (0..3 times more) in its alpha; the
//                  bright pass rebuilds the brightness from both, which is what makes a lamp or
//                  the sun glow while a white wall in sunlight does not.
//   colour grading exposure, a soft shoulder that rolls highlights off instead of clipping
//                  them, contrast around mid grey, saturation and a tint (warm by default)
// and, when the renderer asks for it, anti-aliasing as an edge filter of the scene's picture (the
// quality levels' multisampling, on a driver that pays for multisampling in full).
// Each combination is a shader variant of its own, built when first used; a variant a driver
// cannot build leaves that effect out and says so once, and with no shader at all the picture is
// copied by a framebuffer blit.

#include "render/fullscreen_triangle.h"
#include "render/render_target.h"
#include "render/shader_program.h"

namespace zv {

class Log;
class PostEffects;

class PostProcessor {
  public:
    PostProcessor(bool gles, Log& log);

    // Draws `scene` into the window's framebuffer of width x height; `filter_edges` smooths its
    // edges on the way.
    void present(const RenderTarget& scene, const PostEffects* effects, int width, int height,
                 bool filter_edges = false);
    // The bloom pictures of the last frame that had bloom (tests and benchmarks).
    const RenderTarget& bloom_target() const { return bloom_a_; }

  private:
    enum Variant { kPlain = 0, kBloom = 1, kGrade = 2, kEdges = 4, kVariants = 8 };
    struct Composite {
        bool tried = false;
        ShaderProgram program;
        GLint scene = -1, scene_texel = -1, bloom = -1, bloom_intensity = -1, exposure = -1,
              contrast = -1, saturation = -1, tint = -1;
    };
    bool bloom(const RenderTarget& scene, const PostEffects& effects);
    const Composite& composite(int variant);

    bool gles_;
    Log& log_;
    Composite composite_[kVariants];
    ShaderProgram bright_, blur_;
    GLint bright_source_ = -1, bright_texel_ = -1, bright_threshold_ = -1;
    GLint blur_source_ = -1, blur_step_ = -1;
    RenderTarget bloom_a_, bloom_b_;
    FullscreenTriangle triangle_;
};

}  // namespace zv
