/*
 * Makes the level's settings components known to the engine by calling each one's bind, where its
 * fields and operations are listed, so a new field needs no change here.
 */
#include "settings/settings_types.h"

#include "engine/engine.h"
#include "settings/controls_remap.h"
#include "settings/first_control_choice.h"
#include "settings/level_ambient_sound.h"
#include "settings/manager_hud_position_data.h"
#include "settings/move_hud.h"
#include "settings/on_off_sounds_zv.h"
#include "settings/post_effect_color_grading.h"
#include "settings/settings_game_zv.h"

namespace zv {

void register_settings_types(Engine& engine) {
    // Held by reference, so the binds add to the engine's own registry.
    TypeRegistry& registry = engine.registry();
    PostEffectColorGrading::bind(registry);
    Settings_game_zv::bind(registry);
    LevelAmbientSound::bind(registry);
    OnOffSounds_zv::bind(registry);
    // The HUD editor.
    MoveHud::bind(registry);
    ManagerHudPositionData::bind(registry);
    // The controls.
    ControlsRemap::bind(registry);
    FirstControlChoice::bind(registry);
}

}  // namespace zv
