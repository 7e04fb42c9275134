#include "delivery/delivery_types.h"

#include "delivery/autopilot.h"
#include "delivery/finish.h"
#include "delivery/free_mode_game.h"
#include "delivery/game_manager.h"
#include "delivery/game_pause_zv.h"
#include "delivery/level_manager_zmk1.h"
#include "delivery/load_gauge.h"
#include "delivery/outcome_report.h"
#include "delivery/player_trigger_distruct.h"
#include "delivery/potera_gruza.h"
#include "delivery/route_strip.h"
#include "delivery/stuck_hint.h"
#include "delivery/triger_die.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void register_delivery_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    GAME_PAUSE_zv::bind(registry);
    LEVEL_MANAGER_ZMK1::bind(registry);
    // The sensors.
    Finish::bind(registry);
    potera_gruza::bind(registry);
    Triger_die::bind(registry);
    registry.add<PlayerTriggerDistruct>("PlayerTriggerDistruct");
    // Free ride.
    FreeModeGame::bind(registry);
    registry.add<GAME_MANAGER>("GAME_MANAGER");
    // What the level's interface tells the player about the run.
    OutcomeReport::bind(registry);
    StuckHint::bind(registry);
    RouteStrip::bind(registry);
    LoadGauge::bind(registry);
    // The autopilot lives for the whole run, like a player's hands on the controls. Systems run
    // their frame hooks in the order added (docs/ARCHITECTURE.md, "Engine systems").
    if (!engine.find_system<Autopilot>()) engine.add_system(std::make_unique<Autopilot>());
}

}  // namespace zv
