#pragma once

// The sun's shadow map: depth seen from the sun over a square around the camera, compared in the
// scene shader (hardware comparison, so one tap already filters 2 x 2 texels on most drivers).
// The square is centred a little ahead of the camera, where the player looks, and moves in whole
// texels so shadow edges do not crawl as the truck drives.
//
// The texture is a ring: world texel (X, Y) of the sun's view always lives at texel
// (X mod size, Y mod size), and the depth range stays put while the camera moves, so when the
// square moves only the strips it uncovers need drawing; everything else drawn before is still
// exactly what a fresh drawing would give (shadow_cache.h decides what to draw). The scene shader
// samples with the wrap offset and repeating texture coordinates.
//
// The same class also makes the near square: a small map over the few metres round the camera,
// where the truck and its shadow are and where a texel of the wide map (9 cm at the default
// quality) shows as a stair step several pixels high along a slanting shadow edge. It is not a
// ring (the square always lies in the corner of its layer) and is drawn whole every frame from the
// casters inside it, so the wide map's cache is none of its business. It lives in the second layer
// of the wide map's texture (an array of two), so the scene shader reads one or the other with the
// same taps, choosing per pixel only where they centre (with two textures a software rasteriser
// came to pay for both maps' taps on the near square's pixels; scene_renderer.h).

#include <epoxy/gl.h>

#include <vector>

#include "engine/math.h"

namespace zv {

// A rectangle of world texels of the sun's view, [x0, x1) x [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool overlaps(const TexelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    TexelRect united(const TexelRect& o) const;
    TexelRect clipped(const TexelRect& o) const;
};

class ShadowMap {
  public:
    // A part of the map to draw into: its texels in the texture, and the projection that puts the
    // world texels it stands for there.
    struct Piece {
        int x = 0, y = 0, width = 0, height = 0;
        TexelRect world;
        Mat4 view_projection{1.0f};
    };

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False when the driver refuses the depth framebuffer (shadows are then left out). `layers` 2
    // leaves room for a near square in the second layer.
    bool ensure(int size, int layers = 1);
    // Makes this map the near square of `wide` (which has two layers): `size` texels a side, at
    // most the wide map's, in the corner of the second layer; one piece, drawn anew every frame.
    bool ensure_near(const ShadowMap& wide, int size);
    // Places the map for a sun travelling along `sun_direction` and a camera at `eye` looking along
    // `forward`, covering `distance` metres.
    void fit(const Vec3& sun_direction, const Vec3& eye, const Vec3& forward, float distance);
    // Places the map over `radius` metres each way round `centre` (the near square: round the
    // point the camera looks at, so that a low sun does not shift it off the truck).
    void fit_round(const Vec3& sun_direction, const Vec3& centre, float radius);
    // After fit(): whether what the map holds can no longer be kept (a new texture, another sun or
    // reach, the depth range left behind, a jump further than the map) and it must be drawn anew.
    bool must_redraw_all() const { return redraw_all_ || !ring_; }
    // The square covered now, and the one before this fit().
    TexelRect window() const { return window_; }
    TexelRect previous_window() const { return previous_; }
    // Where a sphere lands in the sun's view, in world texels (with a texel to spare around it).
    TexelRect footprint(const Vec3& centre, float radius) const;
    // The pieces of `rect` (clipped to the square) in the texture: up to four where it crosses the
    // ring's seams (one when the map is not a ring).
    std::vector<Piece> pieces(const TexelRect& rect) const;
    // Binds the map's framebuffer (nothing is cleared).
    void bind() const;

    // World to the sun's clip space over the whole square (for culling casters).
    const Mat4& light_view_projection() const { return view_projection_; }
    // World to the square's texture coordinates and depth (0..1 across the square).
    Mat4 texture_matrix() const;
    // Added to the square's coordinates to find them in the ring (the texture repeats; zero when
    // the map is not a ring).
    Vec2 wrap_offset() const;
    GLuint texture() const { return texture_; }  // a 2D array texture
    int layer() const { return layer_; }
    // The square's side over the layer's (1 but for a near square smaller than the wide map).
    float layer_share() const {
        return texture_size_ ? static_cast<float>(size_) / static_cast<float>(texture_size_) : 1.0f;
    }
    int size() const { return size_; }
    float texel_world_size() const {
        return size_ ? 2.0f * radius_ / static_cast<float>(size_) : 0.0f;
    }

  private:
    void release();
    Mat4 projection_over(const TexelRect& r) const;

    int size_ = 0;
    bool ring_ = true;
    GLuint texture_ = 0;  // owned unless this is a near square
    int texture_size_ = 0;
    int layers_ = 0;
    int layer_ = 0;
    unsigned generation_ = 0;  // counts the textures made, so a near square knows its host's
    unsigned host_generation_ = 0;
    GLuint fbo_ = 0;
    bool valid_ = false;
    float radius_ = 1.0f;
    Mat4 view_{1.0f};  // the sun's view: a rotation only
    Vec3 sun_{0.0f};
    float depth_near_ = 0.0f, depth_far_ = 0.0f;
    bool placed_ = false;
    bool redraw_all_ = true;
    TexelRect window_, previous_;
    Mat4 view_projection_{1.0f};
};

}  // namespace zv
