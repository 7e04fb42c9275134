#include "render/shadow_map.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
// How far behind the covered square (towards the sun) casters still throw shadows into it:
// hills and buildings outside the square must still shade the road.
constexpr float kCasterReach = 300.0f;

int floor_div(int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); }
int wrapped(int a, int n) { return a - floor_div(a, n) * n; }

// [a, b) cut where it crosses a multiple of n (it is never longer than n): up to two parts.
struct Span {
    int world, texture, length;
};
int spans(int a, int b, int n, Span out[2]) {
    if (b <= a) return 0;
    int seam = (floor_div(a, n) + 1) * n;
    if (b <= seam) {
        out[0] = {a, wrapped(a, n), b - a};
        return 1;
    }
    out[0] = {a, wrapped(a, n), seam - a};
    out[1] = {seam, 0, b - seam};
    return 2;
}
}  // namespace

TexelRect TexelRect::united(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

TexelRect TexelRect::clipped(const TexelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_ && ring_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = texture_size_ = layers_ = layer_ = 0;
    valid_ = false;
    placed_ = false;
}

namespace {
// A framebuffer drawing depth into one layer of `texture`; 0 when the driver refuses it.
GLuint layer_framebuffer(GLuint texture, int layer) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, texture, 0, layer);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) glDeleteFramebuffers(1, &fbo);
    return complete ? fbo : 0;
}
}  // namespace

bool ShadowMap::ensure(int size, int layers) {
    if (size == size_ && layers == layers_ && texture_) return valid_;
    release();
    ring_ = true;
    size_ = texture_size_ = size;
    layers_ = layers;
    ++generation_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Twenty-four bits: sixteen would save half the memory, but over the depth range a step is then
    // near a centimetre, and where the map's range lies starts to show in the shadows' edges.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The ring: lookups near its seam filter across into the other side, which is the world next
    // to them. (A near square is read only inside its border.)
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    fbo_ = layer_framebuffer(texture_, 0);
    valid_ = fbo_ != 0;
    return valid_;
}

bool ShadowMap::ensure_near(const ShadowMap& wide, int size) {
    if (!wide.valid_ || wide.layers_ < 2 || size > wide.size_) {
        release();
        ring_ = false;
        return false;
    }
    if (!ring_ && texture_ == wide.texture_ && host_generation_ == wide.generation_ &&
        size == size_)
        return valid_;
    release();
    ring_ = false;
    texture_ = wide.texture_;
    host_generation_ = wide.generation_;
    texture_size_ = wide.size_;
    size_ = size;
    layers_ = wide.layers_;
    layer_ = 1;
    fbo_ = layer_framebuffer(texture_, layer_);
    valid_ = fbo_ != 0;
    return valid_;
}

void ShadowMap::fit(const Vec3& sun_direction, const Vec3& eye, const Vec3& forward,
                    float distance) {
    Vec3 ahead(forward.x, 0.0f, forward.z);
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    fit_round(sun_direction, eye + ahead * (distance * 0.35f), distance * 0.6f);
}

void ShadowMap::fit_round(const Vec3& sun_direction, const Vec3& centre, float radius) {
    Vec3 dir = glm::normalize(sun_direction);
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
    Vec3 c = Vec3(view * Vec4(centre, 1.0f));
    const int half = std::max(size_, 2) / 2;
    const float texel = 2.0f * radius / static_cast<float>(std::max(size_, 1));
    const int cx = static_cast<int>(std::floor(c.x / texel)),
              cy = static_cast<int>(std::floor(c.y / texel));
    previous_ = window_;
    window_ = {cx - half, cy - half, cx + half, cy + half};
    // The depth range is kept while it holds what the square needs, so that what was drawn stays
    // valid; once left behind it is set again with room to spare either way. A map drawn whole
    // every frame sets it every frame: its shadows then depend on where the camera is, never on
    // where it has been.
    const float need_near = -c.z - radius - kCasterReach, need_far = -c.z + radius;
    const bool same_view = ring_ && placed_ && dir == sun_ && radius == radius_;
    const bool depth_holds = same_view && need_near >= depth_near_ && need_far <= depth_far_;
    const bool jumped = std::abs(window_.x0 - previous_.x0) >= size_ ||
                        std::abs(window_.y0 - previous_.y0) >= size_;
    redraw_all_ = !depth_holds || jumped;
    if (!depth_holds) {
        depth_near_ = need_near - radius;
        depth_far_ = need_far + radius;
    }
    sun_ = dir;
    radius_ = radius;
    view_ = view;
    placed_ = true;
    view_projection_ = projection_over(window_) * view_;
}

Mat4 ShadowMap::projection_over(const TexelRect& r) const {
    const float texel = texel_world_size();
    return glm::ortho(static_cast<float>(r.x0) * texel, static_cast<float>(r.x1) * texel,
                      static_cast<float>(r.y0) * texel, static_cast<float>(r.y1) * texel,
                      depth_near_, depth_far_);
}

TexelRect ShadowMap::footprint(const Vec3& centre, float radius) const {
    const float texel = texel_world_size();
    if (texel <= 0.0f) return {};
    Vec3 c = Vec3(view_ * Vec4(centre, 1.0f));
    return {static_cast<int>(std::floor((c.x - radius) / texel)) - 1,
            static_cast<int>(std::floor((c.y - radius) / texel)) - 1,
            static_cast<int>(std::ceil((c.x + radius) / texel)) + 1,
            static_cast<int>(std::ceil((c.y + radius) / texel)) + 1};
}

std::vector<ShadowMap::Piece> ShadowMap::pieces(const TexelRect& rect) const {
    std::vector<Piece> out;
    TexelRect r = rect.clipped(window_);
    if (r.empty() || size_ <= 0) return out;
    if (!ring_) {
        Piece p;
        p.x = r.x0 - window_.x0;
        p.y = r.y0 - window_.y0;
        p.width = r.x1 - r.x0;
        p.height = r.y1 - r.y0;
        p.world = r;
        p.view_projection = projection_over(r) * view_;
        out.push_back(p);
        return out;
    }
    Span xs[2], ys[2];
    int nx = spans(r.x0, r.x1, size_, xs), ny = spans(r.y0, r.y1, size_, ys);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            Piece p;
            p.x = xs[i].texture;
            p.y = ys[j].texture;
            p.width = xs[i].length;
            p.height = ys[j].length;
            p.world = {xs[i].world, ys[j].world, xs[i].world + xs[i].length,
                       ys[j].world + ys[j].length};
            p.view_projection = projection_over(p.world) * view_;
            out.push_back(p);
        }
    return out;
}

void ShadowMap::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

Mat4 ShadowMap::texture_matrix() const {
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return bias * view_projection_;
}

Vec2 ShadowMap::wrap_offset() const {
    if (size_ <= 0 || !ring_) return Vec2(0.0f);
    return Vec2(static_cast<float>(wrapped(window_.x0, size_)),
                static_cast<float>(wrapped(window_.y0, size_))) /
           static_cast<float>(size_);
}

}  // namespace zv
