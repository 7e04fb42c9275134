#include "settings/settings_types.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "platform/post_effects.h"
#include "settings/level_ambient_sound.h"
#include "settings/manager_hud_position_data.h"
#include "settings/move_hud.h"
#include "settings/on_off_sounds_zv.h"
#include "settings/post_effect_color_grading.h"
#include "settings/settings_game_zv.h"

namespace zv {

namespace {

void register_hud_editor(TypeRegistry& r) {
    r.add<MoveHud>("MoveHud")
        .field("ID", &MoveHud::ID)
        .field("Dragtransform", &MoveHud::Dragtransform)
        .field("UIScaleTransform", &MoveHud::UIScaleTransform)
        .field("ImgSpr", &MoveHud::ImgSpr)
        .field("xx", &MoveHud::xx)
        .field("yy", &MoveHud::yy)
        .field("xxDefault", &MoveHud::xxDefault)
        .field("yyDefault", &MoveHud::yyDefault)
        .field("SizeUI", &MoveHud::SizeUI)
        .field("SizeUIDefault", &MoveHud::SizeUIDefault)
        .field("NamePosUIX", &MoveHud::NamePosUIX)
        .field("NamePosUIY", &MoveHud::NamePosUIY)
        .field("GetNewData", &MoveHud::GetNewData)
        .field("ISAdd", &MoveHud::ISAdd)
        .field("MH", &MoveHud::MH)
        .field("ManagerHudData", &MoveHud::ManagerHudData)
        .op("SavePositionNew", &MoveHud::SavePositionNew)
        .op("GetPositionDefault", &MoveHud::GetPositionDefault)
        .op("GetPositionDefaultCurrent", &MoveHud::GetPositionDefaultCurrent);
    using M = ManagerHudPositionData;
    r.add<M>("ManagerHudPositionData")
        .field("MoveHudScript", &M::MoveHudScript)
        .field("ButtonsUI", &M::ButtonsUI)
        .field("TargetButton", &M::TargetButton)
        .field("SliderSizeUI", &M::SliderSizeUI)
        .field("UIscript", &M::UIscript)
        .field("RT", &M::RT)
        .field("ImageCur", &M::ImageCur)
        .field("SavePosData", &M::SavePosData)
        .field("Reset", &M::Reset)
        .field("Bhud", &M::Bhud)
        .field("butUIint", &M::butUIint)
        .field("CurButtonsAll", &M::CurButtonsAll)
        .op("ShowButtonsUI", &M::ShowButtonsUI)
        .op("HideButtonsUI", &M::HideButtonsUI)
        .op("SaveDataPositionHudButtons", &M::SaveDataPositionHudButtons)
        .op("ResetSaveDataPositionHudButtons", &M::ResetSaveDataPositionHudButtons)
        .op("SliderSizeButtons", &M::SliderSizeButtons);
}

}  // namespace

void register_settings_types(Engine& engine) {
    TypeRegistry& r = engine.registry();
    r.add<PostEffectColorGrading>("PostEffectColorGrading")
        .field("scriptPostColorGrading", &PostEffectColorGrading::scriptPostColorGrading)
        .field("POST_EFFECTS_ON1", &PostEffectColorGrading::POST_EFFECTS_ON1)
        .field("scriptPostFastBloom", &PostEffectColorGrading::scriptPostFastBloom)
        .field("POST_EFFECTS_BLOOM_ON1", &PostEffectColorGrading::POST_EFFECTS_BLOOM_ON1);
    r.add<Settings_game_zv>("Settings_game_zv")
        .field("GRASS_OBJ", &Settings_game_zv::GRASS_OBJ)
        .field("RUS_ENG_PEREVOD", &Settings_game_zv::RUS_ENG_PEREVOD)
        .op("df", &Settings_game_zv::df);
    r.add<LevelAmbientSound>("LevelAmbientSound")
        .field("Cameralevel", &LevelAmbientSound::Cameralevel)
        .field("Audios", &LevelAmbientSound::Audios);
    r.add<OnOffSounds_zv>("OnOffSounds_zv").field("Music_Listern", &OnOffSounds_zv::Music_Listern);
    register_hud_editor(r);
}

}  // namespace zv
