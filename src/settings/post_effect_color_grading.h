#pragma once

// The level camera's colour filter and bloom, as chosen on the menu's graphics page. When the
// scene starts it reads "POSTEFFECTS_ON" and "POST_EFFECTS_BLOOM_ON" (absent keys keep the
// scene's values) and switches each effect on for 1 and off for 0; any other value leaves the
// effect as the scene set it. It does nothing on later frames.
//
// Both effect fields may name the same PostEffects component; unset, they mean the PostEffects on
// this component's own object or, failing that, the first one below it (the game camera carries
// its Camera and PostEffects on a child).

#include "engine/component.h"

namespace zv {

class PostEffects;

class PostEffectColorGrading : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<PostEffects> scriptPostColorGrading;
    int POST_EFFECTS_ON1 = 0;
    Ref<PostEffects> scriptPostFastBloom;
    int POST_EFFECTS_BLOOM_ON1 = 0;

    void start() override;
};

}  // namespace zv
