#pragma once

// The sun's shadow map: depth seen from the sun, compared in the scene shader (hardware
// comparison, so one tap already filters 2 x 2 texels on most drivers). It holds two squares side
// by side in one texture: a wide one over everything shadows reach, and a small one over the few
// metres round the camera, where the truck is and where a texel of the wide one would show as a
// stair step a handful of pixels high along every shadow edge. Each square is centred a little
// ahead of the camera, where the player looks, and moves in whole texels so shadow edges do not
// crawl as the truck drives.

#include <epoxy/gl.h>

#include "engine/math.h"

namespace zv {

class ShadowMap {
public:
    // The squares, the finer first: a surface takes the near one wherever that covers it.
    static constexpr int kNear = 0;
    static constexpr int kFar = 1;
    static constexpr int kCascades = 2;
    // The near square's reach: from a little behind the camera to past the truck in a chase view.
    static constexpr float kNearRadius = 11.0f;
    // Texels per side of the near square at most: finer than this it shows nothing more.
    static constexpr int kMaxNearSize = 1024;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `size` texels per side of the wide square (the near one takes as many, up to kMaxNearSize).
    // False when the driver refuses the depth framebuffer (shadows are then left out).
    bool ensure(int size);
    // Places the squares for a sun travelling along `sun_direction` and a camera at `eye` looking
    // along `forward`, the wide one covering `distance` metres.
    void fit(const Vec3& sun_direction, const Vec3& eye, const Vec3& forward, float distance);
    // Binds the map and clears it; then `cascade` sets the viewport to one square.
    void begin() const;
    void cascade(int index) const;

    const Mat4& light_view_projection(int index) const { return cascades_[index].view_projection; }
    // World to one square's texture coordinates and depth (0..1 over the square).
    Mat4 texture_matrix(int index) const;
    // Where a square lies in the texture: texture = square * scale + offset.
    Vec2 atlas_scale(int index) const;
    Vec2 atlas_offset(int index) const;
    GLuint texture() const { return texture_; }
    int size() const { return size_; }  // of the wide square
    int size(int index) const { return index == kNear ? near_size_ : size_; }
    Vec2 texture_size() const { return {static_cast<float>(size_ + near_size_), static_cast<float>(size_)}; }
    float texel_world_size(int index) const {
        return size(index) ? 2.0f * cascades_[index].radius / static_cast<float>(size(index)) : 0.0f;
    }

private:
    struct Cascade {
        float radius = 1.0f;
        Mat4 view_projection{1.0f};
    };
    void release();

    int size_ = 0;
    int near_size_ = 0;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
    bool valid_ = false;
    Cascade cascades_[kCascades];
};

}  // namespace zv
