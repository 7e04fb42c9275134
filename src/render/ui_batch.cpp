/*
 * Records coloured, rounded or textured rectangles as plain floats and later draws them over the
 * window, one draw call per stretch that shares an image texture. begin() empties the record and
 * fixes the frame's size and font texture; set_image() and add() then append to two lists that
 * must stay in step, the vertices and the runs that index into them. submit() uploads the vertices
 * once and walks the runs, while signature() hashes the same data. Neither changes the record, so
 * a frame can be hashed first and drawn afterwards, or drawn again.
 */
#include "render/ui_batch.h"

#include "render/float_vertex_layout.h"
#include "render/signature_hash.h"

namespace zv {

namespace {

// position, uv, local position, size, colour, radius / kind / gradient / softness, border colour,
// border / inset / grey
constexpr int kFloatsPerVertex = 2 + 2 + 2 + 2 + 4 + 4 + 4 + 3;

// Turns window pixels into clip space with y flipped: in a window 1280 wide, x = 320 gives -0.5,
// and y = 0 lands on the top edge at +1. The attribute locations follow the float order that add()
// writes.
const char* kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_size;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_params;
layout(location = 6) in vec4 a_border_color;
layout(location = 7) in vec3 a_shape;
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
out vec2 v_size;
out vec4 v_color;
out vec4 v_params;
out vec4 v_border_color;
out vec3 v_shape;
void main() {
    v_uv = a_uv;
    v_local = a_local;
    v_size = a_size;
    v_color = a_color;
    v_params = a_params;
    v_border_color = a_border_color;
    v_shape = a_shape;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec2 v_size;
in vec4 v_color;
in vec4 v_params;
in vec4 v_border_color;
in vec3 v_shape;
uniform sampler2D u_font;
uniform sampler2D u_image;
layout(location = 0) out vec4 o_color;
void main() {
    vec4 c = v_color;
    float kind = v_params.y;
    if (kind > 2.5) {
        vec3 picture = texture(u_image, v_uv).rgb;
        picture = mix(picture, vec3(dot(picture, vec3(0.2126, 0.7152, 0.0722))), v_shape.z);
        c.rgb *= picture;
    } else if (kind > 1.5) c *= texture(u_image, v_uv);
    else if (kind > 0.5) c.a *= texture(u_font, v_uv).r;
    float radius = v_params.x, border = v_shape.x, inset = v_shape.y;
    if (radius > 0.0 || border > 0.0 || inset > 0.0) {
        vec2 half_size = v_size * 0.5 - inset;
        float r = min(radius, min(half_size.x, half_size.y));
        vec2 q = abs(v_local - v_size * 0.5) - (half_size - r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        if (border > 0.0) c = mix(v_border_color, c, clamp(-d - border + 0.5, 0.0, 1.0));
        c.a *= clamp(0.5 - d / max(v_params.w, 1.0), 0.0, 1.0);
    }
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
    // Both must be bound before the layout call: a vertex array remembers the buffer that was
    // bound when its attributes were set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    bind_float_vertex_layout({2, 2, 2, 2, 4, 4, 4, 3});
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void UiBatch::begin(int width, int height, GLuint font_texture) {
    draw_calls_ = 0;
    vertices_.clear();
    runs_.clear();
    width_ = width;
    height_ = height;
    font_texture_ = font_texture;
}

// A run starts at the vertex the next quad will get, so this must come before the add() it is
// meant for.
void UiBatch::set_image(GLuint texture) {
    if (!runs_.empty() && runs_.back().image == texture) return;
    std::size_t first = vertices_.size() / kFloatsPerVertex;
    // A run that has no quads yet just changes its picture.
    if (!runs_.empty() && runs_.back().first == first)
        runs_.back().image = texture;
    else
        runs_.push_back({texture, first});
}

void UiBatch::add(const UiQuad& q) {
    if (!valid()) return;
    // Quads added before any set_image() still need a run to be drawn by, here one with no
    // texture.
    if (runs_.empty()) runs_.push_back({0, 0});
    // Corners, local positions and uv go round in the same order from the top left, so one index
    // picks matching values for the two triangles that share the diagonal from 0 to 2. A quad
    // takes 6 vertices of 23 floats; their order must match the layout in the constructor and the
    // shader's locations.
    const Vec2 local[4] = {{0, 0}, {q.size.x, 0}, {q.size.x, q.size.y}, {0, q.size.y}};
    const Vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.z, q.uv.y}, {q.uv.z, q.uv.w}, {q.uv.x, q.uv.w}};
    float kind = static_cast<float>(static_cast<int>(q.kind));
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.insert(vertices_.end(), {q.corners[i].x,
                                           q.corners[i].y,
                                           uv[i].x,
                                           uv[i].y,
                                           local[i].x,
                                           local[i].y,
                                           q.size.x,
                                           q.size.y,
                                           q.color.r,
                                           q.color.g,
                                           q.color.b,
                                           q.color.a,
                                           q.radius,
                                           kind,
                                           q.gradient,
                                           q.softness,
                                           q.border_color.r,
                                           q.border_color.g,
                                           q.border_color.b,
                                           q.border_color.a,
                                           q.border,
                                           q.inset,
                                           q.grey});
}

std::uint64_t UiBatch::signature() const {
    SignatureHash h;
    h.add(width_);
    h.add(height_);
    h.add(font_texture_);
    // Where the runs start is hashed too, since the same vertices split differently between two
    // images make another picture.
    for (const Run& r : runs_) {
        h.add(r.image);
        h.add(r.first);
    }
    h.add_bytes(vertices_.data(), vertices_.size() * sizeof(float));
    return h.value();
}

void UiBatch::submit() {
    draw_calls_ = 0;
    if (!valid()) return;
    // The window is bound and its viewport set even when there are no quads to draw.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    const std::size_t count = vertices_.size() / kFloatsPerVertex;
    if (!count) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps its own alpha (opaque), so a screenshot is never see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.use();
    glUniform2f(screen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(font_, 0);
    glUniform1i(image_, 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    // A run ends where the next one starts, the last at the vertex count. One opened by a
    // set_image() that no quad followed has no length and is skipped.
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        std::size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : count;
        if (end <= runs_[i].first) continue;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, runs_[i].image);
        // Back to unit 0, so the font stays bound there and later code finds the usual active
        // unit.
        glActiveTexture(GL_TEXTURE0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runs_[i].first),
                     static_cast<GLsizei>(end - runs_[i].first));
        ++draw_calls_;
    }
    glDisable(GL_BLEND);
}

}  // namespace zv
