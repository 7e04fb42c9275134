/*
 * Looks up the second live MeshRenderer of the chosen object on each update and sets its vertical
 * texture offset from the game time. Since the lookup is not cached, a renderer added or destroyed
 * later is taken into account.
 */
#include "effects/move_texture_material.h"

#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"

namespace zv {

MeshRenderer* MoveTextureMaterial::second_material() const {
    const Object& holder = rend ? *rend : object();
    int index = 0;
    for (const auto& c : holder.components()) {
        auto* r = dynamic_cast<MeshRenderer*>(c.get());
        // Destroyed renderers are skipped before counting, so they do not shift which one is
        // second.
        if (!r || r->destroyed()) continue;
        // The index is compared before it grows: the first renderer sees 0, the second sees 1 and
        // is returned.
        if (index++ == 1) return r;
    }
    return nullptr;
}

void MoveTextureMaterial::update() {
    MeshRenderer* material = second_material();
    if (!material) {
        // Without this flag the message would be written on every update.
        if (!reported_) {
            const Object& holder = rend ? *rend : object();
            engine().log().write("MoveTextureMaterial on '" + object().path() + "': '" +
                                 holder.path() + "' has no second material; nothing scrolls");
            reported_ = true;
        }
        return;
    }
    float t = static_cast<float>(engine().time().game_time);
    material->texture_offset = Vec2(0.0f, t * scrollSpeed);
}

void MoveTextureMaterial::bind(TypeRegistry& registry) {
    registry.add<MoveTextureMaterial>("MoveTextureMaterial")
        .field("scrollSpeed", &MoveTextureMaterial::scrollSpeed)
        .field("rend", &MoveTextureMaterial::rend)
        .field("scrollSpeed2", &MoveTextureMaterial::scrollSpeed2)
        .field("scrollSpeed3", &MoveTextureMaterial::scrollSpeed3)
        .field("scrollSpeedX", &MoveTextureMaterial::scrollSpeedX)
        .field("mat", &MoveTextureMaterial::mat);
}

}  // namespace zv
