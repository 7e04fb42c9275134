/*
 * Draws a viewport-covering triangle; a GL context must be current from construction to
 * destruction.
 */
#include "render/fullscreen_triangle.h"

namespace zv {

FullscreenTriangle::FullscreenTriangle() { glGenVertexArrays(1, &vao_); }

FullscreenTriangle::~FullscreenTriangle() { glDeleteVertexArrays(1, &vao_); }

void FullscreenTriangle::draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

const char* FullscreenTriangle::vertex_shader() {
    // Vertices 0, 1, 2 land at (-1,-1), (3,-1), (-1,3) in v_ndc.
    return R"(
out vec2 v_uv;
out vec2 v_ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    v_ndc = p * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";
}

}  // namespace zv
