#pragma once

namespace zv {

class Engine;

// The delivery subsystem's component types, by the names scene data and the console use:
// GAME_PAUSE_zv, LEVEL_MANAGER_ZMK1, Finish, potera_gruza, Triger_die, PlayerTriggerDistruct,
// FreeModeGame, GAME_MANAGER, and the run's report on the level's interface: OutcomeReport,
// StuckHint, RouteStrip, LoadGauge.
void register_delivery_types(Engine& engine);

}  // namespace zv
