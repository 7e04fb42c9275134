#pragma once

// One triangle that covers the viewport, its corners made in the vertex shader from gl_VertexID
// (so it needs no vertex buffer, only the empty vertex array a core context insists on). Passes
// that shade every pixel (sky, post effects) draw it.

#include <epoxy/gl.h>

namespace zv {

class FullscreenTriangle {
  public:
    FullscreenTriangle();
    ~FullscreenTriangle();
    FullscreenTriangle(const FullscreenTriangle&) = delete;
    FullscreenTriangle& operator=(const FullscreenTriangle&) = delete;

    void draw() const;

    // The vertex shader every such pass shares: v_uv 0..1 over the viewport, v_ndc -1..1, depth at
    // the far plane.
    static const char* vertex_shader();

  private:
    GLuint vao_ = 0;
};

}  // namespace zv
