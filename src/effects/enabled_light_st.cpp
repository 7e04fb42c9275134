/*
 * Registers the component with its single light reference, so scene data can fill it.
 */
#include "effects/enabled_light_st.h"

#include "engine/light.h"
#include "engine/reflection.h"

namespace zv {

void Enabled_light_st::bind(TypeRegistry& registry) {
    registry.add<Enabled_light_st>("Enabled_light_st")
        .field("lights_objetcs", &Enabled_light_st::lights_objetcs);
}

}  // namespace zv
