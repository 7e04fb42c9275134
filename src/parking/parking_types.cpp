#include "parking/parking_types.h"

#include "engine/engine.h"
#include "engine/audio_source.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "parking/collider_enter_parking.h"
#include "parking/finish_trigger_parking.h"
#include "parking/game_manager_parking.h"
#include "parking/manager_parking.h"
#include "parking/manager_parking_mode.h"
#include "parking/player_car_manager.h"
#include "parking/select_level_parking.h"
#include "parking/select_level_parking2.h"
#include "platform/car_controller.h"

namespace zv {

namespace {

void register_sensors(TypeRegistry& registry) {
    registry.add<PlayerCarManager>("PlayerCarManager")
        .field("playercar", &PlayerCarManager::playercar)
        .field("MirrorBokovoeZerkalo1", &PlayerCarManager::MirrorBokovoeZerkalo1)
        .field("MirrorsZerkala", &PlayerCarManager::MirrorsZerkala)
        .static_field("CurrentPlayerSpeedStatic", &PlayerCarManager::CurrentPlayerSpeedStatic);
    registry.add<ColliderEnter_Parking>("ColliderEnter_Parking")
        .static_field("Zadeto", &ColliderEnter_Parking::Zadeto);
    registry.add<FinishTrigger_Parking>("FinishTrigger_Parking")
        .field("Finish_object", &FinishTrigger_Parking::Finish_object)
        .field("Car", &FinishTrigger_Parking::Car);
}

void register_level_record(TypeRegistry& registry) {
    using T = GAME_MANAGER_PARKING;
    registry.add<T>("GAME_MANAGER_PARKING")
        .field("CurrentLevelParkingID", &T::CurrentLevelParkingID)
        .field("Time1_Mesto1", &T::Time1_Mesto1)
        .field("Time1_Mesto2", &T::Time1_Mesto2)
        .field("Time1_Mesto3", &T::Time1_Mesto3)
        .field("Time1_Mesto4NoNagrada", &T::Time1_Mesto4NoNagrada)
        .field("Money_Nagrada1", &T::Money_Nagrada1)
        .field("Money_Nagrada2", &T::Money_Nagrada2)
        .field("Money_Nagrada3", &T::Money_Nagrada3)
        .field("namelevel", &T::namelevel)
        .field("TruckPoss", &T::TruckPoss)
        .field("TruckNewPos", &T::TruckNewPos);
}

void register_controller(TypeRegistry& registry) {
    using T = ManagerParking;
    registry.add<T>("ManagerParking")
        .field("StartParkingMenuUslovieZadania", &T::StartParkingMenuUslovieZadania)
        .field("GameButtonsPanel", &T::GameButtonsPanel)
        .field("ParkingFinish", &T::ParkingFinish)
        .field("ParkingGameOver", &T::ParkingGameOver)
        .field("LoadingScreen", &T::LoadingScreen)
        .field("textStart123", &T::textStart123)
        .field("TextTimeLevel", &T::TextTimeLevel)
        .field("EndTimeResultatFinish", &T::EndTimeResultatFinish)
        .field("TextResulatTime", &T::TextResulatTime)
        .field("BestTimeFinish", &T::BestTimeFinish)
        .field("TextTime1Mesto", &T::TextTime1Mesto)
        .field("TextTime2Mesto", &T::TextTime2Mesto)
        .field("TextTime3Mesto", &T::TextTime3Mesto)
        .field("TextNagradaZa1Mesto", &T::TextNagradaZa1Mesto)
        .field("TextNagradaZa2Mesto", &T::TextNagradaZa2Mesto)
        .field("TextNagradaZa3Mesto", &T::TextNagradaZa3Mesto)
        .field("TextCurrentnagradaMoney", &T::TextCurrentnagradaMoney)
        .field("StatusMestoMedal", &T::StatusMestoMedal)
        .field("ImageMedalNagrada", &T::ImageMedalNagrada)
        .field("MedalSprite", &T::MedalSprite)
        .field("TextFinishMesto", &T::TextFinishMesto)
        .field("PodskazkaZadetoOgrazhdenie", &T::PodskazkaZadetoOgrazhdenie)
        .field("ConusIcon1", &T::ConusIcon1)
        .field("ConusIcon2", &T::ConusIcon2)
        .field("ConusIcon3", &T::ConusIcon3)
        .field("ButtonOkExitMenu", &T::ButtonOkExitMenu)
        .field("ButtonExitRestart", &T::ButtonExitRestart)
        .field("buttonNextLevel", &T::buttonNextLevel)
        .field("MusicPlayerRadio", &T::MusicPlayerRadio)
        .field("ClickButtonType1", &T::ClickButtonType1)
        .field("MusicParking", &T::MusicParking)
        .field("MusicFinish", &T::MusicFinish)
        .field("MusicGameOver", &T::MusicGameOver)
        .field("TimeOff", &T::TimeOff)
        .field("CAR_PLAYER", &T::CAR_PLAYER)
        .field("GMP", &T::GMP)
        .field("TimeLVparking", &T::TimeLVparking)
        .field("MoneyAll", &T::MoneyAll)
        .field("ResultatLuchseTime", &T::ResultatLuchseTime)
        .field("OpenMestoParking", &T::OpenMestoParking)
        .field("NextIdLevel", &T::NextIdLevel)
        .field("GameOvaScreen", &T::GameOvaScreen)
        .field("PlaySoundRaz", &T::PlaySoundRaz)
        .field("PlaySoundRaz2", &T::PlaySoundRaz2)
        .field("PlaySoundRaz3", &T::PlaySoundRaz3)
        .field("seconds", &T::seconds)
        .field("minutes", &T::minutes)
        .field("seconds1", &T::seconds1)
        .field("minutes1", &T::minutes1)
        .field("seconds2", &T::seconds2)
        .field("minutes2", &T::minutes2)
        .field("seconds3", &T::seconds3)
        .field("minutes3", &T::minutes3)
        .field("secondsT", &T::secondsT)
        .field("minutesT", &T::minutesT)
        .static_field("PARKING_MODE_GAME", &T::PARKING_MODE_GAME)
        .static_field("FINISH_PARKING_MANAGER", &T::FINISH_PARKING_MANAGER)
        .static_field("GAME_OVER_PARKING_MANAGER", &T::GAME_OVER_PARKING_MANAGER)
        .static_field("StartParking_On", &T::StartParking_On)
        .static_field("OgradaZadeto", &T::OgradaZadeto)
        .static_field("OgradaZadetoPodskazka", &T::OgradaZadetoPodskazka)
        .static_field("IDlevelParking", &T::IDlevelParking)
        .static_field("TimeParking_mesto1", &T::TimeParking_mesto1)
        .static_field("TimeParking_mesto2", &T::TimeParking_mesto2)
        .static_field("TimeParking_mesto3", &T::TimeParking_mesto3)
        .static_field("TimeParking_mesto_NoNagrada", &T::TimeParking_mesto_NoNagrada)
        .static_field("CurNagradaZa1Mesto", &T::CurNagradaZa1Mesto)
        .static_field("CurNagradaZa2Mesto", &T::CurNagradaZa2Mesto)
        .static_field("CurNagradaZa3Mesto", &T::CurNagradaZa3Mesto)
        .static_field("ADS", &T::ADS)
        .static_field("CurrentNagradaZaParkovku", &T::CurrentNagradaZaParkovku)
        .op("CloseStartMenuParking", &T::CloseStartMenuParking)
        .op("NEXT_LEVEL_PARKING", &T::NEXT_LEVEL_PARKING)
        .op("FINISH_ExitToMenu", &T::FINISH_ExitToMenu)
        .op("ExitToMenu", &T::ExitToMenu)
        .op("RestartLevel", &T::RestartLevel)
        .op("RestartLevelADS", &T::RestartLevelADS);
    registry.add<Manager_Parking_mode>("Manager_Parking_mode");
}

void register_buttons(TypeRegistry& registry) {
    using B = SELECT_LEVEL_PARKING2;
    registry.add<B>("SELECT_LEVEL_PARKING2")
        .field("ID", &B::ID)
        .field("Time1_Mesto1", &B::Time1_Mesto1)
        .field("Time1_Mesto2", &B::Time1_Mesto2)
        .field("Time1_Mesto3", &B::Time1_Mesto3)
        .field("Time1_Mesto4NoNagrada", &B::Time1_Mesto4NoNagrada)
        .field("Money_Nagrada1", &B::Money_Nagrada1)
        .field("Money_Nagrada2", &B::Money_Nagrada2)
        .field("Money_Nagrada3", &B::Money_Nagrada3)
        .field("name_level_parking_now", &B::name_level_parking_now)
        .field("SpriteLevel", &B::SpriteLevel)
        .field("LoadingPanel", &B::LoadingPanel)
        .field("Clip_Close", &B::Clip_Close)
        .field("Cam", &B::Cam)
        .field("LockedNotice", &B::LockedNotice)
        .field("ImageLevel", &B::ImageLevel)
        .field("TextNumberLV", &B::TextNumberLV)
        .field("CLOSED", &B::CLOSED)
        .field("OpenMesto", &B::OpenMesto)
        .static_field("name_level_parking", &B::name_level_parking)
        .static_field("name_level_parking_gl", &B::name_level_parking_gl)
        .op("SELECT_LEVELS_PARKING", &B::SELECT_LEVELS_PARKING);
    using S = SELECT_LEVEL_PARKING;
    registry.add<S>("SELECT_LEVEL_PARKING")
        .field("name_lv", &S::name_lv)
        .field("nameScene", &S::nameScene)
        .field("SpriteLevel", &S::SpriteLevel)
        .field("TextCurrentNumberLV", &S::TextCurrentNumberLV)
        .field("Clip_Close", &S::Clip_Close)
        .field("Cam", &S::Cam)
        .field("ImageLevel", &S::ImageLevel)
        .field("CLOSED", &S::CLOSED)
        .op("LOADLEVELPARKING", &S::LOADLEVELPARKING);
}

}  // namespace

void register_parking_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    register_sensors(registry);
    register_level_record(registry);
    register_controller(registry);
    register_buttons(registry);
}

}  // namespace zv
