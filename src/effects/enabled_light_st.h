#pragma once

// Sits on some lights of the level scenes and holds their reference; it has no behaviour.

#include "engine/component.h"

namespace zv {

class Light;

class Enabled_light_st : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<Light> lights_objetcs;
};

}  // namespace zv
