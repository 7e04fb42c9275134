/*
 * Tells the type registry about the components that describe what is drawn: meshes, lights,
 * particle emitters and lens flares. Each field call pairs a text name with a pointer to member,
 * so a value can be reached on an instance by name. The text names stand apart from the C++ ones:
 * renaming a member leaves its key as it was, and a new member stays unknown to the registry until
 * it is added here.
 */
#include "engine/mesh_renderer.h"

#include "engine/light.h"
#include "engine/reflection.h"

namespace zv {

void register_render_model_types(TypeRegistry& registry) {
    // The revision counter is left out: it signals a new upload to the renderer and is no part of
    // the mesh's description.
    registry.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("texture_offset", &MeshRenderer::texture_offset)
        .field("texture_scale", &MeshRenderer::texture_scale)
        .field("transparent", &MeshRenderer::transparent)
        .field("cast_shadows", &MeshRenderer::cast_shadows)
        .field("receive_shadows", &MeshRenderer::receive_shadows)
        .field("emission", &MeshRenderer::emission)
        .field("vertices", &MeshRenderer::vertices)
        .field("normals", &MeshRenderer::normals)
        .field("uvs", &MeshRenderer::uvs)
        .field("indices", &MeshRenderer::indices)
        .field("vertex_colors", &MeshRenderer::vertex_colors);
    registry.add<Light>("Light")
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spot_angle", &Light::spot_angle)
        .field("shadows", &Light::shadows);
    registry.add<ParticleEmitter>("ParticleEmitter")
        .field("rate", &ParticleEmitter::rate)
        .field("emitting", &ParticleEmitter::emitting)
        .field("color", &ParticleEmitter::color)
        .field("size", &ParticleEmitter::size)
        .field("speed", &ParticleEmitter::speed)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("direction", &ParticleEmitter::direction)
        .field("spread", &ParticleEmitter::spread);
    registry.add<LensFlare>("LensFlare")
        .field("brightness", &LensFlare::brightness)
        .field("color", &LensFlare::color);
}

}  // namespace zv
