#include "app/game_types.h"

#include "app/demo_components.h"
#include "app/object_properties.h"
#include "app/ui_properties.h"
#include "engine/engine.h"

namespace zv {

void register_game_types(Engine& engine) {
    ObjectProperties::add_core();
    add_ui_properties();
    register_demo_types(engine.registry());
}

}  // namespace zv
