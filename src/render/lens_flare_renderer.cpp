/*
 * Draws flares as rows of additive quads, built on the CPU every frame and dimmed on the GPU.
 * draw() projects a flare's light to the screen, then appends six vertices for each entry of
 * kSprites, all carrying the light's position beside their own corner. The vertex shader samples
 * the scene's depth around that position and places the quad; the fragment shader shapes it as a
 * glow or a ring. The constructor, draw() and the vertex shader must agree on the order of floats
 * in a vertex.
 */
#include "render/lens_flare_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/light.h"
#include "render/camera_view.h"
#include "render/float_vertex_layout.h"
#include "render/frame_scene.h"

namespace zv {

namespace {

// light position (ndc x, y, window depth), corner, size, colour, kind
constexpr int kFloatsPerVertex = 3 + 2 + 1 + 4 + 1 + 2;

// Each tap that passes adds 0.2, so a light with two of its five taps covered flares at 0.6. A tap
// off the screen counts as covered, which fades a light at the edge. A sprite's six vertices hold
// the same light, so they agree on the result.
const char* kVertex = R"(
layout(location = 0) in vec3 a_light;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in float a_size;
layout(location = 3) in vec4 a_color;
layout(location = 4) in float a_kind;
layout(location = 5) in vec2 a_along;
uniform float u_aspect;
uniform sampler2D u_depth;
out vec2 v_corner;
out vec4 v_color;
out float v_kind;
void main() {
    // How much of the light shows: five depth taps around it.
    vec2 uv = a_light.xy * 0.5 + 0.5;
    float seen = 0.0;
    vec2 spread = vec2(0.006 / u_aspect, 0.006);
    vec2 taps[5] = vec2[5](vec2(0.0), vec2(1.0, 0.0), vec2(-1.0, 0.0), vec2(0.0, 1.0), vec2(0.0, -1.0));
    for (int i = 0; i < 5; ++i) {
        vec2 p = uv + taps[i] * spread;
        bool inside = p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0;
        seen += inside && textureLod(u_depth, p, 0.0).r >= a_light.z ? 0.2 : 0.0;
    }
    // Ghosts lie on the line from the light through the centre of the screen.
    vec2 center = mix(a_light.xy, -a_light.xy, a_along.x);
    v_corner = a_corner;
    v_color = a_color * seen * a_along.y;
    v_kind = a_kind;
    gl_Position = vec4(center + a_corner * vec2(a_size / u_aspect, a_size), 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 v_corner;
in vec4 v_color;
in float v_kind;
layout(location = 0) out vec4 o_color;
void main() {
    float r = length(v_corner);
    float shape = v_kind < 0.5 ? exp(-r * r * 7.0) + 0.25 * exp(-r * r * 60.0)
                               : smoothstep(0.55, 0.8, r) * smoothstep(1.0, 0.85, r) + 0.15 * (1.0 - r);
    shape *= step(r, 1.0);
    o_color = vec4(v_color.rgb * v_color.a * shape, 0.0);
}
)";

struct Sprite {
    float along;  // 0 at the light, 1 mirrored through the centre
    float size;   // of the screen height
    float strength;
    Vec3 tint;
    float kind;  // 0 glow, 1 ring
};
// The shader scales the light's offset from the centre by 1 - 2 * along: 0.35 lands at 0.3 of it,
// 1.6 at -2.2, on the far side. draw() takes along == 0 as the glow, so another entry at 0 would
// grow with brightness too.
constexpr Sprite kSprites[] = {
    {0.0f, 0.32f, 0.9f, {1.0f, 1.0f, 1.0f}, 0.0f},
    {0.35f, 0.05f, 0.25f, {0.7f, 0.8f, 1.0f}, 0.0f},
    {0.6f, 0.09f, 0.18f, {1.0f, 0.8f, 0.5f}, 1.0f},
    {0.9f, 0.04f, 0.3f, {0.6f, 1.0f, 0.7f}, 0.0f},
    {1.25f, 0.14f, 0.14f, {0.8f, 0.7f, 1.0f}, 1.0f},
    {1.6f, 0.06f, 0.2f, {1.0f, 0.7f, 0.6f}, 0.0f},
};

bool is_directional(const Object& o, const FrameScene& scene) {
    if (&o == scene.sun_object) return true;
    auto* light = o.get_component<Light>();
    return light && light->kind == "directional";
}

}  // namespace

LensFlareRenderer::LensFlareRenderer(bool gles, Log& log) {
    if (program_.build("lens flares", kVertex, kFragment, gles, log)) {
        aspect_ = program_.location("u_aspect");
        depth_ = program_.location("u_depth");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // These counts follow the shader's locations 0 to 5 and the order in which draw() appends, and
    // add up to kFloatsPerVertex.
    bind_float_vertex_layout({3, 2, 1, 4, 1, 2});
    glBindVertexArray(0);
}

LensFlareRenderer::~LensFlareRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void LensFlareRenderer::draw(const FrameScene& scene, const CameraView& view,
                             GLuint depth_texture) {
    if (scene.flares.empty() || !program_.valid()) return;
    vertices_.clear();
    Mat4 vp = view.projection * view.view;
    for (const LensFlare* flare : scene.flares) {
        if (flare->brightness <= 0.0f) continue;
        const Object& o = flare->object();
        bool sun = is_directional(o, scene);
        // Forward is the way the light shines, so the sun lies backwards from the eye, placed
        // short of the far plane.
        Vec3 at =
            sun ? view.eye - glm::normalize(o.forward()) * (view.far_clip * 0.9f) : o.position();
        Vec4 clip = vp * Vec4(at, 1.0f);
        // Behind the eye w is negative, and dividing by it would mirror the light onto the screen.
        if (clip.w <= 1e-4f) continue;
        Vec3 ndc = Vec3(clip) / clip.w;
        if (std::fabs(ndc.x) > 1.1f || std::fabs(ndc.y) > 1.1f) continue;
        // The sun is seen where nothing is drawn (the far plane); a lamp where nothing is nearer.
        float depth = sun ? 0.99999f : std::min(ndc.z * 0.5f + 0.5f, 0.99999f) - 1e-4f;
        float b = std::min(flare->brightness, 4.0f);
        // Ghosts fade as the light moves off-centre, as real ones do.
        float centred = std::max(0.0f, 1.0f - 0.5f * glm::length(Vec2(ndc)));
        for (const Sprite& s : kSprites) {
            // At brightness 4 the glow grows to 0.64 and its strength is 0.9 * 1.5 = 1.35. With
            // the light at (0.6, 0.8) centred is 0.5, so the first ghost gets 0.25 * 1 * 0.5 =
            // 0.125.
            float size = s.along == 0.0f ? s.size * std::sqrt(b) : s.size;
            float strength =
                s.strength * (s.along == 0.0f ? std::min(b, 1.5f) : std::min(b, 1.0f) * centred);
            Vec3 c = Vec3(flare->color) * s.tint;
            const Vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const Vec2& k : corners)
                vertices_.insert(vertices_.end(), {ndc.x, ndc.y, depth, k.x, k.y, size, c.r, c.g,
                                                   c.b, flare->color.a, s.kind, s.along, strength});
        }
    }
    if (vertices_.empty()) return;
    program_.use();
    glUniform1f(aspect_, view.aspect);
    glUniform1i(depth_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depth_texture);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
    // The shader has already tested the light's depth; a ghost lies elsewhere on screen, where the
    // depth says nothing about the light.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    glDisable(GL_BLEND);
}

}  // namespace zv
