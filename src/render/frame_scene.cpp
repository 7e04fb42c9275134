#include "render/frame_scene.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "platform/post_effects.h"
#include "platform/sky.h"
#include "render/gpu_mesh.h"
#include "render/mesh_library.h"
#include "render/primitive_meshes.h"
#include "render/texture_library.h"

namespace zv {

namespace {

Vec3 rgb(const Color& c) { return Vec3(c); }

constexpr float kSmallestSize = 0.0008f;  // about a pixel across at 720 lines
constexpr int kFewestSegments = 8;
// Ground tiles whose nearest point is this far away (at lod_bias 1; the square root of the bias
// moves them, as it moves the draw distance) are drawn with every second, then every fourth row
// and column (grid_lod.h): a 4 m cell there is still tens of pixels wide.
constexpr float kHalfGridBeyond = 100.0f;
constexpr float kQuarterGridBeyond = 220.0f;
constexpr float kAmbientStrength = 0.85f;  // the sky's ambient at intensity 1, brightest channel

// Objects that follow one another in the scene mostly share a parent (a level's props hang under a
// few groups, a truck's parts under its body): the parent's world matrix is worked out once for
// the run of them instead of once per child.
struct ParentMatrix {
    const Object* parent = nullptr;
    Mat4 world{1.0f};
};

Mat4 world_of(const Object& o, ParentMatrix& cache) {
    const Object* p = o.parent();
    if (!p) return o.local_matrix();
    if (p != cache.parent) {
        cache.parent = p;
        cache.world = p->world_matrix();
    }
    return cache.world * o.local_matrix();
}

bool round_primitive(const MeshRenderer& r) {
    return r.vertices.empty() && is_round_primitive(r.mesh);
}

void add_mesh(FrameScene& out, const MeshRenderer& r, const Mat4& model, MeshLibrary& meshes,
              TextureLibrary& textures, const GatherOptions& options, const Vec3* eye) {
    // Fully faded (a clean truck's dirt): it shows nothing and casts nothing.
    if (r.color.a <= 0.0f && !r.cast_shadows) return;
    const GpuMesh* mesh = meshes.mesh_for(r, options.mesh_segments, options.frame);
    if (!mesh) return;
    DrawItem item;
    item.caster = mesh;
    item.renderer = &r;
    item.model = model;
    item.centre = Vec3(item.model * Vec4(mesh->centre(), 1.0f));
    float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                            glm::length(Vec3(item.model[2]))});
    item.radius = mesh->radius() * scale;
    if (eye) {
        float distance = glm::distance(*eye, item.centre);
        if (distance > item.radius &&
            item.radius < distance * kSmallestSize / std::max(options.lod_bias, 0.01f))
            return;
        if (round_primitive(r)) {
            int segments = segments_for(item.radius, distance, options.lod_bias,
                                        options.mesh_segments, options.round_full_detail);
            // The shadow keeps the full mesh: a caster that stands still stays drawn in the map
            // while the camera comes and goes (shadow_cache.h).
            if (segments != options.mesh_segments)
                mesh = meshes.mesh_for(r, segments, options.frame);
        } else if (!r.vertices.empty()) {
            int step = grid_step_for(distance - item.radius, options.lod_bias);
            if (step > 1) mesh = meshes.mesh_for(r, options.mesh_segments, options.frame, step);
        }
    }
    item.mesh = mesh;
    item.material = DrawMaterial::of(r);
    item.texture = textures.get(r.texture);
    // A material faded below full opacity is blended even when not marked transparent, so a
    // fading object fades instead of staying solid.
    item.transparent = r.transparent || r.color.a < 0.99f;
    out.items.push_back(item);
}

void add_light(FrameScene& out, const Light& light, const Object& o, const Light*& sun,
               const Object*& sun_object) {
    Vec3 color = rgb(light.color) * light.intensity;
    if (light.kind == "directional") {
        bool named_sun = o.name() == Sky::kSunName;
        if (!sun || (named_sun && sun_object->name() != Sky::kSunName)) {
            sun = &light;
            sun_object = &o;
        }
        return;
    }
    if (light.intensity <= 0.0f) return;
    LocalLight l;
    l.position = o.position();
    l.direction = o.forward();
    l.color = color;
    l.range = std::max(light.range, 0.01f);
    if (light.kind == "spot")
        l.cos_outer = std::cos(glm::radians(std::clamp(light.spot_angle, 1.0f, 179.0f) * 0.5f));
    out.lights.push_back(l);
}

void read_sky(FrameScene& out, const Sky& sky) {
    out.sky.zenith = rgb(sky.zenith_color);
    out.sky.horizon = rgb(sky.horizon_color);
    out.sky.fog = rgb(sky.fog_color);
    // The ambient colour is taken as a hue and the intensity as its strength: the night palette is
    // nearly black, and a night level must still read as dark blue.
    Vec3 hue = rgb(sky.ambient_color);
    float peak = std::max({hue.r, hue.g, hue.b, 1e-3f});
    out.sky.ambient = hue / peak * (sky.ambient_intensity * kAmbientStrength);
    out.sky.to_sun = sky.sun_direction();
    out.sky.sun_color = rgb(sky.sun_color);
}

// Without a Sky the camera's background colour sets the tone: a gradient around it, paler at the
// horizon, so a scene that asks for a dark backdrop gets a dark sky and the default blue a day.
void sky_from_background(FrameScene& out, const Color& background) {
    Vec3 c = rgb(background);
    out.sky.zenith = c * 0.8f;
    out.sky.horizon = glm::mix(c, Vec3(1.0f), 0.35f);
    out.sky.fog = glm::mix(out.sky.horizon, out.sky.zenith, 0.15f);
    float peak = std::max({c.r, c.g, c.b, 1e-3f});
    // A bright backdrop is daylight; a dark one is a dim room.
    out.sky.ambient = c / peak * (kAmbientStrength * std::clamp(peak * 1.2f, 0.2f, 1.0f));
}

}  // namespace

DrawMaterial DrawMaterial::of(const MeshRenderer& r) {
    DrawMaterial m;
    m.color = r.color;
    m.uv_transform = Vec4(r.texture_scale, r.texture_offset);
    m.emission = r.emission;
    m.receive_shadows = r.receive_shadows;
    m.cast_shadows = r.cast_shadows;
    return m;
}

int grid_step_for(float nearest, float lod_bias) {
    float bias = std::sqrt(std::max(lod_bias, 0.01f));
    if (nearest > kQuarterGridBeyond * bias) return 4;
    if (nearest > kHalfGridBeyond * bias) return 2;
    return 1;
}

int segments_for(float radius, float distance, float lod_bias, int most, float full_detail_size) {
    if (distance <= radius) return most;
    float size = radius / distance * lod_bias;
    if (size >= full_detail_size) return most;
    // Rounded to fours, so a handful of versions of each primitive serve every distance.
    const float wanted = static_cast<float>(most) * std::sqrt(size / full_detail_size);
    int s = static_cast<int>(std::lround(wanted / 4.0f)) * 4;
    return std::clamp(s, std::min(kFewestSegments, most), most);
}

namespace {

// What a component is to the renderer, decided once per class: most components of a level are
// none of these (colliders, triggers, behaviours), and a failed dynamic_cast is the slowest.
enum class Drawn { kNothing, kMesh, kLight, kCamera, kEmitter, kFlare, kSky };

Drawn drawn_kind(const Component& c) {
    thread_local std::unordered_map<std::type_index, Drawn> kinds;
    auto [it, fresh] = kinds.try_emplace(std::type_index(typeid(c)), Drawn::kNothing);
    if (fresh) {
        const Component* p = &c;
        it->second = dynamic_cast<const MeshRenderer*>(p)      ? Drawn::kMesh
                     : dynamic_cast<const Light*>(p)           ? Drawn::kLight
                     : dynamic_cast<const Camera*>(p)          ? Drawn::kCamera
                     : dynamic_cast<const ParticleEmitter*>(p) ? Drawn::kEmitter
                     : dynamic_cast<const LensFlare*>(p)       ? Drawn::kFlare
                     : dynamic_cast<const Sky*>(p)             ? Drawn::kSky
                                                               : Drawn::kNothing;
    }
    return it->second;
}

}  // namespace

FrameScene gather_frame_scene(Engine& engine, MeshLibrary& meshes, TextureLibrary& textures,
                              const GatherOptions& options) {
    FrameScene out;
    const Light* sun = nullptr;
    const Object* sun_object = nullptr;
    const Sky* sky = nullptr;
    std::vector<const Camera*> screen_cameras;
    std::vector<std::pair<const MeshRenderer*, const Object*>> renderers;
    for (const auto& holder : engine.scene().objects()) {
        const Object& o = *holder;
        if (o.destroyed() || !o.active()) continue;
        for (const auto& c : o.components()) {
            if (!c->live()) continue;
            Component* comp = c.get();
            switch (drawn_kind(*comp)) {
                case Drawn::kNothing:
                    break;
                case Drawn::kMesh:
                    renderers.emplace_back(static_cast<MeshRenderer*>(comp), &o);
                    break;
                case Drawn::kLight:
                    add_light(out, *static_cast<Light*>(comp), o, sun, sun_object);
                    break;
                case Drawn::kCamera: {
                    auto* cam = static_cast<Camera*>(comp);
                    (cam->target.empty() ? screen_cameras : out.target_cameras).push_back(cam);
                    break;
                }
                case Drawn::kEmitter:
                    out.emitters.push_back(static_cast<ParticleEmitter*>(comp));
                    break;
                case Drawn::kFlare:
                    out.flares.push_back(static_cast<LensFlare*>(comp));
                    break;
                case Drawn::kSky:
                    sky = sky ? sky : static_cast<Sky*>(comp);
                    break;
            }
        }
    }
    for (const Camera* cam : screen_cameras)
        if (!out.screen_camera || cam->depth >= out.screen_camera->depth) out.screen_camera = cam;
    Vec3 eye(0.0f);
    if (out.screen_camera) {
        auto* post = out.screen_camera->object().get_component<PostEffects>();
        if (post && post->live()) out.post = post;
        eye = out.screen_camera->object().position();
    }
    // A camera that draws its view seldom (a menu's backdrop, max_redraw_rate) has it drawn in
    // full detail, and so do the pictures it shares the scene with, however far from it: the
    // picture is kept, so the detail is paid for once.
    const bool seldom = out.screen_camera && out.screen_camera->max_redraw_rate > 0.0f;
    const Vec3* lod_eye = options.level_of_detail && out.screen_camera && !seldom ? &eye : nullptr;
    out.items.reserve(renderers.size());
    ParentMatrix parent;
    for (const auto& [r, o] : renderers)
        add_mesh(out, *r, world_of(*o, parent), meshes, textures, options, lod_eye);
    if (sky)
        read_sky(out, *sky);
    else if (out.screen_camera)
        sky_from_background(out, out.screen_camera->background);
    if (sun) {
        out.sun.direction = glm::normalize(sun_object->forward());
        out.sun.color = rgb(sun->color) * sun->intensity;
        out.sun.shadows = sun->shadows;
        out.sun_object = sun_object;
        if (!sky) out.sky.to_sun = -out.sun.direction;
    } else {
        // No light in the scene: a midday sun from the sky (or from high in the south-west).
        out.sun.direction = sky ? -out.sky.to_sun : glm::normalize(Vec3(0.35f, -0.8f, 0.45f));
        out.sky.to_sun = -out.sun.direction;
        out.sun.color = sky ? rgb(sky->sun_color) * sky->sun_intensity : Vec3(1.0f, 0.96f, 0.88f);
        out.sun.shadows = 1;
    }
    // Below the horizon the sun gives no light (a Sky already says so; a bare light may not).
    if (out.sun.direction.y > 0.0f)
        out.sun.color *= std::max(0.0f, 1.0f - out.sun.direction.y * 10.0f);
    return out;
}

}  // namespace zv
