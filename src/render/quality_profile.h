#pragma once

// What each graphics quality level (DisplaySettings::quality_level, 0..5) means to the renderer.
// The whole meaning is this one table; nothing else in the renderer branches on the level.
//
// | level | name      | sun shadow map  | shadow reach | near square | shadow edge   | anti-aliasing | draw distance | round meshes | particles | largest     |
// |       |           |                 |              | (12 m round)| filter (taps) |               | at bias 1     |              |           | texture side|
// |-------|-----------|-----------------|--------------|-------------|---------------|---------------|---------------|--------------|-----------|-------------|
// | 0     | very low  | off             | -            | -           | -             | none          | 150 m         | 8 segments   | 150       | 64          |
// | 1     | low       | 512 x 512       | 40 m         | none        | 1             | none          | 220 m         | 12 segments  | 300       | 128         |
// | 2     | medium    | 1024 x 1024     | 60 m         | 1024 x 1024 | 2 x 2         | none          | 320 m         | 16 segments  | 600       | 128         |
// | 3     | high      | 1024 x 1024     | 80 m         | 1024 x 1024 | 2 x 2         | none          | 350 m         | 20 segments  | 1000      | 256         |
// | 4     | very high | 2048 x 2048     | 110 m        | 1024 x 1024 | 3 x 3         | 2x MSAA *     | 650 m         | 28 segments  | 2000      | 512         |
// | 5     | ultra     | 2048 x 2048     | 150 m        | 1024 x 1024 | 3 x 3         | 4x MSAA *     | 900 m         | 36 segments  | 4000      | 1024        |
// * Anti-aliasing is chosen from what the device is: multisampling on a GPU, which resolves it on
//   chip; on a software rasteriser (llvmpipe, SwiftShader), which shades and stores every sample
//   and so pays four times the fill of a frame for 4x (2x costs it as much), and on a driver that
//   refuses multisampling, the post pass's edge filter instead (post_processor.h). Either way the
//   player sees smoothed edges at levels 4 and 5 and none below.
//
// The draw distance grows with the square root of DisplaySettings::lod_bias (the player's view
// distance: 0.5 to 2.5, 2 by default): detail switches with the bias itself, but each metre of
// view distance adds a ring of ground and forest, and twice the distance at the default bias
// costs a software rasteriser a third of its frame. It never exceeds a camera's own far clip; fog thickens over its last two thirds so objects fade into the sky instead of popping.
// Round meshes lose segments with distance from the number here (frame_scene.h): all of them from a
// radius of 8 % of the distance, 13 % at level 5, fewer further away in proportion to the square
// root of the apparent size. At 720 lines that keeps an outline within 0.6 of a pixel of a true
// circle at level 3 and a third of one at level 5, never coarser than level 4 (with 8 % level 5
// came to a fifth of a pixel with three times level 3's triangles, for outlines no eye tells
// apart under anti-aliasing). Anti-aliasing
// starts at level 4: level 3 is the one that must hold 60 fps on the weakest machine we test on.
// Multisampling is clamped to what the driver offers (GL_MAX_SAMPLES).
// Textures keep no level larger than the largest texture side (texture_library.h), on top of the
// player's texture-size setting (the mip limit), which leaves the top levels out: the painted
// textures are 256 texels a side, so from level 3 up only the setting shrinks them, and at 720
// lines a 256-texel picture already shows every texel of its largest level at most a few metres
// from the camera. Level 0 draws them at 64, levels 1 and 2 at 128.
// Shadow edges are filtered so they do not show the shadow map's texels as stair steps: each tap
// is the hardware's comparison of the 2 x 2 texels around it, and the taps lie a texel apart, so
// 2 x 2 taps smooth an edge over three texels and 3 x 3 over four. A software rasteriser runs
// every tap on every sunlit pixel (on llvmpipe each one costs about 3 % of a level's frame), so
// level 3 stops at 2 x 2. The 3 x 3 filter reads its four corners first: they cover every texel
// the others would, so where they agree (wholly lit or wholly shaded) a GPU skips the other five.
// The near square is a second, finer shadow map over the 12 m round the point 9 m along the
// camera's view (shadow_map.h), where the truck and its shadow are: there a texel of the wide map
// (9 cm at level 3) would show along a slanting shadow edge as steps several pixels high, and the
// near square's (2.3 cm) leave a straight edge. It is drawn whole every frame from the casters
// inside it, so it costs every frame what it fills: 1024 texels a side wherever it is on, as 2048
// would fill four times as much (the road under the truck covers all of it) for edges that are
// already straight. It is the second layer of the wide map's texture, so a pixel reads one map or
// the other with the same taps. With it, the wide map at level 5 needs no more than 2048 texels a
// side for what lies further off: the two layers of 2048 x 2048 hold 32 MiB on a software
// rasteriser, where the 4096 x 4096 map alone held 64.

namespace zv {

struct QualityProfile {
    const char* name;
    int shadow_map_size;    // texels per side; 0 draws no shadows
    float shadow_distance;  // metres from the camera the shadow map covers
    int msaa_samples;       // anti-aliasing: samples on a GPU (0 or 1: none), else the edge filter
    float draw_distance;    // metres at lod_bias 1
    int mesh_segments;      // around spheres, cylinders and capsules
    float round_full_detail;  // radius over distance from which they get all their segments
    int max_particles;        // over all emitters
    int shadow_filter;        // taps per side of the shadow edge filter (1: a single tap)
    int near_shadow_size;     // texels per side of the near square; 0: none
    int max_texture_side;     // texels on the longer side of a texture's largest level
};

// The profile of a level; levels outside 0..5 are clamped.
const QualityProfile& quality_profile(int level);
// How far `profile` draws at the level-of-detail bias `lod_bias`.
float quality_draw_distance(const QualityProfile& profile, float lod_bias);

}  // namespace zv
