#pragma once

// Lens flares: where a flare's object (a lamp, the sun) is seen on screen, a glow at the light and
// a row of faint ghosts along the line through the screen's centre, added to the picture. The
// glow's size and strength follow the flare's brightness. Hidden lights flare less: the scene's
// depth is sampled around the light, so a truck passing in front of the sun dims it smoothly. A
// flare on the sun's object (or on any directional light) sits in the sky, in the sun's direction.

#include <vector>

#include "engine/math.h"
#include "render/shader_program.h"

namespace zv {

class Log;
struct CameraView;
struct FrameScene;

class LensFlareRenderer {
  public:
    LensFlareRenderer(bool gles, Log& log);
    ~LensFlareRenderer();
    LensFlareRenderer(const LensFlareRenderer&) = delete;
    LensFlareRenderer& operator=(const LensFlareRenderer&) = delete;

    // Over the bound target (colour only), reading the scene's depth texture.
    void draw(const FrameScene& scene, const CameraView& view, GLuint depth_texture);

  private:
    ShaderProgram program_;
    GLint aspect_ = -1, depth_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
};

}  // namespace zv
