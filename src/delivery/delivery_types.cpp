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
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "platform/car_controller.h"
#include "platform/sky.h"

namespace zv {

namespace {

void register_game_pause(TypeRegistry& registry) {
    using T = GAME_PAUSE_zv;
    registry.add<T>("GAME_PAUSE_zv")
        .field("PausePanel", &T::PausePanel)
        .field("GameOverPanel", &T::GameOverPanel)
        .field("FinishPanel", &T::FinishPanel)
        .field("Game_Hud", &T::Game_Hud)
        .field("LoadingPanel", &T::LoadingPanel)
        .field("LoadingPanels", &T::LoadingPanels)
        .field("DragCameraUI", &T::DragCameraUI)
        .field("RadioMR", &T::RadioMR)
        .field("GEARS_BUTTONS", &T::GEARS_BUTTONS)
        .field("ZerkaloUi", &T::ZerkaloUi)
        .field("StartParkingPanel", &T::StartParkingPanel)
        .field("ParkingHUD", &T::ParkingHUD)
        .field("OptionsGamePanel", &T::OptionsGamePanel)
        .field("MP", &T::MP)
        .field("SoundAllVolumeSlider", &T::SoundAllVolumeSlider)
        .field("CarEngineVolumeSlider", &T::CarEngineVolumeSlider)
        .field("ControlImage", &T::ControlImage)
        .field("Min_money", &T::Min_money)
        .field("Max_money", &T::Max_money)
        .field("Rshowint", &T::Rshowint)
        .field("Perevod_game", &T::Perevod_game)
        .field("AllSoundGet", &T::AllSoundGet)
        .field("SoundAllVolume", &T::SoundAllVolume)
        .field("CarEngineVolume", &T::CarEngineVolume)
        .field("ControlType", &T::ControlType)
        .field("ZerkaloLeftRightOnOff", &T::ZerkaloLeftRightOnOff)
        .field("StatePrivod", &T::StatePrivod)
        .field("ZerkaloCamera", &T::ZerkaloCamera)
        .field("ZerkaloLeftRight", &T::ZerkaloLeftRight)
        .field("Text_pause", &T::Text_pause)
        .field("Text_Finish", &T::Text_Finish)
        .field("Text_GameOver", &T::Text_GameOver)
        .field("Text_parking_start", &T::Text_parking_start)
        .field("Text_parking_Finish", &T::Text_parking_Finish)
        .field("Text_parking_Positions", &T::Text_parking_Positions)
        .field("Text_parking_GameOver", &T::Text_parking_GameOver)
        .field("TextOptions", &T::TextOptions)
        .field("TextControl", &T::TextControl)
        .field("TextSound", &T::TextSound)
        .field("TextSettingsButtons", &T::TextSettingsButtons)
        .field("Text_FinishReport", &T::Text_FinishReport)
        .field("Text_StuckHint", &T::Text_StuckHint)
        .field("Text_HudInfo", &T::Text_HudInfo)
        .field("ImageLightFare", &T::ImageLightFare)
        .field("SpLightFare", &T::SpLightFare)
        .field("ImagePrivod", &T::ImagePrivod)
        .field("SpPrivod", &T::SpPrivod)
        .field("OptionsPanel", &T::OptionsPanel)
        .field("SoundPanel", &T::SoundPanel)
        .field("ControlPanel", &T::ControlPanel)
        .field("ButtonsGame", &T::ButtonsGame)
        .field("RadioPanel", &T::RadioPanel)
        .field("RadioButton1", &T::RadioButton1)
        .field("ManagerDataButtonsPos", &T::ManagerDataButtonsPos)
        .field("CameraCarContr", &T::CameraCarContr)
        .field("CanvasUI", &T::CanvasUI)
        .field("Radio_obj", &T::Radio_obj)
        .field("BlackScreenScript", &T::BlackScreenScript)
        .field("PhotoReturnButton", &T::PhotoReturnButton)
        .field("KeysPanel", &T::KeysPanel)
        .static_field("game_over", &T::game_over)
        .static_field("PAUSED_GAME", &T::PAUSED_GAME)
        .static_field("Game_mode", &T::Game_mode)
        .static_field("ISLOADINGMODE", &T::ISLOADINGMODE)
        .static_field("GruzPateren", &T::GruzPateren)
        .static_field("ReklamaRestartC", &T::ReklamaRestartC)
        .static_field("LightModeTrucks", &T::LightModeTrucks)
        .static_field("Level_money", &T::Level_money)
        .static_field("light_truck_active", &T::light_truck_active)
        .static_field("RestartLEVEL", &T::RestartLEVEL)
        .static_field("GameOverReason", &T::GameOverReason)
        .op("PauseEscape", &T::PauseEscape)
        .op("ExitMenu", &T::ExitMenu)
        .op("RestartLevel_pause", &T::RestartLevel_pause)
        .op("RestartLevel", &T::RestartLevel)
        .op("Restart_Ads", &T::Restart_Ads)
        .op("Complete_level_ok", &T::Complete_level_ok)
        .op("HideUI", &T::HideUI)
        .op("LIGHT_FARES", &T::LIGHT_FARES)
        .op("Change_PerevodGame", &T::Change_PerevodGame)
        .op("CHANGE_ZERKALO_ON_OFF", &T::CHANGE_ZERKALO_ON_OFF)
        .op("CONTROL_PRIVOD", &T::CONTROL_PRIVOD)
        .op("Gaz_truck", &T::Gaz_truck)
        .op("Gaz_truck_off", &T::Gaz_truck_off)
        .op("OnCameraGame", &T::OnCameraGame)
        .op("OptionsGameOpen", &T::OptionsGameOpen)
        .op("OptionsGameBack", &T::OptionsGameBack)
        .op("OptionsGameSoundOpen", &T::OptionsGameSoundOpen)
        .op("OptionsGameSoundBack", &T::OptionsGameSoundBack)
        .op("OptionsGameControlOpen", &T::OptionsGameControlOpen)
        .op("OptionsGameControBack", &T::OptionsGameControBack)
        .op("OptionsGameKeysOpen", &T::OptionsGameKeysOpen)
        .op("OptionsGameKeysBack", &T::OptionsGameKeysBack)
        .op("OptionsSelectSettingsButtons", &T::OptionsSelectSettingsButtons)
        .op("OptionsSelectSetButtonsBack", &T::OptionsSelectSetButtonsBack)
        .op("ChangeControlGame", &T::ChangeControlGame)
        .op("SoundAllChangeGame", &T::SoundAllChangeGame)
        .op("SoundAllVolumeChangeGame", &T::SoundAllVolumeChangeGame)
        .op("CarEngineVolumeChangeGame", &T::CarEngineVolumeChangeGame);
}

void register_level_manager(TypeRegistry& registry) {
    using T = LEVEL_MANAGER_ZMK1;
    registry.add<T>("LEVEL_MANAGER_ZMK1")
        .field("NameNextLevelOpen", &T::NameNextLevelOpen)
        .field("Truck_Player", &T::Truck_Player)
        .field("Truck_Player_Pos", &T::Truck_Player_Pos)
        .field("MainCameraGame", &T::MainCameraGame)
        .field("CANVAS_GAME", &T::CANVAS_GAME)
        .field("Min_money", &T::Min_money)
        .field("Max_money", &T::Max_money)
        .field("Grass_level", &T::Grass_level)
        .field("LightSunReflect", &T::LightSunReflect)
        .field("skydome", &T::skydome)
        .field("Money_Level", &T::Money_Level)
        .field("randomHourParking", &T::randomHourParking)
        .field("StartPos", &T::StartPos)
        .field("SoundLevel", &T::SoundLevel)
        .field("LightSun", &T::LightSun)
        .static_field("NameNextLevelOpenStatic", &T::NameNextLevelOpenStatic)
        .static_field("Money_Level_current", &T::Money_Level_current)
        .static_field("NumberLevel", &T::NumberLevel);
}

void register_sensors(TypeRegistry& registry) {
    registry.add<Finish>("Finish")
        .field("PlayerCarss", &Finish::PlayerCarss)
        .field("car", &Finish::car)
        .static_field("Finish_level", &Finish::Finish_level);
    registry.add<potera_gruza>("potera_gruza")
        .field("Distance_gruz", &potera_gruza::Distance_gruz)
        .field("cars", &potera_gruza::cars)
        .static_field("seletc_gruz_random", &potera_gruza::seletc_gruz_random);
    registry.add<Triger_die>("Triger_die")
        .field("ShadowProjector", &Triger_die::ShadowProjector)
        .field("Reason", &Triger_die::Reason);
    registry.add<PlayerTriggerDistruct>("PlayerTriggerDistruct");
}

void register_free_ride(TypeRegistry& registry) {
    registry.add<FreeModeGame>("FreeModeGame")
        .field("SkyBoxes", &FreeModeGame::SkyBoxes)
        .field("MainCamera", &FreeModeGame::MainCamera)
        .static_field("FreeMode", &FreeModeGame::FreeMode);
    registry.add<GAME_MANAGER>("GAME_MANAGER");
}

// What the level's interface tells the player about the run.
void register_run_report(TypeRegistry& registry) {
    registry.add<OutcomeReport>("OutcomeReport")
        .field("RewardLabel", &OutcomeReport::RewardLabel)
        .field("TimeLabel", &OutcomeReport::TimeLabel)
        .field("LoadLabel", &OutcomeReport::LoadLabel)
        .field("LoadRow", &OutcomeReport::LoadRow)
        .field("ReasonLabel", &OutcomeReport::ReasonLabel)
        .field("ParkingReasonLabel", &OutcomeReport::ParkingReasonLabel)
        .field("ParkingRewardLabel", &OutcomeReport::ParkingRewardLabel)
        .field("CountSeconds", &OutcomeReport::CountSeconds)
        .field("FinishClip", &OutcomeReport::FinishClip)
        .field("GameOverClip", &OutcomeReport::GameOverClip);
    registry.add<StuckHint>("StuckHint")
        .field("Hint", &StuckHint::Hint)
        .field("StuckSeconds", &StuckHint::StuckSeconds)
        .field("MovingKmh", &StuckHint::MovingKmh)
        .field("PushEffort", &StuckHint::PushEffort);
    registry.add<RouteStrip>("RouteStrip")
        .field("Strip", &RouteStrip::Strip)
        .field("Fill", &RouteStrip::Fill)
        .field("Marker", &RouteStrip::Marker)
        .field("DistanceLabel", &RouteStrip::DistanceLabel);
    registry.add<LoadGauge>("LoadGauge")
        .field("Gauge", &LoadGauge::Gauge)
        .field("Fill", &LoadGauge::Fill)
        .field("StateLabel", &LoadGauge::StateLabel);
}

}  // namespace

void register_delivery_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    register_game_pause(registry);
    register_level_manager(registry);
    register_sensors(registry);
    register_free_ride(registry);
    register_run_report(registry);
    // The autopilot lives for the whole run, like a player's hands on the controls. Systems run
    // their frame hooks in the order added (docs/ARCHITECTURE.md, "Engine systems").
    if (!engine.find_system<Autopilot>()) engine.add_system(std::make_unique<Autopilot>());
}

}  // namespace zv
