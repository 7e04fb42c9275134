#pragma once

namespace zv {

class Engine;

// Registers the vehicle package's component types by their scene-data names: the truck's
// controller, its on-screen driving controls and the load-bed marker.
void register_vehicle_types(Engine& engine);

}  // namespace zv
