// The level controller's in-game options: the headlights, mirror and drive-mode indicators of the
// driving screen, the way back from the photo view, and the options page that the pause panel
// opens, with its sound, controls, keys and button-layout pages. Every setting changed here is
// written to the store at once; the sound and control settings are saved as well.

#include <algorithm>

#include "delivery/game_pause_zv.h"
#include "delivery/level_ui.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/op_binding.h"
#include "engine/template_library.h"
#include "engine/ui_image.h"
#include "engine/ui_panel.h"
#include "engine/ui_slider.h"
#include "platform/car_controller.h"
#include "platform/truck_camera.h"
#include "platform/vehicle_package.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

using level_ui::show;

namespace {

constexpr const char* kLayoutEditorType = "ManagerHudPositionData";

// The truck camera's view numbers that the mirror button tells apart.
constexpr int kChaseView = 1;
constexpr int kCabView = 2;

// The level's choices 1 and 2 are the steering wheel and tilt (the menu maps them the other way).
struct ControlChoice {
    int scheme;
    float highlight[3];
};
constexpr ControlChoice kControlChoices[] = {
    {VehiclePackage::kTouchButtons, {1.0f, 0.5f, 0.5f}},
    {VehiclePackage::kSteeringWheel, {0.5f, 1.0f, 0.5f}},
    {VehiclePackage::kTilt, {0.5f, 0.5f, 1.0f}},
};

bool is_shown(const Object* object) { return object && object->active_self(); }
bool is_shown(const Component* component) { return component && is_shown(&component->object()); }

}  // namespace

// --- the driving screen's indicators
// -------------------------------------------------------------

// The mirror follows the view, not the number of presses: the cab view shows the rear-view
// camera and its display (and the side mirrors when the player has them on); the chase view
// leaves everything as it is; every other view puts them away.
void GAME_PAUSE_zv::CHANGE_ZERKALO_ON_OFF() {
    const int view = TruckCamera::CurrentNumberCam;
    if (view == kChaseView || view < 0) return;
    const bool cab = view == kCabView;
    show(ZerkaloCamera.get(), cab);
    show(ZerkaloUi, cab);
    ZerkaloLeftRightOnOff = key::MirrorBokovoeZerkalo.read(engine().prefs(), ZerkaloLeftRightOnOff);
    if (cab && ZerkaloLeftRightOnOff == kSwitchOn) show(ZerkaloLeftRight.get(), true);
    if (!cab && (ZerkaloLeftRightOnOff == kSwitchOn || ZerkaloLeftRightOnOff == kSwitchOff))
        show(ZerkaloLeftRight.get(), false);
}

// Each level starts at 0 while the truck keeps its template's drive type, so the first press
// selects rear-wheel drive.
void GAME_PAUSE_zv::CONTROL_PRIVOD() {
    StatePrivod = (std::clamp(StatePrivod, 0, 2) + 1) % 3;
    level_ui::select_picture(ImagePrivod, SpPrivod, StatePrivod);
    if (CarController* car = truck()) car->drive_type = StatePrivod;
}

void GAME_PAUSE_zv::OnCameraGame() {
    set_audio_paused(false);
    show(CameraCarContr, true);
    show(CanvasUI, true);
    if (!BlackScreenScript.empty() && CanvasUI)
        engine().templates().instantiate(BlackScreenScript, CanvasUI, Vec3(0.0f));
    show(Radio_obj, true);
    truck_ = find_named(object_name::Kamaz);
    if (flags::Menu_zv.GEARS_ONOFF == kSwitchOn) show(GEARS_BUTTONS, true);
    if (flags::Menu_zv.GEARS_ONOFF == kSwitchOff) show(GEARS_BUTTONS, false);
    show(ZerkaloUi, false);
    show(PhotoReturnButton, false);
}

// --- pages
// -------------------------------------------------------------------------------------------

void GAME_PAUSE_zv::OptionsGameOpen() {
    show(PausePanel, false);
    show(OptionsPanel, true);
}

void GAME_PAUSE_zv::OptionsGameBack() {
    show(OptionsPanel, false);
    show(PausePanel, true);
}

void GAME_PAUSE_zv::OptionsGameSoundOpen() {
    show(OptionsPanel, false);
    show(SoundPanel, true);
}

void GAME_PAUSE_zv::OptionsGameSoundBack() {
    show(SoundPanel, false);
    show(OptionsPanel, true);
}

void GAME_PAUSE_zv::OptionsGameControlOpen() {
    show(OptionsPanel, false);
    show(ControlPanel, true);
}

void GAME_PAUSE_zv::OptionsGameControBack() {
    show(ControlPanel, false);
    show(OptionsPanel, true);
}

void GAME_PAUSE_zv::OptionsGameKeysOpen() {
    show(ControlPanel, false);
    show(KeysPanel, true);
}

void GAME_PAUSE_zv::OptionsGameKeysBack() {
    show(KeysPanel, false);
    show(ControlPanel, true);
}

// The driving buttons come up over the paused level and become movable.
void GAME_PAUSE_zv::OptionsSelectSettingsButtons() {
    show(OptionsPanel, false);
    show(ButtonsGame, true);
    show(OptionsGamePanel, true);
    call_layout_editor("ShowButtonsUI");
    show(RadioPanel, false);
    show(RadioButton1, true);
}

void GAME_PAUSE_zv::OptionsSelectSetButtonsBack() {
    show(OptionsPanel, true);
    show(ButtonsGame, false);
    show(OptionsGamePanel, false);
    call_layout_editor("HideButtonsUI");
}

// The editor is reached through the registry, so the level controller does not depend on the
// settings' library.
void GAME_PAUSE_zv::call_layout_editor(const char* op) {
    if (!ManagerDataButtonsPos) return;
    OpBinding binding;
    binding.target = ManagerDataButtonsPos;
    binding.component = kLayoutEditorType;
    binding.op = op;
    if (!binding.invoke())
        engine().log().write("GAME_PAUSE_zv: '" + ManagerDataButtonsPos->path() + "' has no " +
                             kLayoutEditorType + " to call " + op + " on");
}

// The back key closes the page in front; true when it did, so it does not also resume the level.
// From the photo view it brings the driving screen back and lets the level resume.
bool GAME_PAUSE_zv::step_back_a_page() {
    if (is_shown(KeysPanel)) {
        OptionsGameKeysBack();
    } else if (is_shown(OptionsGamePanel)) {
        OptionsSelectSetButtonsBack();
    } else if (is_shown(SoundPanel)) {
        OptionsGameSoundBack();
    } else if (is_shown(ControlPanel)) {
        OptionsGameControBack();
    } else if (is_shown(OptionsPanel)) {
        OptionsGameBack();
    } else {
        if (is_shown(PhotoReturnButton)) OnCameraGame();
        return false;
    }
    return true;
}

// --- controls and sound
// ------------------------------------------------------------------------------

void GAME_PAUSE_zv::ChangeControlGame(int Numer) {
    ControlType = Numer;
    show_control_choice(Numer);
    key::Controls.write(engine().prefs(), ControlType);
    engine().prefs().save();
}

// Any value but 0, 1 and 2 changes neither the scheme nor the highlights.
void GAME_PAUSE_zv::show_control_choice(int choice) {
    if (choice < 0 || choice > 2) return;
    const ControlChoice& c = kControlChoices[choice];
    if (auto* package = engine().find_system<VehiclePackage>())
        package->set_mobile_scheme(c.scheme);
    for (std::size_t i = 0; i < ControlImage.size() && i < 3; ++i)
        if (ControlImage[i]) ControlImage[i]->tint = Color(1.0f, 1.0f, 1.0f, c.highlight[i]);
}

// Switched on inside a running level the sound stays paused with the level; resuming it
// unpauses (the pause toggle's sound rule).
void GAME_PAUSE_zv::SoundAllChangeGame(int Cper2) {
    if (Cper2 == 0) AllSoundGet -= 1.0f;
    if (Cper2 == 1) AllSoundGet += 1.0f;
    AllSoundGet = std::clamp(AllSoundGet, 0.0f, 1.0f);
    set_sound_label();
    if (AllSoundGet == 0.0f) set_audio_paused(true);
    if (AllSoundGet == 1.0f && flags::GAME_PAUSE_zv.Game_mode == 0) set_audio_paused(false);
    key::AudioSoundVolume.write(engine().prefs(), AllSoundGet);
    engine().prefs().save();
}

void GAME_PAUSE_zv::SoundAllVolumeChangeGame() {
    if (!SoundAllVolumeSlider) return;
    SoundAllVolume = SoundAllVolumeSlider->value;
    if (auto* audio = engine().find_system<AudioModel>()) audio->set_master_volume(SoundAllVolume);
    key::SoundAllVolume.write(engine().prefs(), SoundAllVolume);
    engine().prefs().save();
}

void GAME_PAUSE_zv::CarEngineVolumeChangeGame() {
    if (!CarEngineVolumeSlider) return;
    CarEngineVolume = CarEngineVolumeSlider->value;
    if (CarController* car = truck()) car->max_engine_sound_volume = CarEngineVolume;
    key::CarEngineVolume.write(engine().prefs(), CarEngineVolume);
    engine().prefs().save();
}

}  // namespace zv
