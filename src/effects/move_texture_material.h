#pragma once

// Scrolls the main texture of the second material of a renderer vertically: offset
// (0, t * scrollSpeed), t the game time since the app started.
//
// A mesh with several materials is one object with several MeshRenderers, in material order;
// `rend` names that object (its own object when unset), and the second MeshRenderer is the one
// scrolled. With fewer than two there is nothing to scroll, which is said once in the log.

#include "engine/component.h"

namespace zv {

class MeshRenderer;

class MoveTextureMaterial : public Component {
  public:
    static void bind(TypeRegistry& registry);

    float scrollSpeed = 0.5f;
    ObjectHandle rend;
    // Kept for the scenes that set them; nothing uses them.
    float scrollSpeed2 = 0.5f;
    float scrollSpeed3 = 0.5f;
    float scrollSpeedX = 0.5f;
    Ref<MeshRenderer> mat;

    void update() override;

  private:
    MeshRenderer* second_material() const;
    bool reported_ = false;
};

}  // namespace zv
