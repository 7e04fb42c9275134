#pragma once

namespace zv {

class Engine;

// Registers the dirt and water zones, the truck's dirt effect and the small scene behaviours by
// their scene-data names.
void register_effects_types(Engine& engine);

}  // namespace zv
