/*
 * Owns the GL textures, renderbuffers and framebuffers of one off-screen picture. ensure() comes
 * first and builds them; bind() then directs drawing into the multisampled buffers if there are
 * any, else straight into the textures. resolve() must follow the drawing before a multisampled
 * picture is sampled, and bind_color_only() comes after it for passes drawn on top. All of it
 * needs a current GL context, the destructor included.
 */
#include "render/render_target.h"

namespace zv {

namespace {

// There is only one level, so the minifying filter must be set: GL's default expects mipmaps and
// would leave the texture incomplete. The new texture stays bound.
GLuint make_texture(GLenum internal, GLenum format, GLenum type, int w, int h) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), w, h, 0, format, type, nullptr);
    GLint filter = format == GL_DEPTH_COMPONENT ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Judges whichever framebuffer is bound at the moment, so it has to be called before the next one
// is bound.
bool complete() { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

}  // namespace

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    GLuint fbos[] = {resolved_fbo_, color_only_fbo_, msaa_fbo_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    GLuint textures[] = {color_, depth_};
    for (GLuint t : textures)
        if (t) glDeleteTextures(1, &t);
    GLuint buffers[] = {msaa_color_, msaa_depth_};
    for (GLuint b : buffers)
        if (b) glDeleteRenderbuffers(1, &b);
    // Zeroed names make a second release harmless and make the next ensure() build again.
    resolved_fbo_ = color_only_fbo_ = msaa_fbo_ = color_ = depth_ = msaa_color_ = msaa_depth_ = 0;
    valid_ = false;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::ensure(int width, int height, int samples, bool depth) {
    // One sample means none; storing 0 for both keeps a repeated request for 1 from rebuilding
    // every time.
    if (samples < 2) samples = 0;
    // A refused combination returns its stored false here, so it is not built again each frame.
    if (width == width_ && height == height_ && samples == samples_ && depth == has_depth_ &&
        color_)
        return valid_;
    // Texture names handed out earlier are dead after this; callers must fetch them again.
    release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    has_depth_ = depth;

    color_ = make_texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
    if (depth)
        depth_ =
            make_texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
    glGenFramebuffers(1, &resolved_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (depth)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    valid_ = complete();

    glGenFramebuffers(1, &color_only_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, color_only_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    valid_ = valid_ && complete();

    if (samples_) {
        glGenRenderbuffers(1, &msaa_color_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glGenFramebuffers(1, &msaa_fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaa_color_);
        if (depth) {
            glGenRenderbuffers(1, &msaa_depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaa_depth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                             height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      msaa_depth_);
        }
        // The target counts as valid only if each of its framebuffers is complete.
        valid_ = valid_ && complete();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return valid_;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msaa_fbo_ : resolved_fbo_);
    glViewport(0, 0, width_, height_);
}

// Leaves the window's framebuffer bound, so a caller that goes on drawing here must bind again.
void RenderTarget::resolve() const {
    if (!samples_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_fbo_);
    GLbitfield what = GL_COLOR_BUFFER_BIT | (has_depth_ ? GL_DEPTH_BUFFER_BIT : 0);
    // Depth may only be resolved with NEAREST; colour resolves the same at equal sizes.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, what, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sampling a depth texture that is also attached would be a feedback loop, which GL leaves
// undefined. What is drawn here goes into the resolved texture, so another resolve() of a
// multisampled target would overwrite it.
void RenderTarget::bind_color_only() const {
    glBindFramebuffer(GL_FRAMEBUFFER, color_only_fbo_);
    glViewport(0, 0, width_, height_);
}

}  // namespace zv
