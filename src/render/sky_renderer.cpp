#include "render/sky_renderer.h"

#include "engine/log.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"

namespace zv {

namespace {

// The view ray comes from the vertex shader (the far-plane point, divided per pixel), so each
// pixel costs a gradient and the sun, not a matrix.
const char* kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec4 v_far;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_far = u_inverse_view_projection * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec4 v_far;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_fog;
uniform vec3 u_to_sun;
uniform vec3 u_sun_color;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 dir = normalize(v_far.xyz / v_far.w);
    float h = dir.y;
    vec3 above = mix(u_horizon, u_zenith, sqrt(clamp(h, 0.0, 1.0)));
    vec3 below = mix(u_fog, u_fog * 0.72, smoothstep(0.0, 0.25, -h));
    vec3 color = h >= 0.0 ? above : below;
    // A thin haze band of fog colour sits on the horizon, where distant terrain fades into it.
    color = mix(color, u_fog, exp(-abs(h) * 28.0) * 0.6);
    float d = max(dot(dir, normalize(u_to_sun)), 0.0);
    float above_horizon = smoothstep(-0.04, 0.02, u_to_sun.y);
    float disc = smoothstep(0.9994, 0.9997, d);
    float glow = pow(d, 48.0) * 0.45 + pow(d, 6.0) * 0.12;
    color += u_sun_color * (disc * 2.5 + glow) * above_horizon;
    // The sun shines past white: its glow is kept in alpha for the bloom.
    o_color = vec4(color, clamp((max(color.r, max(color.g, color.b)) - 1.0) / 3.0, 0.0, 1.0));
}
)";

}  // namespace

SkyRenderer::SkyRenderer(bool gles, Log& log) {
    if (!program_.build("sky", kSkyVertex, kSkyFragment, gles, log)) return;
    inverse_view_projection_ = program_.location("u_inverse_view_projection");
    zenith_ = program_.location("u_zenith");
    horizon_ = program_.location("u_horizon");
    fog_ = program_.location("u_fog");
    to_sun_ = program_.location("u_to_sun");
    sun_color_ = program_.location("u_sun_color");
}

void SkyRenderer::draw(const SkyLook& sky, const CameraView& view) {
    // Without its shader the target keeps its clear colour, which is already the horizon's.
    if (!program_.valid()) return;
    program_.use();
    // The sky is at infinity: the view's translation plays no part, so rays start at the origin.
    Mat4 rotation_only = view.view;
    rotation_only[3] = Vec4(0, 0, 0, 1);
    Mat4 inverse = glm::inverse(view.projection * rotation_only);
    glUniformMatrix4fv(inverse_view_projection_, 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(zenith_, 1, &sky.zenith[0]);
    glUniform3fv(horizon_, 1, &sky.horizon[0]);
    glUniform3fv(fog_, 1, &sky.fog[0]);
    glUniform3fv(to_sun_, 1, &sky.to_sun[0]);
    glUniform3fv(sun_color_, 1, &sky.sun_color[0]);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    triangle_.draw();
    glDepthMask(GL_TRUE);
}

}  // namespace zv
