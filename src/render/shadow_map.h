#pragma once

// The sun's shadow map: depth seen from the sun over a square around the camera, compared in the
// scene shader (hardware comparison, so one tap already filters 2 x 2 texels on most drivers).
// The square is centred a little ahead of the camera, where the player looks, and moves in whole
// texels so shadow edges do not crawl as the truck drives.

#include <epoxy/gl.h>

#include "engine/math.h"

namespace zv {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False when the driver refuses the depth framebuffer (shadows are then left out).
    bool ensure(int size);
    // Places the map for a sun travelling along `sun_direction` and a camera at `eye` looking along
    // `forward`, covering `distance` metres.
    void fit(const Vec3& sun_direction, const Vec3& eye, const Vec3& forward, float distance);
    // Binds the map, clears it and sets the viewport.
    void begin() const;

    const Mat4& light_view_projection() const { return view_projection_; }
    // World to shadow-map texture coordinates and depth (0..1).
    Mat4 texture_matrix() const;
    GLuint texture() const { return texture_; }
    int size() const { return size_; }
    float texel_world_size() const { return size_ ? 2.0f * radius_ / size_ : 0.0f; }

private:
    void release();

    int size_ = 0;
    GLuint texture_ = 0;
    GLuint fbo_ = 0;
    bool valid_ = false;
    float radius_ = 1.0f;
    Mat4 view_projection_{1.0f};
};

}  // namespace zv
