/*
 * Fills the engine's type registry with the effect components, mostly by passing it to each type's
 * own bind, which adds the name and the fields. No component is created here. Each registered name
 * is a string of its own, so renaming a class leaves the scene-data name alone, while changing the
 * string breaks the match with scenes that use it.
 */
#include "effects/effects_types.h"

#include "effects/carmat_dirt.h"
#include "effects/control_rul.h"
#include "effects/dirt_mode.h"
#include "effects/enabled_light_st.h"
#include "effects/lens_flare_scale.h"
#include "effects/mov_texture.h"
#include "effects/move_texture_material.h"
#include "effects/new.h"
#include "effects/new_behaviour_script.h"
#include "effects/presentation.h"
#include "effects/rotate_gui.h"
#include "effects/rotate_sprite.h"
#include "effects/shadows.h"
#include "effects/shared_material.h"
#include "effects/sky_box_parent_cam.h"
#include "effects/water_spalshes.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void register_effects_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    // Dirt and water.
    DirtMode::bind(registry);
    WaterSpalshes::bind(registry);
    CarmatDirt::bind(registry);
    SharedMaterial::bind(registry);
    // Movers.
    Presentation::bind(registry);
    Control_rul::bind(registry);
    shadows::bind(registry);
    SkyBox_parent_cam::bind(registry);
    // Looks.
    LensFlareScale::bind(registry);
    MoveTextureMaterial::bind(registry);
    MovTexture::bind(registry);
    Rotate_gui::bind(registry);
    rotate_sprite::bind(registry);
    // Placeholders some scenes carry.
    Enabled_light_st::bind(registry);
    // These two go in by name alone, with no fields for scene data to set.
    registry.add<New>("New");
    registry.add<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace zv
