#pragma once

namespace zv {

class Engine;

// Registers every game component type by its scene-data name and installs the game's systems
// (the ad network and the other platform services) on a new engine.
void register_game_types(Engine& engine);

}  // namespace zv
