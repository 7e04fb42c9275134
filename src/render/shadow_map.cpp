#include "render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
// How far behind the covered square (towards the sun) casters still throw shadows into it:
// hills and buildings outside the square must still shade the road.
constexpr float kCasterReach = 300.0f;
}  // namespace

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = near_size_ = 0;
    valid_ = false;
}

bool ShadowMap::ensure(int size) {
    if (size == size_ && texture_) return valid_;
    release();
    size_ = size;
    near_size_ = std::min(size, kMaxNearSize);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The wide square on the left, the near one beside it at the bottom.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_ + near_size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return valid_;
}

void ShadowMap::fit(const Vec3& sun_direction, const Vec3& eye, const Vec3& forward, float distance) {
    Vec3 dir = glm::normalize(sun_direction);
    Vec3 ahead(forward.x, 0.0f, forward.z);
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
    auto place = [&](Cascade& c, float radius, float lead, int texels) {
        c.radius = radius;
        Vec3 centre = Vec3(view * Vec4(eye + ahead * lead, 1.0f));
        float texel = 2.0f * radius / static_cast<float>(std::max(texels, 1));
        centre.x = std::floor(centre.x / texel) * texel;
        centre.y = std::floor(centre.y / texel) * texel;
        Mat4 projection = glm::ortho(centre.x - radius, centre.x + radius, centre.y - radius, centre.y + radius,
                                     -centre.z - radius - kCasterReach, -centre.z + radius);
        c.view_projection = projection * view;
    };
    const float far_radius = distance * 0.6f;
    place(cascades_[kFar], far_radius, distance * 0.35f, size_);
    const float near_radius = std::min(kNearRadius, far_radius);
    place(cascades_[kNear], near_radius, near_radius * 0.7f, near_size_);
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_ + near_size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::cascade(int index) const {
    if (index == kNear)
        glViewport(size_, 0, near_size_, near_size_);
    else
        glViewport(0, 0, size_, size_);
}

Mat4 ShadowMap::texture_matrix(int index) const {
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return bias * cascades_[index].view_projection;
}

Vec2 ShadowMap::atlas_scale(int index) const {
    Vec2 whole = texture_size();
    return Vec2(static_cast<float>(size(index))) / whole;
}

Vec2 ShadowMap::atlas_offset(int index) const {
    return index == kNear ? Vec2(static_cast<float>(size_) / texture_size().x, 0.0f) : Vec2(0.0f);
}

}  // namespace zv
