/*
 * Adds the vehicle package's components, from the truck's controller to the tandem wheels, to the
 * engine's registry by calling each type's own bind.
 */
#include "vehicle/vehicle_types.h"

#include "engine/engine.h"
#include "vehicle/bed_look.h"
#include "vehicle/load_bed.h"
#include "vehicle/mobile_controls.h"
#include "vehicle/tandem_wheel.h"
#include "vehicle/truck_controller.h"

namespace zv {

void register_vehicle_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    TruckController::bind(registry);
    MobileControls::bind(registry);
    LoadBed::bind(registry);
    BedLook::bind(registry);
    TandemWheel::bind(registry);
}

}  // namespace zv
