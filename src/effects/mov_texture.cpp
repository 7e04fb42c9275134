/*
 * Sets a renderer's texture offset from the game time on each update. Nothing is accumulated, so
 * the frame rate does not affect the position: at 10 seconds, speeds of 0.5 give (5, 5).
 */
#include "effects/mov_texture.h"

#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"

namespace zv {

void MovTexture::update() {
    MeshRenderer* renderer = obj ? obj.get() : object().get_component<MeshRenderer>();
    if (!renderer) return;
    float t = static_cast<float>(engine().time().game_time);
    renderer->texture_offset = Vec2(t * scrollSpeed, t * scrollSpeed2);
}

void MovTexture::bind(TypeRegistry& registry) {
    registry.add<MovTexture>("MovTexture")
        .field("obj", &MovTexture::obj)
        .field("scrollSpeed", &MovTexture::scrollSpeed)
        .field("scrollSpeed2", &MovTexture::scrollSpeed2);
}

}  // namespace zv
