/*
 * Reduces a gathered frame and the display settings to one 64-bit value, so that two frames can be
 * compared without drawing them. Particle emitters are left out of it; frame_animates_itself
 * answers for them separately, so an equal signature alone says nothing about moving particles.
 */
#include "render/frame_signature.h"

#include "engine/camera.h"
#include "engine/display_settings.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/object.h"
#include "platform/post_effects.h"
#include "render/frame_scene.h"
#include "render/signature_hash.h"

namespace zv {

namespace {

void add_camera(SignatureHash& h, const Camera& c) {
    h.add(&c);
    // The world matrix takes in the parents, so a camera carried by a moving object changes the
    // value.
    h.add(c.object().world_matrix());
    h.add(c.field_of_view);
    h.add(c.near_clip);
    h.add(c.far_clip);
    h.add(c.background);
    h.add_bytes(c.target.data(), c.target.size());
}

}  // namespace

std::uint64_t frame_signature(const FrameScene& scene, const DisplaySettings& display, int width,
                              int height) {
    SignatureHash h;
    h.add(width);
    h.add(height);
    h.add(display.quality_level);
    h.add(display.lod_bias);
    h.add(display.mip_limit);
    h.add(display.anisotropic);
    h.add(display.resolution);
    h.add(display.shadows);
    for (const DrawItem& item : scene.items) {
        h.add(item.renderer);
        // Mesh and caster can differ: a round prop seen from afar may switch to fewer segments
        // while its caster stays the full mesh.
        h.add(item.mesh);
        h.add(item.caster);
        h.add(item.texture);
        h.add(item.model);
        h.add(item.transparent);
        h.add(item.material.color);
        h.add(item.material.uv_transform);
        h.add(item.material.emission);
        h.add(item.material.receive_shadows);
        h.add(item.material.cast_shadows);
        // An inline mesh changed in place keeps its GPU mesh.
        h.add(item.renderer->revision);
    }
    h.add(scene.sun);
    for (const LocalLight& l : scene.lights) h.add(l);
    h.add(scene.sky);
    if (scene.screen_camera) add_camera(h, *scene.screen_camera);
    for (const Camera* c : scene.target_cameras) add_camera(h, *c);
    for (const LensFlare* f : scene.flares) {
        h.add(f->object().position());
        h.add(f->brightness);
        h.add(f->color);
    }
    // Without post effects nothing is added here, and the scene pointer itself is not hashed, only
    // the settings.
    if (const PostEffects* p = scene.post) {
        h.add(p->grading_active());
        h.add(p->bloom_active());
        h.add(p->grading_exposure);
        h.add(p->grading_contrast);
        h.add(p->grading_saturation);
        h.add(p->grading_tint);
        h.add(p->bloom_threshold);
        h.add(p->bloom_intensity);
        h.add(p->bloom_radius);
    }
    return h.value();
}

bool frame_animates_itself(const FrameScene& scene) {
    // One emitter that is switched on with a rate above zero is enough; a scene without emitters
    // gives false.
    for (const ParticleEmitter* e : scene.emitters)
        if (e->emitting && e->rate > 0.0f) return true;
    return false;
}

}  // namespace zv
