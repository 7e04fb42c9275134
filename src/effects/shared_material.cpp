#include "effects/shared_material.h"

#include "engine/mesh_renderer.h"

namespace zv {

void SharedMaterial::update() {
    MeshRenderer* from = source;
    auto* to = object().get_component<MeshRenderer>();
    if (from && to) to->color = from->color;
}

}  // namespace zv
