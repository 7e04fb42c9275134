#pragma once

// What one frame draws, read from the engine's scene in one walk: meshes with their GPU mesh and
// texture resolved, the sun and the local lights, the cameras, particle emitters, lens flares, the
// sky's colours and the post effects of the camera that draws to the screen. The renderer works
// from this and never keeps a pointer from it past the frame.
//
// Cameras: those with a target name draw into that picture; of those drawing to the screen, the
// one of highest depth (the later one in scene order on a tie) is the picture, because a camera
// covers the whole screen and there is no viewport to share it.
//
// The sun is the live directional Light ("Light_Sun" first, else the first one). A scene without
// one still gets a plain midday sun, so nothing is drawn in ambient light only. The sky's colours
// come from the scene's Sky; without one, from the screen camera's background colour.

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace zv {

class Camera;
class Engine;
class GpuMesh;
class LensFlare;
class MeshLibrary;
class MeshRenderer;
class Object;
class ParticleEmitter;
class PostEffects;
class TextureLibrary;

// The material values a draw takes from its MeshRenderer, read once by the gather.
struct DrawMaterial {
    Color color{1.0f};
    Vec4 uv_transform{1.0f, 1.0f, 0.0f, 0.0f};  // scale, offset
    float emission = 0.0f;
    bool receive_shadows = true;
    bool cast_shadows = true;

    static DrawMaterial of(const MeshRenderer& r);
};

struct DrawItem {
    const MeshRenderer* renderer = nullptr;
    const GpuMesh* mesh = nullptr;
    // What the shadow pass draws: the full mesh even where a ground tile or a round prop is drawn
    // coarser, so its shadow keeps its outline as the camera moves (and a caster that stands
    // still can stay drawn in the shadow map, shadow_cache.h).
    const GpuMesh* caster = nullptr;
    GLuint texture = 0;
    Mat4 model{1.0f};
    Vec3 centre{0.0f};  // world bounds: a sphere
    float radius = 0.0f;
    bool transparent = false;
    DrawMaterial material;
};

struct SunLight {
    Vec3 direction{0.0f, -1.0f, 0.0f};  // where the light travels
    Vec3 color{1.0f};                   // times intensity
    int shadows = 0;                    // 0 none, 1 hard, 2 soft
};

struct LocalLight {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 color{1.0f};  // times intensity
    float range = 10.0f;
    float cos_outer = -2.0f;  // below -1: a point light
};

struct SkyLook {
    Vec3 zenith{0.24f, 0.46f, 0.82f};
    Vec3 horizon{0.66f, 0.80f, 0.93f};
    Vec3 fog{0.62f, 0.76f, 0.92f};
    Vec3 ambient{0.45f, 0.63f, 0.87f};  // times its intensity
    Vec3 to_sun{0.0f, 1.0f, 0.0f};
    Vec3 sun_color{1.0f, 0.96f, 0.88f};
};

struct FrameScene {
    std::vector<DrawItem> items;
    SunLight sun;
    std::vector<LocalLight> lights;
    const Camera* screen_camera = nullptr;
    std::vector<const Camera*> target_cameras;
    std::vector<const ParticleEmitter*> emitters;
    std::vector<const LensFlare*> flares;
    const Object* sun_object = nullptr;
    SkyLook sky;
    const PostEffects* post = nullptr;  // of the screen camera; nullptr: none
};

// Level of detail, seen from the screen camera: round primitives lose segments as they shrink on
// screen (full detail from the quality level's size, a radius of 8 % of the distance for most,
// never fewer than 8), ground tiles drop
// rows and columns from 100 m and 220 m away (grid_lod.h), and meshes smaller than about a pixel
// are left out. lod_bias scales the apparent size both ways, and its square root those distances.
// A screen camera with a max_redraw_rate (a menu's backdrop, drawn once and kept) sees everything
// in full detail, and so do the off-screen pictures of its scene.
struct GatherOptions {
    int mesh_segments = 16;  // the most, close up
    std::uint64_t frame = 0;
    bool level_of_detail = true;
    float lod_bias = 1.0f;
    float round_full_detail = 0.08f;  // radius over distance from which round meshes are whole
};

// Segments of a round primitive of world radius `radius` seen from `distance`.
int segments_for(float radius, float distance, float lod_bias, int most,
                 float full_detail_size = 0.08f);
// The row and column step (1, 2 or 4) of a ground tile whose nearest point is `nearest` away.
int grid_step_for(float nearest, float lod_bias);

FrameScene gather_frame_scene(Engine& engine, MeshLibrary& meshes, TextureLibrary& textures,
                              const GatherOptions& options);

}  // namespace zv
