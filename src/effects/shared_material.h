#pragma once

// Shows another renderer's material on this object's renderer: every frame its colour (with the
// opacity) becomes the source's. The truck's dirt is one material per part of it (the body, the
// tyres, the wheel discs, the wings) that the dirt effect paints; each of the other pieces of that
// part carries one of these, so the whole part gets dirty and clean together.
//
// Scene fields:
//   source   MeshRenderer: the renderer whose colour is shown (unset: nothing changes)

#include "engine/component.h"

namespace zv {

class MeshRenderer;

class SharedMaterial : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<MeshRenderer> source;

    void update() override;
};

}  // namespace zv
