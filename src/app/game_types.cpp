/*
 * Prepares a new engine by filling the console's property tables and registering the component
 * types of each subsystem. The property tables are static and shared by all engines, whereas the
 * types go to the engine passed in.
 */
#include "app/game_types.h"

#include "app/delivery_console.h"
#include "app/demo_components.h"
#include "app/object_properties.h"
#include "app/platform_wiring.h"
#include "app/sound_console.h"
#include "app/ui_properties.h"
#include "cameras/cameras_types.h"
#include "delivery/delivery_types.h"
#include "effects/effects_types.h"
#include "engine/engine.h"
#include "menu/menu_types.h"
#include "parking/parking_types.h"
#include "radio/radio_types.h"
#include "settings/settings_types.h"
#include "vehicle/vehicle_types.h"

namespace zv {

void register_game_types(Engine& engine) {
    // Keep this ahead of the other property calls. ObjectProperties::get() adds the core set by
    // itself only while the table is empty, so one earlier entry would leave name, active and the
    // rest missing.
    ObjectProperties::add_core();
    wire_platform(engine);
    add_ui_properties();
    // Its getter looks for the autopilot at each read, so it need not wait for
    // register_delivery_types below.
    add_delivery_properties();
    add_sound_properties();
    register_demo_types(engine.registry());
    register_effects_types(engine);
    register_settings_types(engine);
    register_delivery_types(engine);
    register_vehicle_types(engine);
    register_menu_types(engine);
    register_parking_types(engine);
    register_radio_types(engine);
    register_cameras_types(engine);
}

}  // namespace zv
