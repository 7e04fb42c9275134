#pragma once

#include <string>

namespace zv {

// Puts every class-level value of the game back to its start-of-run value, as if the app had
// just started: the cross-scene flags and the class-level fields of the platform's components.
// Tests call it so that each case is a fresh run.
void reset_run_state();

class Engine;

// A run that starts straight in a scene (--scene) enters a level as the menu's buttons would: the
// delivery levels, free ride and the mountain get the driving mode the menu sets before loading
// them, so the truck and the level's rules are there; the level sound switch the menu reads
// is read too, so the level is heard. Other scenes are left as they are.
void enter_first_scene_as_the_menu_would(Engine& engine, const std::string& scene);

}  // namespace zv
