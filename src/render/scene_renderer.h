#pragma once

// The 3D passes of one view, into whatever target is bound:
//   1. opaque meshes, front to back (the nearest first, so hidden pixels are not shaded)
//   2. the sky, where nothing opaque was drawn
//   3. transparent meshes back to front (the truck's dirt overlay over its body, glass, water)
//   4. particles, back to front
// and, before any view, the sun's shadow casters into the shadow map (shadow_cache.h says which
// and where).
//
// Lighting: a hemisphere of sky and ground light, the sun (with its shadow when the map is on),
// up to four point and spot lights nearest the camera (headlights), emission, then fog towards
// the sky's fog colour over the far part of the draw distance. Meshes beyond the draw distance or
// outside the view are not drawn. Every pass shares one depth function (less or equal), so a
// second material on the same triangles (the dirt overlay) lands exactly on the first.

#include <vector>

#include "render/instance_stream.h"
#include "render/shader_program.h"
#include "render/shadow_map.h"
#include "render/sky_renderer.h"

namespace zv {

class Log;
class ParticleSystem;
struct CameraView;
struct DrawItem;
struct FrameScene;

struct ViewOptions {
    float fog_start = 100.0f;
    float fog_end = 300.0f;
    const ShadowMap* shadow = nullptr;  // nullptr: no shadows
    // The finer square round the camera, in the second layer of `shadow`'s texture, taken over
    // `shadow` wherever it covers a surface (shadow_map.h); nullptr: the wide map everywhere.
    const ShadowMap* near_shadow = nullptr;
    // The shadow edge filter (quality_profile.h): taps per side, 1 to 3, and how many texels
    // apart they lie (1, or more for soft shadows).
    int shadow_filter = 1;
    float shadow_spread = 1.0f;
    // Pixel rows of the picture the view draws into (0: unknown, the filter then reaches as far
    // as the shadows do).
    int pixels_high = 0;
    ParticleSystem* particles = nullptr;
};

// How far from the eye the shadow edge filter runs: beyond, a texel of `map`, as long as it lies
// on level ground under a sun travelling along `sun_direction`, covers less than three quarters
// of a pixel of `view` and a single tap draws the edge as the filter would.
float shadow_filter_reach(const ShadowMap& map, const Vec3& sun_direction, const CameraView& view,
                          const ViewOptions& options);

class SceneRenderer {
  public:
    SceneRenderer(bool gles, Log& log);

    // The frame's shadow casters within the map's square (opaque, casting, not ground too gentle
    // to shade anything).
    void collect_casters(const FrameScene& scene, const ShadowMap& map,
                         std::vector<const DrawItem*>& out) const;
    // Those of `among` (another map's casters) within `map`'s square: the near square lies inside
    // the wide one, so its casters are among the wide map's.
    void collect_casters(const std::vector<const DrawItem*>& among, const ShadowMap& map,
                         std::vector<const DrawItem*>& out) const;
    // Draws `casters` into a piece of the bound shadow map, clearing it first when asked.
    void draw_casters(const std::vector<const DrawItem*>& casters, const ShadowMap::Piece& piece,
                      bool clear);
    void draw_view(const FrameScene& scene, const CameraView& view, const ViewOptions& options);
    // Builds the lit shader a view with these options will draw with, if not built yet (the
    // renderer asks on a frame with time to spare, so a level's first frame does not).
    void prepare(bool shadows, int shadow_filter, bool near_square);
    // Draw calls since begin_frame, for the benchmarks.
    void begin_frame() {
        draw_calls_ = 0;
        triangles_ = 0;
    }
    int draw_calls() const { return draw_calls_; }
    // Triangles sent this frame, over every view and the shadow map.
    long triangles() const { return triangles_; }
    // Hands the driver what a view has so far after about this many triangles (0: never), so a
    // software rasteriser starts filling the near geometry while the rest is still being sent.
    // A tiling GPU would pay for it with a store and reload of the picture: software only.
    void set_flush_every(long triangles) { flush_every_ = triangles; }

  private:
    // Without shadows, then with a shadow filter of 1, 2 and 3 taps per side, then the same with
    // the near square.
    static constexpr int kNoShadows = 0;
    static constexpr int kMaxTaps = 3;
    static constexpr int kVariants = 1 + 2 * kMaxTaps;
    struct Locations {
        GLint view_projection = -1, shadow_matrix = -1, texture = -1, shadow_map = -1,
              shadow_offset = -1, shadow_step = -1, corners_decide = -1, sun_direction = -1,
              sun_color = -1, sky_ambient = -1, ground_ambient = -1, eye = -1, fog_color = -1,
              fog_range = -1, blended = -1, light_count = -1, light_position = -1,
              light_direction = -1, light_color = -1, shadow_wrap = -1, filter_reach = -1,
              near_matrix = -1, near_offset = -1, near_share = -1, near_fade = -1,
              near_filter_reach = -1;
    };
    struct Program {
        bool tried = false;
        ShaderProgram program;
        Locations at;
    };

    static int variant_for(bool shadows, int shadow_filter, bool near_square);
    const Program* pick(const ViewOptions& options);
    const Program& variant(int v);
    void set_frame_uniforms(const Program& p, const FrameScene& scene, const CameraView& view,
                            const ViewOptions& options);
    static void group_by_mesh(std::vector<const DrawItem*>& items, bool casters);
    void draw_runs(const std::vector<const DrawItem*>& items, bool blended, bool depth_only);

    bool gles_;
    Log& log_;
    Program lit_[kVariants];
    ShaderProgram depth_;
    GLint depth_view_projection_ = -1;
    SkyRenderer sky_;
    InstanceStream stream_;
    std::vector<const DrawItem*> opaque_, transparent_, casters_;
    std::vector<std::size_t> offsets_;
    // The view's local lights (position and range) and how many the lit shader was last told of.
    std::vector<Vec4> lights_;
    GLint lights_location_ = -1;
    int lights_set_ = 0;
    int draw_calls_ = 0;
    long triangles_ = 0;
    long flush_every_ = 0;
    long since_flush_ = 0;
};

}  // namespace zv
