#pragma once

// Interface quads in as few draw calls as the pictures allow: every quad carries its own colour,
// corner radius, border and kind (a flat shape, a glyph from the font atlas, or a picture from the
// bound image texture), so a run of quads only breaks when the image texture changes. Corners are
// window pixels with y down; rounded corners and their edges are smoothed over one pixel, or over
// `softness` pixels for a soft shadow (whose quad is grown by `inset` all round, the shape being
// the quad less that inset).
//
// A frame's quads are recorded first (begin, set_image, add, end: no drawing) and drawn by
// submit(), so the renderer can tell from signature() whether the interface looks as it did in
// the frame before without drawing it.

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "render/shader_program.h"

namespace zv {

class Log;

struct UiQuad {
    // Image takes the texture's alpha; Picture (a camera's off-screen picture) is opaque.
    enum class Kind { Shape, Glyph, Image, Picture };
    Vec2 corners[4];      // top left, top right, bottom right, bottom left
    Vec4 uv{0, 0, 1, 1};  // left, top, right, bottom
    Vec2 size{0.0f};      // of the unturned rectangle, pixels (for the corner radius)
    Color color{1.0f};
    float radius = 0.0f;
    float gradient = 0.0f;  // lighter at the top by this fraction, darker at the bottom
    float softness = 1.0f;  // pixels the edge fades over
    float inset = 0.0f;     // pixels between the quad's edge and the shape's
    float border = 0.0f;    // pixels of `border_color` inside the shape's edge
    Color border_color{0.0f};
    float grey = 0.0f;  // a picture's colour drained towards its grey by this fraction
    Kind kind = Kind::Shape;
};

class UiBatch {
  public:
    UiBatch(bool gles, Log& log);
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool valid() const { return program_.valid(); }
    void begin(int width, int height, GLuint font_texture);
    void set_image(GLuint texture);
    void add(const UiQuad& quad);
    void end() {}
    // Draws what was recorded over the bound window framebuffer.
    void submit();
    // Everything the recorded quads depend on, as one number: equal signatures draw equal pictures.
    std::uint64_t signature() const;
    int draw_calls() const { return draw_calls_; }

  private:
    struct Run {
        GLuint image = 0;
        std::size_t first = 0;  // vertex
    };

    ShaderProgram program_;
    GLint screen_ = -1, font_ = -1, image_ = -1;
    GLuint vao_ = 0, vbo_ = 0;
    int width_ = 0, height_ = 0;
    GLuint font_texture_ = 0;
    std::vector<float> vertices_;
    std::vector<Run> runs_;
    int draw_calls_ = 0;
};

}  // namespace zv
