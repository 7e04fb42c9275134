#pragma once

// The controller of a level scene (delivery levels, free ride, the mountain and the parking
// scene). It sits on the root of the level's interface template CANVAS_GAME, which the level
// set-up creates, so every reference below points inside that template ("." is its root).
//
// When loaded it hands the parking scene over to the parking controller (`MP`, enabled 0.1 s of
// game time later). When the scene starts it prepares the HUD, the labels, the sound and the
// control scheme. Every frame it counts restarts after game over, shows the game-over or finish
// panel while an outcome flag is 1 (a loss wins when both are 1), and turns the L, Escape and P
// keys into the headlights and pause operations. Its timed sequences leave the level: exit to
// the menu, restart from pause, restart after game over, and completion, which pays the reward,
// unlocks the next level and season and saves the store.
//
// Scene fields (all optional; an unset reference is skipped):
//   PausePanel, GameOverPanel, FinishPanel, Game_Hud   UiPanel: pause, game-over, finish, driving
//   HUD LoadingPanel       UiImage: a loading picture, hidden when the scene starts LoadingPanels
//   object: the loading screen shown while a leaving sequence waits DragCameraUI       object: the
//   touch area that turns the camera RadioMR            AudioSource: the in-cab radio's player,
//   stopped on an outcome GEARS_BUTTONS      object: gear-shift buttons, shown by Menu_zv's
//   GEARS_ONOFF ZerkaloUi          object: the mirror display StartParkingPanel, ParkingHUD
//   objects: shown in parking levels only OptionsGamePanel   UiPanel: the HUD layout panel, hidden
//   when loaded MP                 object carrying the parking controller (registered type
//   "ManagerParking");
//                      unset: this object, if it carries one
//   SoundAllVolumeSlider, CarEngineVolumeSlider   UiSlider: master and engine volume
//   ControlImage       3 UiImage: highlights of the three control-scheme choices
//   Text_pause (4), Text_Finish (1), Text_GameOver (3), Text_parking_start (4),
//   Text_parking_Finish (9), Text_parking_Positions (4), Text_parking_GameOver (4),
//   TextOptions (6), TextControl (5), TextSound (6: slot 5 shows the sound switch),
//   TextSettingsButtons (5), Text_FinishReport (3: the finish panel's report), Text_StuckHint (2),
//   Text_HudInfo (1: the driving screen's captions)   UiLabel lists written by Change_PerevodGame
//   Min_money, Max_money   int: range of Level_money (Max exclusive)
//   Rshowint           int: the restart-advert count, from its scene value on every load
//   Perevod_game, AllSoundGet, SoundAllVolume, CarEngineVolume, ControlType,
//   ZerkaloLeftRightOnOff   defaults of the store reads when the key is absent
//   The in-game options (game_pause_zv_options.cpp):
//   ImageLightFare, SpLightFare   UiImage and its three picture names: the headlights indicator
//   ImagePrivod, SpPrivod         the same for the drive-mode indicator
//   OptionsPanel, SoundPanel, ControlPanel   UiPanel: the options page and its two sub-pages
//   ButtonsGame        object: the driving buttons shown while the layout editor is open
//   ManagerDataButtonsPos   object carrying the layout editor ("ManagerHudPositionData")
//   RadioPanel, RadioButton1   objects of the radio, hidden and shown with the layout editor
//   CameraCarContr, CanvasUI, Radio_obj   objects shown by OnCameraGame (any may be unset)
//   BlackScreenScript  template: a cover OnCameraGame lays over CanvasUI ("" none)
//   PhotoReturnButton  object: the way back from the photo view, shown by HideUI
//   KeysPanel          UiPanel: the key and pad page opened from the controls page
// Found when the scene starts: "Kamaz" (the truck's CarController), "Camera_zerkalo"
// (ZerkaloCamera, hidden) and "MirrorsZerkala" (ZerkaloLeftRight, hidden).
//
// Bound operations: PauseEscape, ExitMenu, RestartLevel_pause, RestartLevel, Restart_Ads,
// Complete_level_ok (the finish panel's button: nothing else pays the reward), HideUI,
// LIGHT_FARES, Change_PerevodGame, and the options operations below.
//
// Escape and P (the device's back key) step back one page while an options page is open, so the
// back key never resumes the level with a page left over the driving screen.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "state/cross_scene_flags.h"

namespace zv {

class AudioSource;
class CarController;
class UiImage;
class UiLabel;
class UiPanel;
class UiSlider;

class GAME_PAUSE_zv : public Component {
  public:
    static void bind(TypeRegistry& registry);

    // --- the level's interface --------------------------------------------------------------
    Ref<UiPanel> PausePanel;
    Ref<UiPanel> GameOverPanel;
    Ref<UiPanel> FinishPanel;
    Ref<UiPanel> Game_Hud;
    Ref<UiImage> LoadingPanel;
    ObjectHandle LoadingPanels;
    ObjectHandle DragCameraUI;
    Ref<AudioSource> RadioMR;
    ObjectHandle GEARS_BUTTONS;
    ObjectHandle ZerkaloUi;
    ObjectHandle StartParkingPanel;
    ObjectHandle ParkingHUD;
    Ref<UiPanel> OptionsGamePanel;
    ObjectHandle MP;
    Ref<UiSlider> SoundAllVolumeSlider;
    Ref<UiSlider> CarEngineVolumeSlider;
    std::vector<Ref<UiImage>> ControlImage;
    int Min_money = 0;
    int Max_money = 0;
    int Rshowint = 0;

    // --- settings as this level applies them -------------------------------------------------
    int Perevod_game = 0;           // language, 0 English, 1 Russian
    float AllSoundGet = 1.0f;       // sound switch, 0 or 1
    float SoundAllVolume = 0.75f;   // master volume 0..1
    float CarEngineVolume = 0.75f;  // engine sound volume 0..1
    int ControlType = 0;            // control-scheme choice 0..2
    int ZerkaloLeftRightOnOff = 0;  // side-mirror setting
    int StatePrivod = 0;            // drive mode 0..2

    // --- found by name -----------------------------------------------------------------------
    ObjectHandle ZerkaloCamera;
    ObjectHandle ZerkaloLeftRight;

    // --- label arrays of Change_PerevodGame --------------------------------------------------
    std::vector<Ref<UiLabel>> Text_pause;
    std::vector<Ref<UiLabel>> Text_Finish;
    std::vector<Ref<UiLabel>> Text_GameOver;
    std::vector<Ref<UiLabel>> Text_parking_start;
    std::vector<Ref<UiLabel>> Text_parking_Finish;
    std::vector<Ref<UiLabel>> Text_parking_Positions;
    std::vector<Ref<UiLabel>> Text_parking_GameOver;
    std::vector<Ref<UiLabel>> TextOptions;
    std::vector<Ref<UiLabel>> TextControl;
    std::vector<Ref<UiLabel>> TextSound;
    std::vector<Ref<UiLabel>> TextSettingsButtons;
    std::vector<Ref<UiLabel>> Text_FinishReport;
    std::vector<Ref<UiLabel>> Text_StuckHint;
    std::vector<Ref<UiLabel>> Text_HudInfo;

    // --- the in-game options page ------------------------------------------------------------
    Ref<UiImage> ImageLightFare;
    std::vector<std::string> SpLightFare;
    Ref<UiImage> ImagePrivod;
    std::vector<std::string> SpPrivod;
    Ref<UiPanel> OptionsPanel;
    Ref<UiPanel> SoundPanel;
    Ref<UiPanel> ControlPanel;
    ObjectHandle ButtonsGame;
    ObjectHandle RadioPanel;
    ObjectHandle RadioButton1;
    ObjectHandle ManagerDataButtonsPos;
    ObjectHandle CameraCarContr;
    ObjectHandle CanvasUI;
    ObjectHandle Radio_obj;
    std::string BlackScreenScript;
    ObjectHandle PhotoReturnButton;
    Ref<UiPanel> KeysPanel;

    void awake() override;
    void start() override;
    void update() override;

    // Pause toggle: the HUD's pause button, the pause panel's resume button, Escape and P.
    void PauseEscape();
    // Exit to the menu (pause and game-over panels).
    void ExitMenu();
    // Restart from the pause panel.
    void RestartLevel_pause();
    // Restart after game over; the third in a run of the app shows an interstitial.
    void RestartLevel();
    // The restart-advert count.
    void Restart_Ads();
    // The finish panel's button: pays the reward, unlocks the next level and season, saves.
    void Complete_level_ok();
    void HideUI();
    // Headlights indicator: 0 → 1 → 2 → 0.
    void LIGHT_FARES();
    // Writes the level's texts in the language of Perevod_game.
    void Change_PerevodGame();

    // --- the in-game options (game_pause_zv_options.cpp) --------------------------------------
    // Mirror button: the mirror camera and display follow the truck camera's view.
    void CHANGE_ZERKALO_ON_OFF();
    // Drive mode 0 front, 1 rear, 2 all wheels: the indicator and the truck's drive type.
    void CONTROL_PRIVOD();
    // The throttle button's press and release; the vehicle package's own pedal drives.
    void Gaz_truck() {}
    void Gaz_truck_off() {}
    // Brings the driving camera and interface back (the photo view's way back).
    void OnCameraGame();
    void OptionsGameOpen();
    void OptionsGameBack();
    void OptionsGameSoundOpen();
    void OptionsGameSoundBack();
    void OptionsGameControlOpen();
    void OptionsGameControBack();
    void OptionsSelectSettingsButtons();
    void OptionsSelectSetButtonsBack();
    void OptionsGameKeysOpen();
    void OptionsGameKeysBack();
    // Control scheme choice 0 arrows, 1 steering wheel, 2 tilt; written and saved.
    void ChangeControlGame(int Numer);
    // Sound switch arrows: 0 down, 1 up; written and saved.
    void SoundAllChangeGame(int Cper2);
    void SoundAllVolumeChangeGame();
    void CarEngineVolumeChangeGame();

    // The truck's vehicle controller found when the scene started, while the truck lives.
    CarController* truck() const;

  private:
    Sequence start_parking_controller();
    Sequence exit_to_menu();
    Sequence restart_from_pause();
    Sequence restart_after_game_over();
    Sequence complete_level();

    void show_outcome_panels();
    void start_leaving();
    void restart_ending();
    void clear_outcome_flags();
    void unlock_next_level_and_pay();
    void apply_sound_settings();
    void set_sound_label();
    void apply_control_scheme();
    void show_control_choice(int choice);
    bool step_back_a_page();
    void call_layout_editor(const char* op);
    void apply_audio_pause_rule();
    void set_audio_paused(bool paused);
    void show_interstitial_if_loaded();
    Component* parking_controller() const;
    Object* find_named(const char* name) const;

    ObjectHandle truck_;
    bool completing_ = false;
};

}  // namespace zv
