#pragma once

namespace zv {

class TypeRegistry;

// Registers the engine's own component types (physics, interface, audio) by their scene-data names.
void register_engine_types(TypeRegistry& registry);

class Engine;
// Adds the engine's systems in their frame order: input first (its events feed the interface),
// then the interface, then audio.
void install_engine_systems(Engine& engine);

}  // namespace zv
