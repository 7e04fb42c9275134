/*
 * Copies the source renderer's colour on each update, so later changes to it are followed; if
 * either renderer is missing, nothing is written.
 */
#include "effects/shared_material.h"

#include "engine/mesh_renderer.h"
#include "engine/reflection.h"

namespace zv {

void SharedMaterial::update() {
    MeshRenderer* from = source;
    auto* to = object().get_component<MeshRenderer>();
    if (from && to) to->color = from->color;
}

void SharedMaterial::bind(TypeRegistry& registry) {
    registry.add<SharedMaterial>("SharedMaterial").field("source", &SharedMaterial::source);
}

}  // namespace zv
