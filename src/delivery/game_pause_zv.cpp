/*
 * Runs a level scene from load to exit: it prepares panels, sound, texts and parking, then watches
 * the outcome and leads out through pause, restart or completion. awake() reads the language that
 * start() needs for the texts. update() turns the shared flags game_over and Finish_level into
 * panels. The leaving sequences start the clock, show the loading panels, wait in game time and
 * then load a scene. The flags outlive the scene, so they are cleared on the way out and again in
 * start(). Settings come from the preference store, and a completion is written back to it.
 */
#include "delivery/game_pause_zv.h"

#include <algorithm>
#include <string>

#include "delivery/level_manager_zmk1.h"
#include "delivery/level_texts.h"
#include "delivery/level_ui.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_slider.h"
#include "platform/ad_network.h"
#include "platform/car_controller.h"
#include "platform/vehicle_package.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

// Game time before the parking controller starts, so that the parking level's record and the
// truck exist when it looks for them.
constexpr double kParkingHandOver = 0.1;
// Game time the loading screen stays up before each scene load.
constexpr double kExitWait = 1.0;
constexpr double kRestartWait = 2.0;
constexpr double kCompletionWait = 4.0;
// Every third restart after game over (and the third restart-advert count) shows an interstitial.
constexpr int kAdvertEvery = 3;
// The sound page's value label.
constexpr std::size_t kSoundValueSlot = 5;
// Compared with type_name() in parking_controller(), so it must stay equal to the name the parking
// component is registered under.
constexpr const char* kParkingControllerType = "ManagerParking";
constexpr const char* kMenuScene = "Menu";

using level_ui::show;

// The opacity drops to zero at once, with no gradual fade, and nothing in this file raises it
// again. That suits the callers, which all go on to load a scene.
void fade_out_and_hide(UiPanel* panel) {
    if (!panel) return;
    panel->opacity = 0.0f;
    show(panel, false);
}

// Pairs labels and texts by index and stops at the shorter list: with 3 labels and 5 texts only
// indices 0 to 2 are written. An empty label is skipped but keeps its place, so the texts after it
// stay matched to the right labels.
void write_texts(const std::vector<Ref<UiLabel>>& labels, const LevelTexts::Column& texts) {
    for (std::size_t i = 0; i < labels.size() && i < texts.size(); ++i)
        if (labels[i]) labels[i]->text = std::string(texts[i]);
}

}  // namespace

// --- when loaded, when the scene starts, every frame
// -----------------------------------------------

void GAME_PAUSE_zv::awake() {
    flags::GAME_PAUSE_zv.ISLOADINGMODE = false;
    flags::ManagerParking.FINISH_PARKING_MANAGER = false;
    flags::ManagerParking.GAME_OVER_PARKING_MANAGER = false;
    flags::GAME_PAUSE_zv.GameOverReason = 0;
    // Switched off whether or not this is a parking level. In this file only the sequence started
    // below switches it on again, so outside parking mode it stays off.
    if (Component* parking = parking_controller()) parking->set_enabled(false);
    const bool parking_level = flags::ManagerParking.PARKING_MODE_GAME;
    if (parking_level) start_sequence(start_parking_controller());
    show(StartParkingPanel, parking_level);
    show(ParkingHUD, parking_level);
    show(OptionsGamePanel, false);
    // The field's present value is passed as the fallback, so the scene's setting holds until the
    // store has one. The sound and control settings are read in the same way.
    Perevod_game = key::Perevods.read(engine().prefs(), Perevod_game);
    StatePrivod = 0;
    // Dropped here so that a restart request left by an earlier scene is not counted by the first
    // update().
    flags::GAME_PAUSE_zv.GruzPateren = false;
}

Sequence GAME_PAUSE_zv::start_parking_controller() {
    co_await wait_game(kParkingHandOver);
    // The controller is looked up again after the wait instead of being kept across it, so one
    // destroyed in the meantime is simply not found.
    if (Component* parking = parking_controller()) parking->set_enabled(true);
}

void GAME_PAUSE_zv::start() {
    clear_outcome_flags();
    flags::GAME_PAUSE_zv.ISLOADINGMODE = false;
    show(ZerkaloUi, false);
    // A switch value that is neither on nor off matches neither line, and the buttons stay as the
    // scene has them.
    if (flags::Menu_zv.GEARS_ONOFF == kSwitchOn) show(GEARS_BUTTONS, true);
    if (flags::Menu_zv.GEARS_ONOFF == kSwitchOff) show(GEARS_BUTTONS, false);
    show(GameOverPanel, false);
    show(FinishPanel, false);
    show(LoadingPanel, false);
    flags::GAME_PAUSE_zv.LightModeTrucks = 0;
    flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
    // Audio starts out running; apply_sound_settings() below pauses it again when the stored
    // switch is 0.
    set_audio_paused(false);
    flags::GAME_PAUSE_zv.Level_money = engine().random().range(Min_money, Max_money);
    flags::GAME_PAUSE_zv.game_over = 0;
    flags::GAME_PAUSE_zv.light_truck_active = 0;
    // Needed before apply_sound_settings(), which reaches the truck's controller through this
    // handle. With the handle still empty, the stored engine volume would not get to the truck.
    truck_ = find_named(object_name::Kamaz);
    Change_PerevodGame();
    ZerkaloCamera = find_named(object_name::Camera_zerkalo);
    show(ZerkaloCamera.get(), false);
    apply_sound_settings();
    // Has to follow two earlier calls: Change_PerevodGame() writes texts into the same TextSound
    // list and could cover the value label, and apply_sound_settings() loads the switch value
    // shown here.
    set_sound_label();
    apply_control_scheme();
    ZerkaloLeftRightOnOff = key::MirrorBokovoeZerkalo.read(engine().prefs(), ZerkaloLeftRightOnOff);
    ZerkaloLeftRight = find_named("MirrorsZerkala");
    show(ZerkaloLeftRight.get(), false);
}

void GAME_PAUSE_zv::update() {
    // A restart after game over is counted here, one frame after it was asked for, so that the
    // restart sequence sees its own restart in the count.
    if (flags::GAME_PAUSE_zv.GruzPateren) {
        flags::GAME_PAUSE_zv.GruzPateren = false;
        ++flags::GAME_PAUSE_zv.ReklamaRestartC;
    }
    // While PAUSED_GAME is 1 no outcome panel comes up over the pause panel, even if an outcome
    // flag is raised meanwhile.
    if (flags::GAME_PAUSE_zv.PAUSED_GAME == 0) show_outcome_panels();

    auto* input = engine().find_system<InputModel>();
    // Without an input system only the keys are lost; the restart count and the outcome panels
    // have been dealt with by now.
    if (!input) return;
    if (input->key_up("L")) LIGHT_FARES();
    const bool parking_result_shown = flags::ManagerParking.FINISH_PARKING_MANAGER ||
                                      flags::ManagerParking.GAME_OVER_PARKING_MANAGER;
    // step_back_a_page() has to stay the last operand: it is called only when a pause key came up,
    // no scene is loading and no parking result is showing. When it returns true the key is used
    // up and the pause does not toggle.
    if ((input->key_up("Escape") || input->key_up("P")) && !flags::GAME_PAUSE_zv.ISLOADINGMODE &&
        !parking_result_shown && !step_back_a_page())
        PauseEscape();
}

// Set again every frame while a flag stays 1: the outcome is kept nowhere else. A loss clears a
// finish seen in the same frame, so the game-over panel wins.
void GAME_PAUSE_zv::show_outcome_panels() {
    if (flags::GAME_PAUSE_zv.game_over == 1) {
        flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
        flags::Finish.Finish_level = 0;
        if (RadioMR) RadioMR->stop();
        show(Game_Hud, false);
        show(GameOverPanel, true);
        show(FinishPanel, false);
        show(DragCameraUI, false);
    }
    if (flags::Finish.Finish_level == 1) {
        flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
        flags::GAME_PAUSE_zv.game_over = 0;
        show(GameOverPanel, false);
        show(FinishPanel, true);
        show(Game_Hud, false);
        show(DragCameraUI, false);
        if (RadioMR) RadioMR->stop();
    }
}

// --- pause
// -------------------------------------------------------------------------------------------

void GAME_PAUSE_zv::PauseEscape() {
    // This call and the audio rule at the end run on every call, even when the condition below
    // refuses to toggle the pause.
    engine().reclaim_memory();
    if (flags::GAME_PAUSE_zv.Game_mode == 1 && flags::GAME_PAUSE_zv.game_over == 0 &&
        flags::Finish.Finish_level == 0) {
        // The old value is kept because the flag flips before the branches are chosen. From 0 the
        // flag becomes 1 and the pause panel opens; from 1 it becomes 0 and the game panel
        // returns.
        const int was_paused = flags::GAME_PAUSE_zv.PAUSED_GAME;
        flags::GAME_PAUSE_zv.PAUSED_GAME = 1 - was_paused;
        flags::MusicManagerS.pause_music = 1 - flags::MusicManagerS.pause_music;
        if (was_paused == 0) {
            show(PausePanel, true);
            show(Game_Hud, false);
            // Stops game time, and with it every wait_game() of more than zero. Sequences that
            // leave from a pause therefore have to restore the scale before they wait.
            engine().time().time_scale = 0.0;
        } else if (was_paused == 1) {
            show(PausePanel, false);
            show(Game_Hud, true);
            engine().time().time_scale = 1.0;
        }
    }
    // Comes after the toggle because it reads the new PAUSED_GAME. On resuming, the sound switch
    // decides, so a player who turned sound off does not get it back.
    apply_audio_pause_rule();
}

// Paused: all audio paused. Running: audio follows the sound switch; a switch that is neither on
// nor off leaves it as it is.
void GAME_PAUSE_zv::apply_audio_pause_rule() {
    if (flags::GAME_PAUSE_zv.PAUSED_GAME == 1) {
        set_audio_paused(true);
    } else if (flags::GAME_PAUSE_zv.PAUSED_GAME == 0) {
        if (AllSoundGet == 1.0f) set_audio_paused(false);
        if (AllSoundGet == 0.0f) set_audio_paused(true);
    }
}

// The photo view: the paused world without panels, and one button to drive on.
void GAME_PAUSE_zv::HideUI() {
    // Neither PAUSED_GAME nor time_scale is touched, so the world stays frozen and the audio stays
    // as the pause left it.
    show(PausePanel, false);
    show(Game_Hud, false);
    show(PhotoReturnButton, true);
}

void GAME_PAUSE_zv::LIGHT_FARES() {
    // Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0. A value outside that range is left
    // alone, and so is the picture, which otherwise follows the new mode.
    const int s = flags::GAME_PAUSE_zv.LightModeTrucks;
    if (s < 0 || s > 2) return;
    flags::GAME_PAUSE_zv.LightModeTrucks = (s + 1) % 3;
    level_ui::select_picture(ImageLightFare, SpLightFare, flags::GAME_PAUSE_zv.LightModeTrucks);
}

// --- leaving the level
// ---------------------------------------------------------------------------------

void GAME_PAUSE_zv::ExitMenu() {
    // Set before the sequence starts so that update() ignores the pause keys from now on. A pause
    // during the wait would stop game time, and the scene load would not be reached.
    flags::GAME_PAUSE_zv.ISLOADINGMODE = true;
    start_sequence(exit_to_menu());
}

Sequence GAME_PAUSE_zv::exit_to_menu() {
    // A zero wait needs no time to pass, so it can end while a pause holds the clock at 0.
    // start_leaving() then starts the clock, which the longer wait depends on.
    co_await wait_game(0.0);
    start_leaving();
    co_await wait_game(kExitWait);
    show(ZerkaloUi, false);
    flags::Menu_zv.showgdpr = true;
    show(DragCameraUI, true);
    engine().reclaim_memory();
    // Cleared before the panels are hidden: with a flag still at 1, another update() would show
    // its panel again.
    clear_outcome_flags();
    fade_out_and_hide(GameOverPanel);
    fade_out_and_hide(FinishPanel);
    engine().scenes().load(kMenuScene);
}

// This path neither adds to ReklamaRestartC nor tests it, unlike RestartLevel(). From the loading
// wait on, both do the same work in restart_ending().
void GAME_PAUSE_zv::RestartLevel_pause() {
    flags::GAME_PAUSE_zv.ISLOADINGMODE = true;
    start_sequence(restart_from_pause());
}

Sequence GAME_PAUSE_zv::restart_from_pause() {
    co_await wait_game(0.0);
    start_leaving();
    co_await wait_game(kRestartWait);
    restart_ending();
}

// Not marked as loading: the pause keys are already ignored on the game-over panel.
void GAME_PAUSE_zv::RestartLevel() {
    flags::GAME_PAUSE_zv.GruzPateren = true;
    start_sequence(restart_after_game_over());
}

Sequence GAME_PAUSE_zv::restart_after_game_over() {
    co_await wait_game(0.0);  // this frame's update has counted the restart
    start_leaving();
    // Counting from 0, the first two restarts give 1 and 2 and show nothing; the third gives 3 and
    // shows the advert if one is loaded. The count is left at 3 until the wait is over.
    if (flags::GAME_PAUSE_zv.ReklamaRestartC == kAdvertEvery) {
        show_interstitial_if_loaded();
        engine().log().write("ReklamaRestartC" +
                             std::to_string(flags::GAME_PAUSE_zv.ReklamaRestartC));
    }
    co_await wait_game(kRestartWait);
    // Tests for at least 3, not for exactly 3: a count that has reached 4 shows no advert above
    // but still returns to 0 here. Otherwise it would keep growing and not meet the equality test
    // again.
    if (flags::GAME_PAUSE_zv.ReklamaRestartC >= kAdvertEvery) {
        flags::GAME_PAUSE_zv.ReklamaRestartC = 0;
        engine().log().write("ReklamaRestartC" +
                             std::to_string(flags::GAME_PAUSE_zv.ReklamaRestartC));
    }
    restart_ending();
}

void GAME_PAUSE_zv::Restart_Ads() {
    PreferenceStore& prefs = engine().prefs();
    ++Rshowint;
    key::ReShow.write(prefs, Rshowint);
    prefs.save();
    Rshowint = key::ReShow.read(prefs, Rshowint);
    if (Rshowint < kAdvertEvery) return;
    // Counts below 3 have returned by now. Exactly 3 tries to show the advert, while a higher
    // count skips it; both go on to set the stored count to 0.
    if (Rshowint == kAdvertEvery) {
        show_interstitial_if_loaded();
        engine().log().write("ShowRe" + std::to_string(Rshowint));
    }
    key::ReShow.write(prefs, 0);
    prefs.save();
}

void GAME_PAUSE_zv::Complete_level_ok() {
    // One completion per visit of the level: a second tap before the loading screen covers the
    // button (or two in one frame) would otherwise pay the reward twice. A lost level pays
    // nothing: the load can fall off in the frame before the panels change over.
    if (completing_ || flags::GAME_PAUSE_zv.game_over == 1) return;
    // Nothing in this file clears it again, because the sequence ends by loading the menu scene.
    completing_ = true;
    flags::GAME_PAUSE_zv.ISLOADINGMODE = true;
    start_sequence(complete_level());
}

Sequence GAME_PAUSE_zv::complete_level() {
    co_await wait_game(0.0);
    start_leaving();
    show_interstitial_if_loaded();
    // Nothing of the completion is in the store until this wait is over. A level left before then
    // is neither paid nor unlocks anything.
    co_await wait_game(kCompletionWait);
    flags::Menu_zv.showgdpr = true;
    engine().reclaim_memory();
    clear_outcome_flags();
    fade_out_and_hide(GameOverPanel);
    fade_out_and_hide(FinishPanel);
    // Reads the level's number, reward and next level from the shared LEVEL_MANAGER_ZMK1 flags, so
    // it is done before the menu scene is asked for.
    unlock_next_level_and_pay();
    show(LoadingPanels, true);
    engine().scenes().load(kMenuScene);
    // Kept among the flags shared between scenes, so the menu can still read it once this level is
    // gone.
    flags::Menu_zv.LEVEL_COMPLETEDS = 1;
}

// Writes the completion into the store and saves once at the end, so a completion is durable as
// a whole or not at all.
void GAME_PAUSE_zv::unlock_next_level_and_pay() {
    PreferenceStore& prefs = engine().prefs();
    key::ShowAp.write(prefs, 1);

    const std::string& next_level = flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic;
    // A missing name costs only the unlock: the season, the mark on the button and the coins below
    // are still written.
    if (next_level.empty())
        engine().log().write(
            "level completed, but its level set-up names no next level to unlock "
            "(NameNextLevelOpen)");
    else
        key::lock_flag(next_level).write(prefs, kUnlocked);

    // The last level of seasons 1 to 3 (build index 7, 14, 21) opens the next season.
    struct SeasonOpener {
        int build_index;
        int season;
    };
    constexpr SeasonOpener kOpeners[] = {{7, 2}, {14, 3}, {21, 4}};
    // NumberLevel 14 matches the second entry and opens season 3; level 13 matches none. The flag
    // serves the running game and the stored key serves later runs, so both have to be set
    // together.
    for (const SeasonOpener& o : kOpeners) {
        if (flags::LEVEL_MANAGER_ZMK1.NumberLevel != o.build_index) continue;
        flags::Menu_zv.Seson_open_status(o.season) = kUnlocked;
        key::season_open(o.season).write(prefs, kUnlocked);
    }

    // The mark on the level's button in the menu.
    if (flags::LEVEL_MANAGER_ZMK1.NumberLevel > 0)
        key::LevelDone(flags::LEVEL_MANAGER_ZMK1.NumberLevel).write(prefs, 1);

    // A store without a coin entry counts as 0. With 500 coins and a reward of 120, 620 is
    // written. The amount is the level's Money_Level_current, not the random Level_money drawn in
    // start().
    const int coins = key::Money_all.read(prefs, 0);
    key::Money_all.write(prefs, coins + flags::LEVEL_MANAGER_ZMK1.Money_Level_current);
    prefs.save();
}

// Shared first step of the leaving sequences. The scale goes back to 1 because their next wait
// runs on game time: left at 0 by a pause, it would not end and the loading screen would stay up.
void GAME_PAUSE_zv::start_leaving() {
    engine().time().time_scale = 1.0;
    show(PausePanel, false);
    show(LoadingPanels, true);
}

// Shared last step of both restarts, run after their wait. It puts the panels and flags back to a
// playing state and then loads the scene that is already running.
void GAME_PAUSE_zv::restart_ending() {
    flags::Menu_zv.showgdpr = true;
    show(ZerkaloUi, false);
    show(DragCameraUI, true);
    clear_outcome_flags();
    engine().reclaim_memory();
    fade_out_and_hide(GameOverPanel);
    fade_out_and_hide(FinishPanel);
    show(Game_Hud, true);
    // Writes out pending preference changes before the load, since the reloaded scene takes its
    // settings from the store.
    engine().prefs().save();
    // Lifts a pause that the pause panel may have put on the audio. If the sound switch is off,
    // start() of the reloaded scene pauses it again.
    set_audio_paused(false);
    engine().scenes().load(engine().scene().build_index());
    engine().time().time_scale = 1.0;
    show(PausePanel, false);
    flags::GAME_PAUSE_zv.RestartLEVEL = 0;
}

// These flags outlive the scene. One left at 1 would bring up an outcome panel, or hold back the
// panels as if paused, in whatever level runs next.
void GAME_PAUSE_zv::clear_outcome_flags() {
    flags::Finish.Finish_level = 0;
    flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
    flags::GAME_PAUSE_zv.game_over = 0;
}

// --- sound, controls, texts
// --------------------------------------------------------------------------

void GAME_PAUSE_zv::apply_sound_settings() {
    PreferenceStore& prefs = engine().prefs();
    AllSoundGet = key::AudioSoundVolume.read(prefs, AllSoundGet);
    SoundAllVolume = key::SoundAllVolume.read(prefs, SoundAllVolume);
    // Set without notifying, so that loading a setting does not count as the player moving the
    // slider. The engine slider below is filled in the same way.
    if (SoundAllVolumeSlider) SoundAllVolumeSlider->set_value_without_notify(SoundAllVolume);
    if (auto* audio = engine().find_system<AudioModel>()) audio->set_master_volume(SoundAllVolume);
    CarEngineVolume = key::CarEngineVolume.read(prefs, CarEngineVolume);
    if (CarEngineVolumeSlider) CarEngineVolumeSlider->set_value_without_notify(CarEngineVolume);
    // Without a truck the engine volume still reaches the field and the slider; only this step is
    // skipped.
    if (CarController* car = truck()) car->max_engine_sound_volume = CarEngineVolume;
    // The on/off switch works by pausing audio and is separate from the volume, so switching sound
    // off does not lose the chosen level. A value other than 0 or 1 changes nothing.
    if (AllSoundGet == 0.0f || AllSoundGet == 1.0f) set_audio_paused(AllSoundGet == 0.0f);
}

// The value label follows the menu's language, like the sound switch that rewrites it.
void GAME_PAUSE_zv::set_sound_label() {
    // The label sits at index 5, so the list needs at least 6 entries; a shorter list or an empty
    // slot means there is nothing to write.
    if (TextSound.size() <= kSoundValueSlot || !TextSound[kSoundValueSlot]) return;
    const char* text = nullptr;
    // The text stays null for a language other than these two, or for a switch that is neither 0
    // nor 1, and the label then keeps what it has.
    if (flags::Menu_zv.Perevod_numers == kEnglish)
        text = AllSoundGet == 0.0f ? "OFF" : AllSoundGet == 1.0f ? "ON" : nullptr;
    if (flags::Menu_zv.Perevod_numers == kRussian)
        text = AllSoundGet == 0.0f ? "ВЫКЛ" : AllSoundGet == 1.0f ? "ВКЛ" : nullptr;
    if (text) TextSound[kSoundValueSlot]->text = text;
}

void GAME_PAUSE_zv::apply_control_scheme() {
    ControlType = key::Controls.read(engine().prefs(), ControlType);
    show_control_choice(ControlType);
}

void GAME_PAUSE_zv::Change_PerevodGame() {
    const LevelTexts* texts = LevelTexts::for_language(Perevod_game);
    // An unknown language changes nothing: the labels keep their present texts, and the advert
    // system is not told of the language either.
    if (!texts) return;
    write_texts(Text_pause, texts->Text_pause);
    write_texts(Text_Finish, texts->Text_Finish);
    write_texts(Text_GameOver, texts->Text_GameOver);
    write_texts(Text_parking_start, texts->Text_parking_start);
    write_texts(Text_parking_Finish, texts->Text_parking_Finish);
    write_texts(Text_parking_Positions, texts->Text_parking_Positions);
    write_texts(Text_parking_GameOver, texts->Text_parking_GameOver);
    write_texts(TextOptions, texts->TextOptions);
    write_texts(TextControl, texts->TextControl);
    write_texts(TextSound, texts->TextSound);
    write_texts(TextSettingsButtons, texts->TextSettingsButtons);
    write_texts(Text_FinishReport, texts->Text_FinishReport);
    write_texts(Text_StuckHint, texts->Text_StuckHint);
    write_texts(Text_HudInfo, texts->Text_HudInfo);
    if (auto* ads = engine().find_system<AdNetwork>()) ads->set_language(Perevod_game);
}

// --- helpers
// -----------------------------------------------------------------------------------------

void GAME_PAUSE_zv::set_audio_paused(bool paused) {
    // Does nothing when the engine has no audio system, so callers need no check of their own.
    if (auto* audio = engine().find_system<AudioModel>()) audio->set_paused(paused);
}

void GAME_PAUSE_zv::show_interstitial_if_loaded() {
    auto* ads = engine().find_system<AdNetwork>();
    // Does not wait for an advert to load: without one ready it returns at once, and leaving the
    // level goes on as usual.
    if (ads && ads->is_interstitial_loaded()) ads->show_interstitial();
}

// Asked for anew on each call and not stored, so a truck that has been removed gives null instead
// of a stale pointer. Callers have to check for that.
CarController* GAME_PAUSE_zv::truck() const {
    Object* o = truck_.get();
    return o ? o->get_component<CarController>() : nullptr;
}

Component* GAME_PAUSE_zv::parking_controller() const {
    // The object set in MP is searched when there is one, otherwise the object this component sits
    // on.
    const Object& holder = MP ? *MP : object();
    // Destroyed components can still be in the list, so they are passed over. The first live match
    // is returned, and null when there is none.
    for (const auto& c : holder.components())
        if (!c->destroyed() && c->type_name() == kParkingControllerType) return c.get();
    return nullptr;
}

// The truck and its parts. A level entered without a truck (none of the menu's modes) has none of
// them, and that is no fault.
Object* GAME_PAUSE_zv::find_named(const char* name) const {
    // Inactive objects are included because some of these parts may be hidden: start() itself
    // hides the mirror camera and the side mirrors after finding them.
    Object* found = engine().scene().find(name, /*include_inactive=*/true);
    if (!found && LEVEL_MANAGER_ZMK1::makes_truck())
        engine().log().write(std::string("GAME_PAUSE_zv: the scene has no object named ") + name);
    return found;
}

void GAME_PAUSE_zv::bind(TypeRegistry& registry) {
    using T = GAME_PAUSE_zv;
    // The strings are the names by which members are reached from outside the code, so they have
    // to stay as they are even if a member is renamed. The static fields point at shared flags,
    // not at data of one instance.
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
        .static_field("game_over", &flags::GAME_PAUSE_zv.game_over)
        .static_field("PAUSED_GAME", &flags::GAME_PAUSE_zv.PAUSED_GAME)
        .static_field("Game_mode", &flags::GAME_PAUSE_zv.Game_mode)
        .static_field("ISLOADINGMODE", &flags::GAME_PAUSE_zv.ISLOADINGMODE)
        .static_field("GruzPateren", &flags::GAME_PAUSE_zv.GruzPateren)
        .static_field("ReklamaRestartC", &flags::GAME_PAUSE_zv.ReklamaRestartC)
        .static_field("LightModeTrucks", &flags::GAME_PAUSE_zv.LightModeTrucks)
        .static_field("Level_money", &flags::GAME_PAUSE_zv.Level_money)
        .static_field("light_truck_active", &flags::GAME_PAUSE_zv.light_truck_active)
        .static_field("RestartLEVEL", &flags::GAME_PAUSE_zv.RestartLEVEL)
        .static_field("GameOverReason", &flags::GAME_PAUSE_zv.GameOverReason)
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

}  // namespace zv
