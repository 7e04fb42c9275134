#pragma once

// An off-screen picture the scene is drawn into: a colour texture and a depth texture that later
// passes sample (post effects, lens flare occlusion, the mirror in the interface). With samples > 1
// drawing goes into multisampled buffers and resolve() filters them down into the textures.

#include <epoxy/gl.h>

namespace zv {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count differs; false when the driver
    // refuses the framebuffer (then nothing is drawn into it). `depth` false: colour only.
    bool ensure(int width, int height, int samples, bool depth = true);
    // Binds the buffer to draw into and sets the viewport.
    void bind() const;
    // Multisampled: filters into the textures. Otherwise nothing to do.
    void resolve() const;
    // Binds the colour texture alone (no depth), for passes that draw over the resolved picture
    // while sampling its depth.
    void bind_color_only() const;

    bool valid() const { return valid_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    GLuint color_texture() const { return color_; }
    GLuint depth_texture() const { return depth_; }

  private:
    void release();

    int width_ = 0;
    int height_ = 0;
    int samples_ = 0;
    bool has_depth_ = true;
    bool valid_ = false;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint resolved_fbo_ = 0;
    GLuint color_only_fbo_ = 0;
    GLuint msaa_fbo_ = 0;
    GLuint msaa_color_ = 0;
    GLuint msaa_depth_ = 0;
};

}  // namespace zv
