#include "render/float_vertex_layout.h"
#include "render/ui_batch.h"

namespace zv {

namespace {

// position, uv, local position, size, colour, radius / kind / gradient
constexpr int kFloatsPerVertex = 2 + 2 + 2 + 2 + 4 + 3;

const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_size;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec3 a_params;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec2 v_size;
out vec4 v_color;
out vec3 v_params;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_size = a_size;
    v_color = a_color;
    v_params = a_params;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec2 v_size;
in vec4 v_color;
in vec3 v_params;
uniform sampler2D u_font;
uniform sampler2D u_image;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = v_color;
    float radius = v_params.x;
    if (radius > 0.0) {
        vec2 q = abs(v_local - v_size * 0.5) - (v_size * 0.5 - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (v_params.y > 2.5) c.rgb *= texture(u_image, v_uv).rgb;
    else if (v_params.y > 1.5) c *= texture(u_image, v_uv);
    else if (v_params.y > 0.5) c.a *= texture(u_font, v_uv).r;
    c.rgb *= 1.0 + v_params.z * (0.5 - v_local.y / max(v_size.y, 1.0));
    if (c.a < 0.002) discard;
    o_color = c;
}
)";

}  // namespace

UiBatch::UiBatch(bool gles, Log& log) {
    if (program_.build("interface", kVertex, kFragment, gles, log)) {
        screen_ = program_.location("u_screen");
        font_ = program_.location("u_font");
        image_ = program_.location("u_image");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    bind_float_vertex_layout({2, 2, 2, 2, 4, 3});
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int width, int height, GLuint font_texture) {
    draw_calls_ = 0;
    vertices_.clear();
    image_texture_ = 0;
    if (!valid()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps its own alpha (opaque), so a screenshot is never see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.use();
    glUniform2f(screen_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(font_, 0);
    glUniform1i(image_, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture);
}

void UiBatch::set_image(GLuint texture) {
    if (texture == image_texture_) return;
    flush();
    image_texture_ = texture;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glActiveTexture(GL_TEXTURE0);
}

void UiBatch::add(const UiQuad& q) {
    if (!valid()) return;
    const Vec2 local[4] = {{0, 0}, {q.size.x, 0}, {q.size.x, q.size.y}, {0, q.size.y}};
    const Vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
    float kind = static_cast<float>(static_cast<int>(q.kind));
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.insert(vertices_.end(), {q.corners[i].x, q.corners[i].y, uv[i].x, uv[i].y, local[i].x, local[i].y,
                                           q.size.x, q.size.y, q.color.r, q.color.g, q.color.b, q.color.a, q.radius,
                                           kind, q.gradient});
}

void UiBatch::flush() {
    if (vertices_.empty() || !valid()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    ++draw_calls_;
    vertices_.clear();
}

void UiBatch::end() {
    flush();
    glDisable(GL_BLEND);
}

}  // namespace zv
