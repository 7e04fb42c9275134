#include "settings/settings_types.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_label.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "platform/post_effects.h"
#include "settings/controls_remap.h"
#include "settings/first_control_choice.h"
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
        .field("EditorWindow", &M::EditorWindow)
        .field("WindowPlaces", &M::WindowPlaces)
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

void register_controls(TypeRegistry& r) {
    using C = ControlsRemap;
    r.add<C>("ControlsRemap")
        .field("Page", &C::Page)
        .field("ReturnPage", &C::ReturnPage)
        .field("RowTemplate", &C::RowTemplate)
        .field("RowParents", &C::RowParents)
        .field("Pages", &C::Pages)
        .field("RowsPerPage", &C::RowsPerPage)
        .field("FirstRowY", &C::FirstRowY)
        .field("RowSpacing", &C::RowSpacing)
        .field("PageLabel", &C::PageLabel)
        .field("Message", &C::Message)
        .field("Title", &C::Title)
        .field("ResetLabel", &C::ResetLabel)
        .field("BackLabel", &C::BackLabel)
        .field("OpenLabel", &C::OpenLabel)
        .field("Headers", &C::Headers)
        .field("SensitivitySlider", &C::SensitivitySlider)
        .field("StickDeadZoneSlider", &C::StickDeadZoneSlider)
        .field("TiltDeadZoneSlider", &C::TiltDeadZoneSlider)
        .field("SensitivityName", &C::SensitivityName)
        .field("StickDeadZoneName", &C::StickDeadZoneName)
        .field("TiltDeadZoneName", &C::TiltDeadZoneName)
        .field("SensitivityValue", &C::SensitivityValue)
        .field("StickDeadZoneValue", &C::StickDeadZoneValue)
        .field("TiltDeadZoneValue", &C::TiltDeadZoneValue)
        .field("PlayerLanguage", &C::PlayerLanguage)
        .field("listening", &C::listening)
        .field("page", &C::page)
        .op("Open", &C::Open)
        .op("Close", &C::Close)
        .op("Listen", &C::Listen)
        .op("ResetBindings", &C::ResetBindings)
        .op("NextPage", &C::NextPage)
        .op("PrevPage", &C::PrevPage)
        .op("SensitivityChange", &C::SensitivityChange)
        .op("StickDeadZoneChange", &C::StickDeadZoneChange)
        .op("TiltDeadZoneChange", &C::TiltDeadZoneChange);
    r.add<FirstControlChoice>("FirstControlChoice")
        .field("Panel", &FirstControlChoice::Panel)
        .field("Title", &FirstControlChoice::Title)
        .field("Hint", &FirstControlChoice::Hint)
        .field("ChoiceLabels", &FirstControlChoice::ChoiceLabels)
        .op("Choose", &FirstControlChoice::Choose);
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
    register_controls(r);
}

}  // namespace zv
