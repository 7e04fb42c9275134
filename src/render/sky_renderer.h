#pragma once

// The sky dome: a gradient from the horizon colour to the zenith colour with the sun's disc and
// glow, drawn behind everything (after the opaque meshes, only where they left the far plane, so
// no pixel is shaded twice). Below the horizon it fades into a darker haze of the fog colour, for
// the places a level's ground does not reach.

#include "render/fullscreen_triangle.h"
#include "render/shader_program.h"

namespace zv {

class Log;
struct CameraView;
struct SkyLook;

class SkyRenderer {
  public:
    SkyRenderer(bool gles, Log& log);
    // Into the bound target, with depth testing against what is already drawn.
    void draw(const SkyLook& sky, const CameraView& view);

  private:
    ShaderProgram program_;
    FullscreenTriangle triangle_;
    GLint inverse_view_projection_ = -1, zenith_ = -1, horizon_ = -1, fog_ = -1, to_sun_ = -1,
          sun_color_ = -1;
};

}  // namespace zv
