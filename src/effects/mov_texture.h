#pragma once

// Scrolls the main texture of a renderer: offset (t * scrollSpeed, t * scrollSpeed2), t the game
// time since the app started. `obj` is the renderer (its own object's when unset).

#include "engine/component.h"

namespace zv {

class MeshRenderer;

class MovTexture : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<MeshRenderer> obj;
    float scrollSpeed = 0.5f;
    float scrollSpeed2 = 0.5f;

    void update() override;
};

}  // namespace zv
