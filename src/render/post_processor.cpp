/*
 * Puts the finished scene on the default framebuffer with one full-screen draw, adding glow,
 * grading and edge filtering as asked. present() is the entry: it runs bloom() when wanted, which
 * leaves the blurred glow in bloom_a_, then picks a shader variant by a set of bits and feeds it
 * both pictures. composite() builds variants on first use and remembers failures, so present() can
 * drop to a simpler one, or to a blit if none builds. bloom() binds its own targets, so it has to
 * run before the default framebuffer is bound.
 */
#include "render/post_processor.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "platform/post_effects.h"

namespace zv {

namespace {

// All three channels are scaled by one factor, so the hue stays. With a threshold of 0.8 the knee
// gives 0 at b = 0.7, about 0.025 at 0.8 and 0.1 at 0.9, where it meets the straight line b -
// u_threshold. u_texel is a texel of the full-size scene, not of the target. The second 0.25 at
// the end is undone by the 4.0 in kCompositeFragment, so the two must change together.
const char* kBrightFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;
uniform float u_threshold;
layout(location = 0) out vec4 o_color;
vec3 bright(vec2 uv) {
    vec4 t = texture(u_source, uv);
    // The scene's colour is clipped at white; alpha says how far past white it shone (up to four
    // times), so lamps and the sun glow and a white wall does not.
    vec3 c = t.rgb * (1.0 + t.a * 3.0);
    // Brightness as the eye sees it: a pale sky is not a light source, a white lamp is.
    float b = dot(c, vec3(0.2126, 0.7152, 0.0722));
    // A soft knee: light just above the threshold glows a little, not all at once.
    float knee = 0.1;
    float soft = clamp(b - u_threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float part = max(soft, b - u_threshold) / max(b, 1e-4);
    return c * part;
}
void main() {
    // Four bilinear taps cover the 4 x 4 texels this quarter-size texel stands for.
    vec3 sum = bright(v_uv + u_texel * vec2(-1.0, -1.0)) + bright(v_uv + u_texel * vec2(1.0, -1.0)) +
               bright(v_uv + u_texel * vec2(-1.0, 1.0)) + bright(v_uv + u_texel * vec2(1.0, 1.0));
    // Stored at a quarter, so glow up to four times white survives the 8-bit picture.
    o_color = vec4(sum * 0.25 * 0.25, 1.0);
}
)";

// Works along one axis per draw; two draws, across and down, make the full blur with far fewer
// reads. The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), so light is spread and none is
// added. With a step of one texel the offset 1.38 falls between texels 1 and 2, which one filtered
// read mixes.
const char* kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
layout(location = 0) out vec4 o_color;
void main() {
    // Nine Gaussian taps read as five bilinear ones.
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270270;
    c += texture(u_source, v_uv + u_step * 1.3846153846).rgb * 0.3162162162;
    c += texture(u_source, v_uv - u_step * 1.3846153846).rgb * 0.3162162162;
    c += texture(u_source, v_uv + u_step * 3.2307692308).rgb * 0.0702702703;
    c += texture(u_source, v_uv - u_step * 3.2307692308).rgb * 0.0702702703;
    o_color = vec4(c, 1.0);
}
)";

// One source serves all the variants through the defines composite() passes. The edge filter sees
// the scene before the glow is added, and grading comes last, so exposure acts on the glow too. In
// the filter, a pixel is left alone when the luma range around it is under an eighth of the
// brightest, or under 0.0312. Otherwise one lying 1 texel from the nearer end of an 8-texel edge
// can move 0.5 - 1/8 = 0.375 texel across it, and one in the middle 0, unless the thin-feature
// term `sub` asks for more.
const char* kCompositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_scene_texel;
uniform sampler2D u_bloom;
uniform float u_bloom_intensity;
uniform float u_exposure;
uniform float u_contrast;
uniform float u_saturation;
uniform vec3 u_tint;
layout(location = 0) out vec4 o_color;
vec3 shoulder(vec3 c) {
    // Linear up to 0.8, then a curve that meets white with a flat slope at 1.2.
    vec3 over = max(c - 0.8, 0.0);
    return min(c - over * over / 0.8, vec3(1.0));
}
#ifdef EDGE_FILTER
// Anti-aliasing as a filter of the finished picture, after Lottes' FXAA (its "quality" form):
// where the brightness around a pixel says an edge crosses it, the edge's direction is found, its
// two ends are searched for along it, and the pixel is moved across the edge by how far it is
// from the nearer end, so a long, nearly straight edge gets the ramp that coverage would give it.
// Pixels far from any edge are left exactly as they are.
float luma_at(vec2 uv) { return dot(texture(u_scene, uv).rgb, vec3(0.299, 0.587, 0.114)); }
vec3 edge_filtered(vec2 uv) {
    vec2 t = u_scene_texel;
    vec3 rgb_m = texture(u_scene, uv).rgb;
    float m = dot(rgb_m, vec3(0.299, 0.587, 0.114));
    float n = luma_at(uv + vec2(0.0, -t.y)), s = luma_at(uv + vec2(0.0, t.y));
    float w = luma_at(uv + vec2(-t.x, 0.0)), e = luma_at(uv + vec2(t.x, 0.0));
    float lo = min(m, min(min(n, s), min(w, e))), hi = max(m, max(max(n, s), max(w, e)));
    float range = hi - lo;
    if (range < max(0.0312, hi * 0.125)) return rgb_m;
    float nw = luma_at(uv + vec2(-t.x, -t.y)), ne = luma_at(uv + vec2(t.x, -t.y));
    float sw = luma_at(uv + vec2(-t.x, t.y)), se = luma_at(uv + vec2(t.x, t.y));
    // How much of a thin feature (a pole, a wire) the pixel holds: softened, as coverage would.
    float average = (2.0 * (n + s + w + e) + (nw + ne + sw + se)) / 12.0;
    float sub = clamp(abs(average - m) / range, 0.0, 1.0);
    sub = (-2.0 * sub + 3.0) * sub * sub;
    sub = sub * sub * 0.75;
    float horizontal = abs(-2.0 * w + nw + sw) + 2.0 * abs(-2.0 * m + n + s) + abs(-2.0 * e + ne + se);
    float vertical = abs(-2.0 * n + nw + ne) + 2.0 * abs(-2.0 * m + w + e) + abs(-2.0 * s + sw + se);
    bool along_x = horizontal >= vertical;  // the edge runs along x: step across it in y
    float step_across = along_x ? t.y : t.x;
    float l1 = along_x ? n : w, l2 = along_x ? s : e;
    float g1 = l1 - m, g2 = l2 - m;
    bool first_side = abs(g1) >= abs(g2);
    float gradient = max(abs(g1), abs(g2)) * 0.25;
    float pair;
    if (first_side) {
        step_across = -step_across;
        pair = (l1 + m) * 0.5;
    } else {
        pair = (l2 + m) * 0.5;
    }
    vec2 edge = uv;
    if (along_x) edge.y += step_across * 0.5;
    else edge.x += step_across * 0.5;
    vec2 along = along_x ? vec2(t.x, 0.0) : vec2(0.0, t.y);
    vec2 pn = edge - along, pp = edge + along;
    float end_n = luma_at(pn) - pair, end_p = luma_at(pp) - pair;
    bool done_n = abs(end_n) >= gradient, done_p = abs(end_p) >= gradient;
    // The ends are searched for in growing strides, twelve texels each way at most.
    const float strides[7] = float[7](1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 4.0);
    for (int i = 0; i < 7 && !(done_n && done_p); ++i) {
        if (!done_n) {
            pn -= along * strides[i];
            end_n = luma_at(pn) - pair;
            done_n = abs(end_n) >= gradient;
        }
        if (!done_p) {
            pp += along * strides[i];
            end_p = luma_at(pp) - pair;
            done_p = abs(end_p) >= gradient;
        }
    }
    float dist_n = along_x ? uv.x - pn.x : uv.y - pn.y;
    float dist_p = along_x ? pp.x - uv.x : pp.y - uv.y;
    bool nearer_n = dist_n < dist_p;
    float dist = min(dist_n, dist_p);
    bool m_below = m - pair < 0.0;
    bool good = nearer_n ? (end_n < 0.0) != m_below : (end_p < 0.0) != m_below;
    float offset = good ? 0.5 - dist / (dist_n + dist_p) : 0.0;
    offset = max(offset, sub);
    vec2 at = uv;
    if (along_x) at.y += offset * step_across;
    else at.x += offset * step_across;
    return texture(u_scene, at).rgb;
}
#endif
void main() {
#ifdef EDGE_FILTER
    vec3 c = edge_filtered(v_uv);
#else
    vec3 c = texture(u_scene, v_uv).rgb;
#endif
#ifdef BLOOM
    c += texture(u_bloom, v_uv).rgb * (4.0 * u_bloom_intensity);
#endif
#ifdef GRADE
    c = shoulder(c * exp2(u_exposure));
    c = (c - 0.5) * u_contrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, u_saturation) * u_tint;
#endif
    o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace

// A failed build here is not fatal: bloom() checks both programs and returns false, and present()
// goes on without the glow.
PostProcessor::PostProcessor(bool gles, Log& log) : gles_(gles), log_(log) {
    if (bright_.build("bloom bright pass", FullscreenTriangle::vertex_shader(), kBrightFragment,
                      gles, log)) {
        bright_source_ = bright_.location("u_source");
        bright_texel_ = bright_.location("u_texel");
        bright_threshold_ = bright_.location("u_threshold");
    }
    if (blur_.build("bloom blur", FullscreenTriangle::vertex_shader(), kBlurFragment, gles, log)) {
        blur_source_ = blur_.location("u_source");
        blur_step_ = blur_.location("u_step");
    }
    composite(kPlain);  // the one every frame may fall back on
}

// `variant` is a set of the bits kBloom, kGrade and kEdges and also the index into composite_ and
// kNames, so the names must stand in the order of the bit values. The entry returned may be one
// whose build failed; test program.valid() before using it.
const PostProcessor::Composite& PostProcessor::composite(int variant) {
    Composite& c = composite_[variant];
    // Built when first asked for: each is a few megabytes in a driver, and a frame uses one or two.
    if (c.tried) return c;
    // Set before the build, so a variant that fails is not compiled again every frame.
    c.tried = true;
    static const char* const kNames[kVariants] = {
        "composite",
        "composite with bloom",
        "composite with grading",
        "composite with bloom and grading",
        "composite, edges filtered",
        "composite with bloom, edges filtered",
        "composite with grading, edges filtered",
        "composite with bloom and grading, edges filtered"};
    std::string defines;
    if (variant & kBloom) defines += "#define BLOOM\n";
    if (variant & kGrade) defines += "#define GRADE\n";
    if (variant & kEdges) defines += "#define EDGE_FILTER\n";
    if (!c.program.build(kNames[variant], FullscreenTriangle::vertex_shader(), kCompositeFragment,
                         gles_, log_, defines))
        return c;
    // GL gives -1 for a uniform the variant does not use and ignores values set there, so
    // present() can set scene_texel without asking whether edges are filtered.
    c.scene = c.program.location("u_scene");
    c.scene_texel = c.program.location("u_scene_texel");
    c.bloom = c.program.location("u_bloom");
    c.bloom_intensity = c.program.location("u_bloom_intensity");
    c.exposure = c.program.location("u_exposure");
    c.contrast = c.program.location("u_contrast");
    c.saturation = c.program.location("u_saturation");
    c.tint = c.program.location("u_tint");
    return c;
}

// Makes the glow at a quarter of the scene's size and leaves it in bloom_a_. False means there is
// no glow to read, because a program or a target is not available. The framebuffer, program and
// texture bindings are changed, and depth test, blending and culling stay off.
bool PostProcessor::bloom(const RenderTarget& scene, const PostEffects& effects) {
    if (!bright_.valid() || !blur_.valid()) return false;
    int w = std::max(1, scene.width() / 4), h = std::max(1, scene.height() / 4);
    if (!bloom_a_.ensure(w, h, 0, false) || !bloom_b_.ensure(w, h, 0, false)) return false;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    bloom_a_.bind();
    bright_.use();
    glUniform1i(bright_source_, 0);
    glUniform2f(bright_texel_, 1.0f / static_cast<float>(scene.width()),
                1.0f / static_cast<float>(scene.height()));
    glUniform1f(bright_threshold_, effects.bloom_threshold);
    glBindTexture(GL_TEXTURE_2D, scene.color_texture());
    triangle_.draw();

    // The nine taps reach four texels each way; the step stretches them to the wanted radius.
    float radius_texels = std::clamp(effects.bloom_radius, 0.0f, 0.2f) * static_cast<float>(h);
    // For a scene 1080 high h is 270, so a radius of 0.05 is 13.5 texels and the spread 3.375. The
    // floor of 1 means that a radius of 0 still blurs by the shader's own four texels.
    float spread = std::max(1.0f, radius_texels / 4.0f);
    blur_.use();
    glUniform1i(blur_source_, 0);
    bloom_b_.bind();
    // Across from a into b, then down from b into a, since a texture must not be read while it is
    // being drawn to. Dividing by w here and by h below makes the step the same number of texels
    // both ways.
    glUniform2f(blur_step_, spread / static_cast<float>(w), 0.0f);
    glBindTexture(GL_TEXTURE_2D, bloom_a_.color_texture());
    triangle_.draw();
    bloom_a_.bind();
    glUniform2f(blur_step_, 0.0f, spread / static_cast<float>(h));
    glBindTexture(GL_TEXTURE_2D, bloom_b_.color_texture());
    triangle_.draw();
    return true;
}

void PostProcessor::present(const RenderTarget& scene, const PostEffects* effects, int width,
                            int height, bool filter_edges) {
    // With null effects both flags are false, so neither kBloom nor kGrade enters the variant;
    // that is what guards the uses of `effects` further down.
    bool want_bloom = effects && effects->bloom_active() && effects->bloom_intensity > 0.0f;
    bool want_grade = effects && effects->grading_active();
    bool bloomed = want_bloom && bloom(scene, *effects);
    // Goes by what bloom() achieved, not by want_bloom, so a failed glow pass does not lead to
    // reading bloom_a_.
    int variant = (bloomed ? kBloom : kPlain) | (want_grade ? kGrade : kPlain) |
                  (filter_edges ? kEdges : kPlain);
    // A variant the driver cannot build: the same without the edge filter, then without bloom.
    for (int fallback : {variant, variant & ~kEdges, variant & kGrade, int{kPlain}})
        if (composite(fallback).program.valid()) {
            // The steps only clear bits, so no effect appears that was not asked for. With all
            // three set the order is bloom and grading, grading alone, plain. If none is valid,
            // `variant` stays as it was and the test below catches it.
            variant = fallback;
            break;
        }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Composite& c = composite(variant);
    // No variant could be built, so the scene is copied with a blit, stretched to the output size
    // and without effects.
    if (!c.program.valid()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        scene.bind_color_only();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, width, height,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    c.program.use();
    glUniform1i(c.scene, 0);
    glUniform2f(c.scene_texel, 1.0f / static_cast<float>(scene.width()),
                1.0f / static_cast<float>(scene.height()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color_texture());
    if (variant & kBloom) {
        // The glow goes on unit 1 beside the scene on unit 0. Unit 0 is made active again so that
        // later binds that choose no unit do not replace the glow's.
        glUniform1i(c.bloom, 1);
        glUniform1f(c.bloom_intensity, effects->bloom_intensity);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloom_a_.color_texture());
        glActiveTexture(GL_TEXTURE0);
    }
    if (variant & kGrade) {
        glUniform1f(c.exposure, effects->grading_exposure);
        glUniform1f(c.contrast, effects->grading_contrast);
        glUniform1f(c.saturation, effects->grading_saturation);
        glUniform3f(c.tint, effects->grading_tint.r, effects->grading_tint.g,
                    effects->grading_tint.b);
    }
    triangle_.draw();
}

}  // namespace zv
