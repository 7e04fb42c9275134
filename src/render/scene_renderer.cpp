/*
 * Draws a gathered scene with OpenGL: shadow casters into a depth map, then for a view the opaque
 * items, the sky, the blended items and the particles. Both paths work on lists of pointers to
 * draw items, pack the per-instance data into one stream and send each run of neighbours with the
 * same mesh as one instanced draw. The lit shader comes in variants, built on demand and chosen by
 * shadows, filter width and near square. A shadow map must be filled before a view that samples
 * it, and a view's uniforms must be set before its runs are drawn, because the run loop goes on
 * from the light count they left.
 */
#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/mesh_renderer.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"
#include "render/gpu_mesh.h"
#include "render/grid_lod.h"
#include "render/particle_system.h"
#include "render/shadow_map.h"

namespace zv {

namespace {

// Equals the length of the u_light arrays in kLitFragment. Raised here alone, it would let
// u_light_count carry the shader's loop past their ends.
constexpr int kMaxLocalLights = 4;
// The band inside the near square's border over which it takes over from the wide map, as a share
// of its side (about a metre at the default quality).
constexpr float kNearFade = 0.05f;
// Ground tiles gentler than the sun stands leave the shadow map to what can cast (grid_lod.h), so
// the shadow pass does not fill the whole map with ground.
bool gentle_ground(const DrawItem& item, const Vec3& sun_direction) {
    // A negative cosine gives no slope to judge by, so the item stays a caster.
    float slope_cos = item.mesh->ground_slope_cos();
    if (slope_cos < 0.0f) return false;
    // Only a tile standing as generated: turned or scaled, its slopes are not the ones measured.
    const Mat4& m = item.model;
    // Compares the upper 3 x 3 of the matrix with the identity. The translation in m[3] is left
    // out, so a tile may stand anywhere in the world and still qualify.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k)
            if (std::fabs(m[axis][k] - (axis == k ? 1.0f : 0.0f)) > 1e-4f) return false;
    return ground_too_gentle_to_cast(slope_cos, sun_direction);
}

// Attributes 0 to 3 belong to the mesh and 4 to 13 to the instance, so these locations must agree
// with the buffers bound for an instanced draw. The normal's matrix comes ready-made as three
// columns. Writing 2.0 into the shadow depth of a surface that receives none works because the
// fragment shader takes a depth of 1 or more as off the map.
const char* kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
layout(location = 11) in vec4 i_color;
layout(location = 12) in vec4 i_uv_transform;
layout(location = 13) in vec2 i_emission_receive;
uniform mat4 u_view_projection;
#ifdef SHADOWS
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;
out vec3 v_shadow;
#endif
#ifdef NEAR_SHADOW
uniform mat4 u_near_matrix;
uniform float u_near_offset;
out vec3 v_shadow_near;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
// Constant over an object: flat, so a software rasteriser sets up and interpolates nothing for it.
flat out float v_emission;
invariant gl_Position;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    v_uv = a_uv * i_uv_transform.xy + i_uv_transform.zw;
    v_color = a_color * i_color;
    v_emission = i_emission_receive.x;
#ifdef SHADOWS
    // Looked up a little off the surface along its normal: no acne on slopes facing the sun. A
    // surface that receives no shadows looks up beyond the map's depth, where all is lit.
    v_shadow = (u_shadow_matrix * vec4(world.xyz + v_normal * u_shadow_offset, 1.0)).xyz;
    if (i_emission_receive.y < 0.5) v_shadow.z = 2.0;
#endif
#ifdef NEAR_SHADOW
    v_shadow_near = (u_near_matrix * vec4(world.xyz + v_normal * u_near_offset, 1.0)).xyz;
    if (i_emission_receive.y < 0.5) v_shadow_near.z = 2.0;
#endif
    gl_Position = u_view_projection * world;
}
)";

const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
flat in float v_emission;
#ifdef SHADOWS
#ifdef GL_ES
precision highp sampler2DArrayShadow;
#endif
in vec3 v_shadow;
// Layer 0 the wide map, layer 1 the near square where there is one (shadow_map.h).
uniform sampler2DArrayShadow u_shadow_map;
uniform vec2 u_shadow_wrap;
// From one filter tap to the next, in shadow-map coordinates; and 1 when the taps lie a texel
// apart, so that the four corner taps between them read every texel the filter covers.
uniform vec2 u_shadow_step;
uniform float u_corners_decide;
#ifdef NEAR_SHADOW
// The near square: its coordinates (0 to 1 over it), its share of the layer's side, how far in
// from its border it starts to take over (its taps' reach) and over how much more it has wholly,
// and how far from the eye its texels are larger than a pixel.
in vec3 v_shadow_near;
uniform float u_near_share;
uniform vec2 u_near_fade;
uniform float u_near_filter_reach;
#endif
vec4 shadow_at;  // where the taps centre: x, y, the layer, the depth to compare
uniform float u_filter_reach;
float shadow_tap(vec2 at) {
    return texture(u_shadow_map, vec4(shadow_at.xy + at * u_shadow_step, shadow_at.zw));
}
#if SHADOW_TAPS == 2
const vec2 kFirstTaps[4] = vec2[4](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(-0.5, 0.5), vec2(0.5, 0.5));
#elif SHADOW_TAPS == 3
const vec2 kFirstTaps[4] = vec2[4](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, 1.0));
const vec2 kRestTaps[5] = vec2[5](vec2(0.0, -1.0), vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(0.0));
#endif
#endif
uniform sampler2D u_texture;
uniform vec3 u_sun_direction;
uniform vec3 u_sun_color;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform float u_blended;
uniform int u_light_count;
uniform vec4 u_light_position[4];
uniform vec4 u_light_direction[4];
uniform vec3 u_light_color[4];
layout(location = 0) out vec4 o_color;

#ifdef SHADOWS
// The edge filter's taps round shadow_at.
float filtered_shadow(float eye_distance, float filter_reach) {
#if SHADOW_TAPS == 1
    return texture(u_shadow_map, shadow_at);
#else
    // Past the filter's reach a texel of the map is smaller than a pixel and one tap (the
    // hardware's own 2 x 2 comparison) draws the edge as the whole filter would.
    if (eye_distance > filter_reach) return shadow_tap(vec2(0.0));
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += shadow_tap(kFirstTaps[i]);
#if SHADOW_TAPS == 2
    return sum * 0.25;
#else
    // The corners first: they cover every texel the other five would, so where they agree (wholly
    // lit or wholly shaded) the rest is not read.
    if (u_corners_decide > 0.5 && (sum < 0.001 || sum > 3.999)) return sum * 0.25;
    for (int i = 0; i < 5; ++i) sum += shadow_tap(kRestTaps[i]);
    return sum * (1.0 / 9.0);
#endif
#endif
}
#endif

float sun_visibility(float eye_distance) {
#ifdef SHADOWS
    // Inside the square the map covers, less the texel or two its filtering reaches past a border.
    vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0).xy);
    vec2 inset = 2.0 * texel;
    bool off_map = any(lessThan(v_shadow.xy, inset)) || any(greaterThan(v_shadow.xy, 1.0 - inset)) || v_shadow.z >= 1.0;
    // The map is a ring (shadow_map.h): the square starts u_shadow_wrap into it.
    vec4 wide_at = vec4(v_shadow.xy + u_shadow_wrap, 0.0, v_shadow.z);
#ifdef NEAR_SHADOW
    // The near square wherever it covers the surface, mixed into the wide map over a band inside
    // its border so that the hand-over shows no seam. Only pixels in the band read both: the
    // second set of taps is a second turn of a loop, which a software rasteriser skips for a
    // block of pixels none of which needs it.
    vec2 from_border = min(v_shadow_near.xy, 1.0 - v_shadow_near.xy);
    float near = v_shadow_near.z < 1.0 ? clamp((min(from_border.x, from_border.y) - u_near_fade.x) / u_near_fade.y, 0.0, 1.0) : 0.0;
    if (near <= 0.0 && off_map) return 1.0;
    shadow_at = near > 0.0 ? vec4(v_shadow_near.xy * u_near_share, 1.0, v_shadow_near.z) : wide_at;
    float share = near > 0.0 ? near : 1.0;
    int turns = near > 0.0 && near < 1.0 ? 2 : 1;
    float lit = 0.0;
    float reach = near > 0.0 ? u_near_filter_reach : u_filter_reach;
    for (int i = 0; i < turns; ++i) {
        float seen = i == 1 && off_map ? 1.0 : filtered_shadow(eye_distance, reach);
        lit += seen * (i == 0 ? share : 1.0 - share);
        shadow_at = wide_at;
        reach = u_filter_reach;
    }
    return lit;
#else
    if (off_map) return 1.0;
    shadow_at = wide_at;
    return filtered_shadow(eye_distance, u_filter_reach);
#endif
#else
    return 1.0;
#endif
}

void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    vec3 n = normalize(v_normal);
    vec3 to_sun = -u_sun_direction;
    float eye_distance = distance(v_world, u_eye);
    float sun = max(dot(n, to_sun), 0.0);
    if (sun > 0.0) sun *= sun_visibility(eye_distance);
    vec3 light = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5) + u_sun_color * sun;
    for (int i = 0; i < u_light_count; ++i) {
        vec3 to_light = u_light_position[i].xyz - v_world;
        // Beyond its range a light adds nothing: most of a frame skips the rest for every light.
        float d2 = dot(to_light, to_light);
        if (d2 >= u_light_position[i].w * u_light_position[i].w) continue;
        float d = sqrt(d2);
        vec3 l = to_light / max(d, 1e-4);
        float fall = clamp(1.0 - d / u_light_position[i].w, 0.0, 1.0);
        float cone = 1.0;
        float cos_outer = u_light_direction[i].w;
        if (cos_outer > -1.5)
            cone = smoothstep(cos_outer, mix(cos_outer, 1.0, 0.35), dot(-l, u_light_direction[i].xyz));
        light += u_light_color[i] * (max(dot(n, l), 0.0) * 0.8 + 0.2) * fall * fall * cone;
    }
    vec3 color = base.rgb * (light + v_emission);
    float fog = smoothstep(u_fog_range.x, u_fog_range.y, eye_distance);
    vec3 final_color = mix(color, u_fog_color, fog);
    // Opaque surfaces leave how far they shine past white in alpha, for the bloom (see
    // post_processor.h); blended ones use alpha to blend and leave that value alone.
    float over_white = clamp((max(final_color.r, max(final_color.g, final_color.b)) - 1.0) / 3.0, 0.0, 1.0);
    o_color = vec4(final_color, mix(over_white, base.a, u_blended));
}
)";

// Takes the model matrix from the same locations as the lit shader, so one instance stream layout
// serves both passes. Normals, colours and texture coordinates are not read.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_view_projection;
void main() { gl_Position = u_view_projection * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0)); }
)";

// Writes no colour: the rasteriser stores the depth by itself, which is all a shadow map needs.
const char* kDepthFragment = R"(
void main() {}
)";

// Six planes from a view-projection matrix; a sphere is outside when it is wholly behind one.
struct Frustum {
    // The normals in xyz point into the volume, so a point inside gives a positive distance to
    // each plane.
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        // glm stores columns, so after the transpose t[i] is row i of the matrix, and the planes
        // are sums and differences of the last row with the others.
        Mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Scales the normals to length one, so that the distances come out in world units and can
        // be compared with a radius.
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // Errs towards keeping: a sphere near a corner can pass although it is outside, which costs a
    // draw but loses nothing. With a radius of 2 and the centre 1.5 behind a plane, -1.5 is not
    // below -2 and the sphere is kept.
    bool sees(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace

// Gives the distance from the eye at which a shadow texel shrinks to three quarters of a pixel;
// beyond it the shader takes a single tap. A texel of 0.05 m under a sun with y = -0.5 stretches
// to 0.1 m. With a 90 degree view 1000 pixels high, a pixel is 0.002 m wide at one metre, so the
// reach is 0.1 / 0.0015, about 67 m.
float shadow_filter_reach(const ShadowMap& map, const Vec3& sun_direction, const CameraView& view,
                          const ViewOptions& options) {
    constexpr float kUnlimited = 1e9f;
    // Without a picture height no pixel size can be worked out, so the whole filter runs at any
    // ordinary distance.
    if (options.pixels_high <= 0) return kUnlimited;
    // A low sun draws a texel out along the ground: its long side is what must stay small.
    float height = std::max(-glm::normalize(sun_direction).y, 0.25f);
    // The floor of 0.25 on the sun's height limits the stretch to four times. It also keeps a sun
    // on or below the horizon from causing a division by zero or a negative reach.
    float texel = map.texel_world_size() / height;
    // A pixel's size a metre from the eye (the middle of the picture, where it is largest).
    float tangent = std::tan(glm::radians(std::clamp(view.vertical_fov, 1.0f, 170.0f)) * 0.5f);
    // The tangent is half the picture's height one metre away, hence the factor of two. Clamping
    // the field of view keeps the tangent finite and above zero, so the division that follows
    // holds.
    float pixel = 2.0f * tangent / static_cast<float>(options.pixels_high);
    return texel / (0.75f * pixel);
}

// Needs a current GL context. The depth program is built at once, the lit variants later in
// variant(). If the depth program fails, draw_casters returns early and leaves the map as it was.
SceneRenderer::SceneRenderer(bool gles, Log& log) : gles_(gles), log_(log), sky_(gles, log) {
    if (depth_.build("shadow casters", kDepthVertex, kDepthFragment, gles, log))
        depth_view_projection_ = depth_.location("u_view_projection");
}

// Hands back the entry even when its build failed, so callers must check program.valid(). A first
// successful call also leaves the new program bound.
const SceneRenderer::Program& SceneRenderer::variant(int v) {
    Program& p = lit_[v];
    // Built when first asked for: each is a few megabytes in a driver, and a quality level uses one.
    if (p.tried) return p;
    // Set before the build, so a variant the driver refuses is not compiled again every frame.
    p.tried = true;
    // The order here and in kDefines is the numbering of variant_for: 0 without shadows, then one
    // to three taps a side, then the same three with the near square.
    static const char* const kNames[kVariants] = {
        "lit",
        "lit with shadows",
        "lit with 2 x 2 filtered shadows",
        "lit with 3 x 3 filtered shadows",
        "lit with shadows and a near square",
        "lit with 2 x 2 filtered shadows and a near square",
        "lit with 3 x 3 filtered shadows and a near square"};
    // Entry 5, for example, is two taps a side plus the near square: index 2 moved on by 3. Moving
    // an entry means changing both tables and variant_for together.
    static const char* const kDefines[kVariants] = {
        "",
        "#define SHADOWS\n#define SHADOW_TAPS 1\n",
        "#define SHADOWS\n#define SHADOW_TAPS 2\n",
        "#define SHADOWS\n#define SHADOW_TAPS 3\n",
        "#define SHADOWS\n#define SHADOW_TAPS 1\n#define NEAR_SHADOW\n",
        "#define SHADOWS\n#define SHADOW_TAPS 2\n#define NEAR_SHADOW\n",
        "#define SHADOWS\n#define SHADOW_TAPS 3\n#define NEAR_SHADOW\n"};
    if (!p.program.build(kNames[v], kLitVertex, kLitFragment, gles_, log_, kDefines[v])) return p;
    const ShaderProgram& s = p.program;
    Locations& at = p.at;
    // GL reports -1 for a uniform that a variant does not contain and ignores uploads to -1. So
    // one list of names serves the variants, and set_frame_uniforms need not know which one it
    // fills.
    at.view_projection = s.location("u_view_projection");
    at.shadow_matrix = s.location("u_shadow_matrix");
    at.shadow_offset = s.location("u_shadow_offset");
    at.shadow_step = s.location("u_shadow_step");
    at.corners_decide = s.location("u_corners_decide");
    at.filter_reach = s.location("u_filter_reach");
    at.shadow_wrap = s.location("u_shadow_wrap");
    at.near_matrix = s.location("u_near_matrix");
    at.near_offset = s.location("u_near_offset");
    at.near_share = s.location("u_near_share");
    at.near_filter_reach = s.location("u_near_filter_reach");
    at.near_fade = s.location("u_near_fade");
    at.texture = s.location("u_texture");
    at.shadow_map = s.location("u_shadow_map");
    at.sun_direction = s.location("u_sun_direction");
    at.sun_color = s.location("u_sun_color");
    at.sky_ambient = s.location("u_sky_ambient");
    at.ground_ambient = s.location("u_ground_ambient");
    at.eye = s.location("u_eye");
    at.fog_color = s.location("u_fog_color");
    at.fog_range = s.location("u_fog_range");
    at.light_count = s.location("u_light_count");
    at.blended = s.location("u_blended");
    at.light_position = s.location("u_light_position");
    at.light_direction = s.location("u_light_direction");
    at.light_color = s.location("u_light_color");
    // glUniform calls act on the bound program, so it has to be in use first. The texture units
    // stay stored in the program and are set just this once. They must differ, since GL refuses to
    // draw when two sampler types share a unit.
    s.use();
    glUniform1i(at.texture, 0);
    glUniform1i(at.shadow_map, 1);
    return p;
}

int SceneRenderer::variant_for(bool shadows, int shadow_filter, bool near_square) {
    if (!shadows) return kNoShadows;
    // A filter width outside the range is clamped, not refused: 0 gives one tap, and 9 gives the
    // widest filter.
    return std::clamp(shadow_filter, 1, kMaxTaps) + (near_square ? kMaxTaps : 0);
}

// Counts down from the wanted variant to 0, building as it goes, so a refusal at 5 tries 4, then 3
// and so on. The result is nullptr when none of them builds; draw_view then leaves out the items
// but still draws the sky and particles.
const SceneRenderer::Program* SceneRenderer::pick(const ViewOptions& options) {
    // A variant a driver could not build falls back to the plainer one (without the near square,
    // a surface takes the wide map everywhere).
    int want = variant_for(options.shadow != nullptr, options.shadow_filter,
                           options.near_shadow != nullptr);
    for (int v = want; v >= 0; --v)
        if (variant(v).program.valid()) return &lit_[v];
    return nullptr;
}

// Compiles the wanted variant ahead of time, so that the first view does not stall on it. The
// arguments must match what the view's options will say, or pick() builds another one in the
// middle of a frame.
void SceneRenderer::prepare(bool shadows, int shadow_filter, bool near_square) {
    variant(variant_for(shadows, shadow_filter, near_square));
}

// Tests against the map's current light matrix, so the map must be fitted first. The list holds
// pointers into scene.items: it is valid only while that vector is neither changed nor destroyed.
void SceneRenderer::collect_casters(const FrameScene& scene, const ShadowMap& map,
                                    std::vector<const DrawItem*>& out) const {
    Frustum box(map.light_view_projection());
    out.clear();
    for (const DrawItem& item : scene.items)
        if (!item.transparent && item.material.cast_shadows && box.sees(item.centre, item.radius) &&
            !gentle_ground(item, scene.sun.direction))
            out.push_back(&item);
}

// Narrows a list already collected, for a map that covers less. Only the bounds are tested here,
// so `among` has to come from the overload above, which leaves out blended items, non-casters and
// gentle ground. `out` must be another vector than `among`, because it is emptied before the loop.
void SceneRenderer::collect_casters(const std::vector<const DrawItem*>& among, const ShadowMap& map,
                                    std::vector<const DrawItem*>& out) const {
    Frustum box(map.light_view_projection());
    out.clear();
    for (const DrawItem* item : among)
        if (box.sees(item->centre, item->radius)) out.push_back(item);
}

// Draws into whatever framebuffer the caller has bound. Even with no casters it clears when asked,
// so that old depths do not go on casting shadows.
void SceneRenderer::draw_casters(const std::vector<const DrawItem*>& casters,
                                 const ShadowMap::Piece& piece, bool clear) {
    if (!depth_.valid()) return;
    glViewport(piece.x, piece.y, piece.width, piece.height);
    // A clear ignores the viewport but obeys the scissor. Without the scissor, clearing one piece
    // would wipe the rest of the map.
    glEnable(GL_SCISSOR_TEST);
    glScissor(piece.x, piece.y, piece.width, piece.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Must come before the clear, since GL clears no depth while depth writes are off.
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (!casters.empty()) {
        // Sorted in a copy, so the caller's list keeps its order.
        casters_ = casters;
        group_by_mesh(casters_, true);
        depth_.use();
        glUniformMatrix4fv(depth_view_projection_, 1, GL_FALSE, &piece.view_projection[0][0]);
        // Both sides of a surface cast, so an open or thin mesh throws its shadow whichever way it
        // faces the sun, and the winding set for views does not matter here.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the light, more on steep slopes, so that a lit
        // surface does not shade itself. It works together with the lookup's lift along the normal
        // in kLitVertex, so tune the two together.
        glPolygonOffset(1.5f, 3.0f);
        draw_runs(casters_, false, true);
        // Left on, the offset would also shift the depths of the views drawn next.
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glDisable(GL_SCISSOR_TEST);
}

// Items A B A C B become A A B B C. The input has to be sorted by distance already for the first
// member to be the nearest; for casters the order is simply that of the list.
void SceneRenderer::group_by_mesh(std::vector<const DrawItem*>& items, bool casters) {
    // Runs of one mesh and texture, the runs in order of their first (nearest) member, so the
    // depth test still rejects most hidden pixels while each run is a single draw.
    std::unordered_map<std::uint64_t, int> first_seen;
    auto key = [casters](const DrawItem* d) {
        // Two different pairs could in principle share a key. That would only cost extra draws,
        // because draw_runs compares the real mesh and texture before it joins neighbours.
        return (reinterpret_cast<std::uintptr_t>(casters ? d->caster : d->mesh) << 20) ^
               static_cast<std::uint64_t>(d->texture);
    };
    // emplace leaves an existing key alone, so the first sighting keeps its number, and repeats do
    // not grow the map and leave no gaps in the numbering.
    for (const DrawItem* d : items) first_seen.emplace(key(d), static_cast<int>(first_seen.size()));
    // Stable, so the members within a run keep their near-to-far order.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
        return first_seen[key(a)] < first_seen[key(b)];
    });
}

// Packs the whole list into the stream and uploads it once, then draws the runs out of it. The
// program, its uniforms and the blend state must already be set. For a depth-only pass the culling
// state is the caller's as well.
void SceneRenderer::draw_runs(const std::vector<const DrawItem*>& items, bool blended,
                              bool depth_only) {
    if (items.empty()) return;
    stream_.clear();
    offsets_.clear();
    // Appended in list order, so a run's instances lie side by side. A run of items 3 to 5 is
    // drawn from offsets_[3] with a count of 3.
    for (const DrawItem* item : items) offsets_.push_back(stream_.append(*item));
    stream_.upload();
    GLuint bound_texture = 0;
    // -1 is neither on nor off, so the first run sets the culling whatever was left before.
    int culling = -1;
    for (std::size_t i = 0; i < items.size();) {
        const DrawItem* first = items[i];
        std::size_t j = i + 1;
        // Blended items keep their back-to-front order: a run is only what is already adjacent.
        // The shadow pass draws each item's caster mesh, the views the mesh chosen for the distance.
        const GpuMesh* mesh = depth_only ? first->caster : first->mesh;
        // The depth pass ignores textures, so neighbours that differ only in texture merge into
        // one draw there.
        while (j < items.size() && (depth_only ? items[j]->caster : items[j]->mesh) == mesh &&
               (depth_only || items[j]->texture == first->texture))
            ++j;
        if (!depth_only) {
            if (first->texture != bound_texture) {
                glBindTexture(GL_TEXTURE_2D, first->texture);
                bound_texture = first->texture;
            }
            // The local lights reach only what stands within their range: a run wholly outside
            // every one draws with none, and its pixels skip the lights' loop altogether.
            if (!lights_.empty()) {
                int count = 0;
                // The count is either zero or the full number, because the shader loops from the
                // start of its arrays and cannot pick single lights. The first item within reach
                // settles it for the run. An item of radius 2 and a light of range 10 meet when
                // their centres are less than 12 apart.
                for (std::size_t k = i; k < j && !count; ++k)
                    for (const Vec4& l : lights_)
                        if (glm::distance(items[k]->centre, Vec3(l)) < items[k]->radius + l.w) {
                            count = static_cast<int>(lights_.size());
                            break;
                        }
                // lights_set_ starts as the count uploaded by set_frame_uniforms and carries over
                // from the opaque to the blended runs of a view, so the uniform is sent only when
                // it changes.
                if (count != lights_set_) {
                    glUniform1i(lights_location_, count);
                    lights_set_ = count;
                }
            }
            // Blended surfaces show their inside too (a glass box, a dirt shell).
            int cull = mesh->cull_back_faces() && !blended ? 1 : 0;
            if (cull != culling) {
                cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
                culling = cull;
            }
        }
        mesh->draw_instanced(stream_.buffer(), offsets_[i], static_cast<int>(j - i));
        ++draw_calls_;
        long sent = static_cast<long>(mesh->triangles()) * static_cast<long>(j - i);
        triangles_ += sent;
        since_flush_ += sent;
        // Hands the work to the driver in parts of at least flush_every_ triangles; zero turns
        // this off. The depth pass adds to the count but does not flush, and the remainder carries
        // over to the next call.
        if (flush_every_ > 0 && !depth_only && since_flush_ >= flush_every_) {
            glFlush();
            since_flush_ = 0;
        }
        i = j;
    }
}

// The program must be in use, since the uploads go to the bound one. It also records the chosen
// lights for draw_runs, and with shadows it leaves the map's array on unit 1 and unit 0 active.
void SceneRenderer::set_frame_uniforms(const Program& p, const FrameScene& scene,
                                       const CameraView& view, const ViewOptions& options) {
    const Locations& at = p.at;
    Mat4 vp = view.projection * view.view;
    glUniformMatrix4fv(at.view_projection, 1, GL_FALSE, &vp[0][0]);
    glUniform3fv(at.sun_direction, 1, &scene.sun.direction[0]);
    glUniform3fv(at.sun_color, 1, &scene.sun.color[0]);
    // Open-air shade is lit by the whole sky: about half of what the sun adds, bluish.
    Vec3 sky_ambient = scene.sky.ambient * 0.95f;
    // Light bounced off the ground: dimmer, and warmed by soil and grass.
    Vec3 ground_ambient = scene.sky.ambient * Vec3(0.50f, 0.47f, 0.40f) + scene.sun.color * 0.12f;
    glUniform3fv(at.sky_ambient, 1, &sky_ambient[0]);
    glUniform3fv(at.ground_ambient, 1, &ground_ambient[0]);
    glUniform3fv(at.eye, 1, &view.eye[0]);
    glUniform3fv(at.fog_color, 1, &scene.sky.fog[0]);
    glUniform2f(at.fog_range, options.fog_start, options.fog_end);

    // The local lights nearest the camera that reach into the view.
    std::vector<const LocalLight*> near;
    // Tests a sphere round the eye and not the frustum, so a light behind the camera passes too:
    // it may still shine on what is in view.
    for (const LocalLight& l : scene.lights)
        if (glm::distance(l.position, view.eye) < l.range + view.far_clip) near.push_back(&l);
    // Orders by the distance to the edge of a light's range. One 20 m away with a range of 15 (5 m
    // short) comes before one 8 m away with a range of 2 (6 m short).
    std::sort(near.begin(), near.end(), [&view](const LocalLight* a, const LocalLight* b) {
        return glm::distance(a->position, view.eye) - a->range <
               glm::distance(b->position, view.eye) - b->range;
    });
    // Lights past the fourth are dropped for this view.
    int count = std::min<int>(kMaxLocalLights, static_cast<int>(near.size()));
    Vec4 position[kMaxLocalLights], direction[kMaxLocalLights];
    Vec3 color[kMaxLocalLights];
    for (int i = 0; i < count; ++i) {
        position[i] = Vec4(near[i]->position, near[i]->range);
        direction[i] = Vec4(near[i]->direction, near[i]->cos_outer);
        color[i] = near[i]->color;
    }
    glUniform1i(at.light_count, count);
    // Keeps each light's position with its range in w, which draw_runs tests against the items'
    // bounds.
    lights_.clear();
    for (int i = 0; i < count; ++i) lights_.push_back(position[i]);
    lights_location_ = at.light_count;
    lights_set_ = count;
    if (count) {
        glUniform4fv(at.light_position, count, &position[0][0]);
        glUniform4fv(at.light_direction, count, &direction[0][0]);
        glUniform3fv(at.light_color, count, &color[0][0]);
    }
    if (options.shadow) {
        Mat4 shadow = options.shadow->texture_matrix();
        glUniformMatrix4fv(at.shadow_matrix, 1, GL_FALSE, &shadow[0][0]);
        // The wider the filter, the farther from the surface it looks, so its outer taps do not
        // shade a slope with itself.
        float lift =
            1.5f + 0.5f * static_cast<float>(options.shadow_filter - 1) * options.shadow_spread;
        // With three taps a side and a spread of 1 the lift is 1.5 + 0.5 x 2 = 2.5 texels, or
        // 0.125 m for texels of 0.05 m.
        glUniform1f(at.shadow_offset, options.shadow->texel_world_size() * lift);
        float step =
            options.shadow_spread / static_cast<float>(std::max(options.shadow->size(), 1));
        glUniform2f(at.shadow_step, step, step);
        // With a spread above 1 there are texels between the corner taps that they do not read, so
        // their agreement proves nothing and the remaining taps are needed.
        glUniform1f(at.corners_decide, options.shadow_spread <= 1.0f ? 1.0f : 0.0f);
        glUniform1f(at.filter_reach,
                    shadow_filter_reach(*options.shadow, scene.sun.direction, view, options));
        Vec2 wrap = options.shadow->wrap_offset();
        // Kept apart from the matrix because the shader tests the coordinates against the square's
        // borders before it adds this offset.
        glUniform2f(at.shadow_wrap, wrap.x, wrap.y);
        glActiveTexture(GL_TEXTURE1);
        // The near square lies in layer 1 of this same array, so a single binding serves both
        // maps.
        glBindTexture(GL_TEXTURE_2D_ARRAY, options.shadow->texture());
        if (const ShadowMap* near_map = options.near_shadow) {
            Mat4 near_matrix = near_map->texture_matrix();
            glUniformMatrix4fv(at.near_matrix, 1, GL_FALSE, &near_matrix[0][0]);
            // The same lift in the near square's own texels: finer texels allow a smaller offset,
            // which keeps shadows closer to the foot of what casts them.
            glUniform1f(at.near_offset, near_map->texel_world_size() * lift);
            glUniform1f(at.near_share, near_map->layer_share());
            glUniform1f(at.near_filter_reach,
                        shadow_filter_reach(*near_map, scene.sun.direction, view, options));
            // Its taps reach a texel and a half past the centre of the filter (each blends 2 x 2
            // texels), a texel as wide as the wide map's in the texture; the hand-over takes a
            // band of the square's outer part.
            const float reach = (1.5f + 0.5f * static_cast<float>(options.shadow_filter - 1)) /
                                static_cast<float>(std::max(near_map->size(), 1));
            // With three taps a side and 1024 texels the reach is 2.5 / 1024, about 0.0024. The
            // near square then starts to take over 0.0024 of its side in from the border and has
            // it wholly at 0.0524.
            glUniform2f(at.near_fade, reach, kNearFade);
        }
        // draw_runs binds item textures to the active unit, so leaving unit 1 active would put
        // them in the shadow map's place.
        glActiveTexture(GL_TEXTURE0);
    }
}

// The caller binds and clears the target and sets the viewport. The sky comes before the blended
// items because those mix with what already stands behind them.
void SceneRenderer::draw_view(const FrameScene& scene, const CameraView& view,
                              const ViewOptions& options) {
    Frustum frustum(view.projection * view.view);
    opaque_.clear();
    transparent_.clear();
    for (const DrawItem& item : scene.items) {
        if (!frustum.sees(item.centre, item.radius)) continue;
        (item.transparent ? transparent_ : opaque_).push_back(&item);
    }
    // Measured along the view direction to the item's centre, not as a distance from the eye.
    // Large items that overlap in depth are therefore ordered only roughly.
    auto depth = [&view](const DrawItem* d) {
        return glm::dot(d->centre - view.eye, view.forward);
    };
    std::sort(opaque_.begin(), opaque_.end(),
              [&](const DrawItem* a, const DrawItem* b) { return depth(a) < depth(b); });
    // Must follow the sort, whose order decides which run comes first. Blended items are not
    // grouped, as that would break their back-to-front order.
    group_by_mesh(opaque_, false);
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [&](const DrawItem* a, const DrawItem* b) { return depth(a) > depth(b); });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Front faces wind clockwise on screen (see mesh_data.h).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const Program* p = pick(options);
    if (p) {
        p->program.use();
        set_frame_uniforms(*p, scene, view, options);
        glActiveTexture(GL_TEXTURE0);
        draw_runs(opaque_, false, false);
    }
    glDisable(GL_CULL_FACE);
    sky_.draw(scene.sky, view);
    if (p && !transparent_.empty()) {
        // The sky may have bound a program of its own. The uniforms set earlier are stored in the
        // lit program and need no second upload.
        p->program.use();
        glEnable(GL_BLEND);
        // Colour mixes by the source's alpha, while the factors zero and one keep the target's
        // alpha, where the opaque surfaces left their value for the bloom.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glUniform1f(p->at.blended, 1.0f);
        // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they
        // do not cut out what is drawn after them.
        glDepthMask(GL_FALSE);
        draw_runs(transparent_, true, false);
        // Uniforms outlive the view. Left at 1, the next view's opaque surfaces would write their
        // own alpha instead of the bloom value.
        glUniform1f(p->at.blended, 0.0f);
        // Depth writes must be on again, or a later clear of the depth buffer would do nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    if (options.particles)
        options.particles->draw(view, scene.sky, scene.sun, options.fog_start, options.fog_end);
    // Back to GL's default winding for whatever draws after this view.
    glFrontFace(GL_CCW);
}

}  // namespace zv
