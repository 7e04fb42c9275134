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
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"

namespace zv {

namespace {

void register_dirt_and_water(TypeRegistry& r) {
    r.add<DirtMode>("DirtMode")
        .static_field("DirtON", &DirtMode::DirtON)
        .static_field("DirtON2", &DirtMode::DirtON2)
        .static_field("DirtON3", &DirtMode::DirtON3)
        .static_field("DirtON4", &DirtMode::DirtON4);
    r.add<WaterSpalshes>("WaterSpalshes")
        .field("Splash", &WaterSpalshes::Splash)
        .field("SplashRate", &WaterSpalshes::SplashRate)
        .static_field("WaterON", &WaterSpalshes::WaterON)
        .static_field("WaterON2", &WaterSpalshes::WaterON2)
        .static_field("WaterON3", &WaterSpalshes::WaterON3)
        .static_field("WaterON4", &WaterSpalshes::WaterON4)
        .static_field("PoswatY", &WaterSpalshes::PoswatY);
    r.add<CarmatDirt>("CarmatDirt")
        .field("CarDirt", &CarmatDirt::CarDirt)
        .field("KolesoMat", &CarmatDirt::KolesoMat)
        .field("Alpha", &CarmatDirt::Alpha)
        .field("Alpha2", &CarmatDirt::Alpha2);
    r.add<SharedMaterial>("SharedMaterial").field("source", &SharedMaterial::source);
}

void register_movers(TypeRegistry& r) {
    r.add<Presentation>("Presentation")
        .field("left", &Presentation::left)
        .field("rotated", &Presentation::rotated)
        .field("move", &Presentation::move);
    r.add<Control_rul>("Control_rul")
        .field("Rul", &Control_rul::Rul)
        .field("gradus_rul", &Control_rul::gradus_rul)
        .field("Speed_rotate", &Control_rul::Speed_rotate)
        .field("Time_1", &Control_rul::Time_1)
        .field("Speed_rotate2", &Control_rul::Speed_rotate2)
        .static_field("Vlevo", &Control_rul::Vlevo)
        .static_field("Vpravo", &Control_rul::Vpravo)
        .static_field("Vlevo_ver", &Control_rul::Vlevo_ver)
        .static_field("Vpravo_ver", &Control_rul::Vpravo_ver);
    r.add<shadows>("shadows").field("entity", &shadows::entity).field("rotateX", &shadows::rotateX);
    r.add<SkyBox_parent_cam>("SkyBox_parent_cam").field("Cam", &SkyBox_parent_cam::Cam);
}

void register_looks(TypeRegistry& r) {
    r.add<LensFlareScale>("LensFlareScale").field("size", &LensFlareScale::size);
    r.add<MoveTextureMaterial>("MoveTextureMaterial")
        .field("scrollSpeed", &MoveTextureMaterial::scrollSpeed)
        .field("rend", &MoveTextureMaterial::rend)
        .field("scrollSpeed2", &MoveTextureMaterial::scrollSpeed2)
        .field("scrollSpeed3", &MoveTextureMaterial::scrollSpeed3)
        .field("scrollSpeedX", &MoveTextureMaterial::scrollSpeedX)
        .field("mat", &MoveTextureMaterial::mat);
    r.add<MovTexture>("MovTexture")
        .field("obj", &MovTexture::obj)
        .field("scrollSpeed", &MovTexture::scrollSpeed)
        .field("scrollSpeed2", &MovTexture::scrollSpeed2);
    r.add<Rotate_gui>("Rotate_gui")
        .field("Rotate_x", &Rotate_gui::Rotate_x)
        .field("start_time", &Rotate_gui::start_time)
        .field("Time_rotate1", &Rotate_gui::Time_rotate1)
        .field("end_time", &Rotate_gui::end_time)
        .field("end_time_rotate2", &Rotate_gui::end_time_rotate2)
        .field("rotate_1", &Rotate_gui::rotate_1)
        .field("Rotate_y", &Rotate_gui::Rotate_y)
        .field("Rotate_z", &Rotate_gui::Rotate_z);
    r.add<rotate_sprite>("rotate_sprite")
        .field("Rotate_z", &rotate_sprite::Rotate_z)
        .field("Rotate_x", &rotate_sprite::Rotate_x)
        .field("Rotate_y", &rotate_sprite::Rotate_y)
        .field("start_rotate", &rotate_sprite::start_rotate);
}

void register_placeholders(TypeRegistry& r) {
    r.add<Enabled_light_st>("Enabled_light_st")
        .field("lights_objetcs", &Enabled_light_st::lights_objetcs);
    r.add<New>("New");
    r.add<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace

void register_effects_types(Engine& engine) {
    TypeRegistry& r = engine.registry();
    register_dirt_and_water(r);
    register_movers(r);
    register_looks(r);
    register_placeholders(r);
}

}  // namespace zv
