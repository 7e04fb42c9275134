#include "render/post_processor.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/post_effects.h"

namespace zv {

namespace {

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

const char* kCompositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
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
void main() {
    vec3 c = texture(u_scene, v_uv).rgb;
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

PostProcessor::PostProcessor(bool gles, Log& log) {
    const char* names[kVariants] = {"composite", "composite with bloom", "composite with grading",
                                    "composite with bloom and grading"};
    const char* defines[kVariants] = {"", "#define BLOOM\n", "#define GRADE\n", "#define BLOOM\n#define GRADE\n"};
    for (int v = 0; v < kVariants; ++v) {
        Composite& c = composite_[v];
        if (!c.program.build(names[v], FullscreenTriangle::vertex_shader(), kCompositeFragment, gles, log, defines[v]))
            continue;
        c.scene = c.program.location("u_scene");
        c.bloom = c.program.location("u_bloom");
        c.bloom_intensity = c.program.location("u_bloom_intensity");
        c.exposure = c.program.location("u_exposure");
        c.contrast = c.program.location("u_contrast");
        c.saturation = c.program.location("u_saturation");
        c.tint = c.program.location("u_tint");
    }
    if (bright_.build("bloom bright pass", FullscreenTriangle::vertex_shader(), kBrightFragment, gles, log)) {
        bright_source_ = bright_.location("u_source");
        bright_texel_ = bright_.location("u_texel");
        bright_threshold_ = bright_.location("u_threshold");
    }
    if (blur_.build("bloom blur", FullscreenTriangle::vertex_shader(), kBlurFragment, gles, log)) {
        blur_source_ = blur_.location("u_source");
        blur_step_ = blur_.location("u_step");
    }
}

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
    float spread = std::max(1.0f, radius_texels / 4.0f);
    blur_.use();
    glUniform1i(blur_source_, 0);
    bloom_b_.bind();
    glUniform2f(blur_step_, spread / static_cast<float>(w), 0.0f);
    glBindTexture(GL_TEXTURE_2D, bloom_a_.color_texture());
    triangle_.draw();
    bloom_a_.bind();
    glUniform2f(blur_step_, 0.0f, spread / static_cast<float>(h));
    glBindTexture(GL_TEXTURE_2D, bloom_b_.color_texture());
    triangle_.draw();
    return true;
}

void PostProcessor::present(const RenderTarget& scene, const PostEffects* effects, int width, int height) {
    bool want_bloom = effects && effects->bloom_active() && effects->bloom_intensity > 0.0f;
    bool want_grade = effects && effects->grading_active();
    bool bloomed = want_bloom && bloom(scene, *effects);
    int variant = (bloomed ? kBloom : kPlain) | (want_grade ? kGrade : kPlain);
    if (!composite_[variant].program.valid()) variant = composite_[variant & kGrade].program.valid() ? (variant & kGrade) : kPlain;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Composite& c = composite_[variant];
    if (!c.program.valid()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        scene.bind_color_only();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, scene.width(), scene.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    c.program.use();
    glUniform1i(c.scene, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color_texture());
    if (bloomed) {
        glUniform1i(c.bloom, 1);
        glUniform1f(c.bloom_intensity, effects->bloom_intensity);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloom_a_.color_texture());
        glActiveTexture(GL_TEXTURE0);
    }
    if (want_grade) {
        glUniform1f(c.exposure, effects->grading_exposure);
        glUniform1f(c.contrast, effects->grading_contrast);
        glUniform1f(c.saturation, effects->grading_saturation);
        glUniform3f(c.tint, effects->grading_tint.r, effects->grading_tint.g, effects->grading_tint.b);
    }
    triangle_.draw();
}

}  // namespace zv
