/*
 * Runs the main menu: it brings shared flags and stored preferences into a known state on load,
 * fills the labels, then answers the button ops. awake settles the consent record and reads the
 * first-run marker, start relies on both, and update refreshes the value labels and sets the
 * advert mark. Navigation ops go through ChangePanel, whose sequence hides one panel before it
 * shows the next. State is held in three places that must be kept in step: the component's fields,
 * the flags shared with other scenes, and the preference store, whose writes are made lasting by
 * save.
 */
#include "menu/menu_zv.h"

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_slider.h"
#include "menu/menu_ui.h"
#include "menu/web_pages.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// The value, reward and money labels are rewritten on every 40th frame, not on every frame.
constexpr std::uint64_t kLabelPeriodFrames = 40;

// Turns an unset panel into a null object, which set_shown skips, so callers can hide a panel the
// scene leaves out without a check of their own.
Object* object_of(UiPanel* panel) { return panel ? &panel->object() : nullptr; }

}  // namespace

// --- when loaded, when the scene starts, every frame
// ----------------------------------------------

void Menu_zv::awake() {
    PreferenceStore& prefs = engine().prefs();
    // Whatever is loaded next gets only the mode its own button sets.
    flags::ManagerParking.PARKING_MODE_GAME = false;
    // load_mode_scene sets this to true for free ride and the mountain, and it stays true while
    // that scene runs. Clearing it here keeps it from leaking into a level started from another
    // screen.
    flags::Menu_zv.DostavkaSeasonsMode = false;
    flags::Menu_zv.IsParkingMode = false;
    // Must run before start, because read_consent_answer takes the stored answer that this step
    // may still turn into a "no", and the ad network is initialised from there on.
    settle_consent_on_load();
    // Only read here; start acts on it in write_first_run_defaults_once. The field's present value
    // is passed along as the fallback for a key that was never stored, and the other key reads
    // follow the same pattern.
    New_game = key::New_Game1.read(prefs, New_game);
    // Both answer texts start hidden; record_consent shows the matching one once the player has
    // answered.
    set_shown(MenuGDPRTextYes, false);
    set_shown(MenuGDPRTextNo, false);
    show_texts_in_stored_language();
}

// "startgdpr" 0 means the consent question was reset (or the game is new): until the player
// answers it again, the answer on record is "no". An answer given since (on the start-up screen,
// which then stores "Show_menu_gdpr" 0) stands: a first run's YES is not thrown away. Nothing is
// saved here; the menu start saves on a first run.
void Menu_zv::settle_consent_on_load() {
    PreferenceStore& prefs = engine().prefs();
    // Example after ResetGdpr: the store holds startgdpr 0, Show_menu_gdpr 1 and GDPR_SDK 1. The
    // question is pending, so GDPR_SDK becomes 0 and startgdpr 1. On the following load startgdpr
    // is 1 and the early return leaves the record alone.
    startgdpr = key::startgdpr.read(prefs, startgdpr);
    if (startgdpr != 0) return;
    const bool question_pending = key::Show_menu_gdpr.read(prefs, Show_menu_gdpr) != 0;
    if (question_pending) {
        GDPR_GET = 0;
        key::GDPR_SDK.write(prefs, 0);
    }
    // Marked as settled in both cases, pending or answered, so this check acts once per reset and
    // cannot overwrite an answer given later in the menu.
    startgdpr = 1;
    key::startgdpr.write(prefs, 1);
}

// The steps in order. The order matters where a step reads what an earlier one set: the consent
// answer before the ad network, the seasons opened before the bonus they make, the language before
// the labels.
void Menu_zv::start() {
    hide_mode_screens();
    forget_level_outcome();
    // Comes before the steps that read settings from the store, so that on a first run they find
    // the defaults there instead of falling back on whatever the fields and flags held.
    write_first_run_defaults_once();
    read_consent_answer();
    initialise_ad_network();
    take_level_completed_mark();
    resume_after_level();
    read_gearbox_and_sound();
    read_graphics_settings();
    read_progress();
    // A first pass over the bonus labels, before recompute_bonus has run. The pass at the end of
    // start writes them again with the final amount.
    write_bonus_labels();
    show_season_pictures();
    recompute_bonus();
    read_control_scheme();
    read_start_advert_mark();
    read_render_scale();
    // awake has already shown the texts once, but on a first run that was before the defaults were
    // written. Reading the language again here makes the labels follow what is stored now.
    show_texts_in_stored_language();
    UpdateTextesOptions();
    show_level_completed();  // back from a completed delivery level: its reward
    // These writes fill the labels at once. Left to update alone, they could keep the scene's own
    // content for up to 39 frames, until the frame number is next a multiple of 40.
    write_reward_label();
    write_money_labels();
    // Runs after recompute_bonus and after the language texts, so the bonus labels end up with the
    // amount and the language those steps left behind.
    write_bonus_labels();
}

// The parking and mountain screens start hidden.
void Menu_zv::hide_mode_screens() {
    // Hidden directly and not through ChangePanel, so there is no click, no animation and no wait.
    set_shown(object_of(ParkingPanel), false);
    set_shown(object_of(VoshozhdeniePanel), false);
}

// Nothing of a level's outcome or pause carries into the menu.
void Menu_zv::forget_level_outcome() {
    // These flags are shared with the driving scenes and outlive them, so a value left by the last
    // level would still be set when the next one begins.
    flags::Finish.Finish_level = 0;
    flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
    flags::GAME_PAUSE_zv.game_over = 0;
    flags::Menu_zv.finished_rev = false;
    flags::Menu_zv.SCREEN_ZAPROS_RESET_GAME_TAB = 0;
    flags::Menu_zv.LoadingM = 0;
    // Only 0 is raised to 1. Any other value is kept, so a later visit to the menu does not set it
    // back.
    if (flags::Menu_zv.GetRewardeStart == 0) flags::Menu_zv.GetRewardeStart = 1;
}

// Once per install: the first-run defaults, then the marker.
void Menu_zv::write_first_run_defaults_once() {
    // Relies on awake having read the marker. A nonzero value means the defaults were written
    // before, and writing them again would overwrite the player's own settings.
    if (New_game != 0) return;
    PreferenceStore& prefs = engine().prefs();
    New_game_settings();
    New_game = 1;
    // The marker is written after the defaults. If the app is closed before this point, the next
    // start still finds 0 and writes the defaults again, instead of running with half of them.
    key::New_Game1.write(prefs, 1);
    // Saves the whole store, so the consent values that awake wrote without saving become lasting
    // here too.
    prefs.save();
}

// GDPR_GET_BOOL is the same answer as a bool. A stored value other than 0 or 1 leaves it as it
// was.
void Menu_zv::read_consent_answer() {
    GDPR_GET = key::GDPR_SDK.read(engine().prefs(), GDPR_GET);
    if (GDPR_GET == 0) GDPR_GET_BOOL = false;
    if (GDPR_GET == 1) GDPR_GET_BOOL = true;
}

// A delivery level completed since the last menu start: the mark is taken once.
void Menu_zv::take_level_completed_mark() {
    PreferenceStore& prefs = engine().prefs();
    // The flag keeps the 1 for the rest of this menu visit while the stored key goes back to 0.
    // Code that needs to know about the completed level must therefore look at the flag, not at
    // the store.
    flags::Menu_zv.ShowAp = key::ShowAp.read(prefs, flags::Menu_zv.ShowAp);
    if (flags::Menu_zv.ShowAp != 1) return;
    key::ShowAp.write(prefs, 0);
    // Saved at once: if the cleared mark were lost when the app is closed, the next start would
    // take the same completion a second time.
    prefs.save();
}

// A level may have left the game paused.
void Menu_zv::resume_after_level() {
    // The audio pause and the time scale belong to the engine and not to the level's scene, so
    // loading the menu does not reset them by itself.
    engine().system<AudioModel>().set_paused(false);
    engine().time().time_scale = 1.0;
    flags::GAME_PAUSE_zv.Game_mode = 0;
}

// The gearbox choice lives in a shared flag, with the flag's current value as the fallback. The
// sound settings are read right after it by their own method.
void Menu_zv::read_gearbox_and_sound() {
    flags::Menu_zv.GEARS_ONOFF =
        key::GEARS_ONOFF.read(engine().prefs(), flags::Menu_zv.GEARS_ONOFF);
    read_sound_settings();
}

// Whether the start advert was shown since the last quit through the quit button.
void Menu_zv::read_start_advert_mark() { ReKlama_start = key::StartR.read(engine().prefs(), 0); }

// The language number has to be in the shared flag before PEREVOD_TEXT runs, since that call takes
// no argument to tell it which language to show.
void Menu_zv::show_texts_in_stored_language() {
    flags::Menu_zv.Perevod_numers =
        key::Perevods.read(engine().prefs(), flags::Menu_zv.Perevod_numers);
    PEREVOD_TEXT();
}

void Menu_zv::update() {
    // True on frames 0, 40, 80 and so on, which at 60 frames a second is about every two thirds of
    // a second. A changed value can therefore show that much later, unless the code that changed
    // it also writes the label.
    if (engine().time().frame % kLabelPeriodFrames == 0) {
        UpdateTextesOptions();
        write_reward_label();
        write_money_labels();
    }
    // read_start_advert_mark loaded this field in start. The first update that finds 0 sets the
    // field and the key to 1, so the key is not written again on the frames that follow.
    if (ReKlama_start == 0) {
        ReKlama_start = 1;
        key::StartR.write(engine().prefs(), 1);  // not saved
    }
}

// The panel is hidden on a plain return; on the return from a completed delivery level it is shown
// in place of the main screen, so the player sees the reward, and its OK leads to the main screen.
void Menu_zv::show_level_completed() {
    // Any value but 1 counts as a plain return. The panel is hidden explicitly, so it does not
    // matter whether the scene has it switched on.
    if (flags::Menu_zv.LEVEL_COMPLETEDS != 1) {
        set_shown(object_of(LEVEL_COMP_PANEL), false);
        return;
    }
    // Cleared before the check for the panel, so the completion is used up even in a scene without
    // one and cannot open the panel on a later visit.
    flags::Menu_zv.LEVEL_COMPLETEDS = 0;
    if (!LEVEL_COMP_PANEL) return;
    // The main screen is hidden only once the panel is known to exist; otherwise the player would
    // be left with an empty screen.
    set_shown(object_of(MainPanel), false);
    // Done by hand and not with ChangePanel, because no button was tapped: there is no click to
    // play and no hiding animation to wait for. The object is made active before its animation is
    // started.
    LEVEL_COMP_PANEL->object().set_active(true);
    LEVEL_COMP_PANEL->accepts_input = true;
    LEVEL_COMP_PANEL->play("Show_Panel");
}

// --- panel change
// ---------------------------------------------------------------------------------

void Menu_zv::ChangePanel(UiPanel* from, UiPanel* to) {
    // The click is played here, so an op that only changes panels needs no sound call of its own.
    // It is heard even when panel_change then finds a panel missing.
    PlaySound_click_button();
    // The change runs as a sequence over several frames. This call returns before it is finished,
    // so code placed after ChangePanel must not count on the new panel being visible.
    start_sequence(panel_change(from, to));
}

// Hides one panel, waits for its animation, then shows the other. With either panel unset it logs
// the object's path and changes nothing, so the current screen stays usable.
Sequence Menu_zv::panel_change(UiPanel* from, UiPanel* to) {
    if (!from || !to) {
        engine().log().write("Menu_zv: a panel change on '" + object().path() +
                             "' names a panel the scene does not set");
        co_return;
    }
    // The raw pointers may dangle after the wait, for instance when another scene was loaded
    // meanwhile. Handles taken now can be tested afterwards, before either pointer is used again.
    ObjectHandle from_object(&from->object());
    ObjectHandle to_object(&to->object());
    // Input goes off before the animation starts, so a second tap during the hiding cannot begin
    // another change from the same panel.
    from->accepts_input = false;
    from->play("Hide_Panel");
    // Waits for exactly the length of the hiding animation. Switching the object off earlier would
    // cut the animation short.
    co_await wait_game(from->animation_length("Hide_Panel"));
    // If either object is gone, the sequence ends without touching the other one.
    if (!from_object || !to_object) co_return;
    // The old panel goes off before the new one comes on, so the two are not shown over each
    // other.
    from->object().set_active(false);
    to->object().set_active(true);
    // Needed on every return to a panel: when it was last left, this same sequence switched its
    // input off.
    to->accepts_input = true;
    to->play("Show_Panel");
}

// The prefetch is asked for as soon as the change has been started, so the hiding animation's time
// is used as well. The name must be the one LoadFREEMODE loads, or the work is wasted.
void Menu_zv::GAMEMODE_SHOW() {
    ChangePanel(MainPanel, GameModePanel);
    // Free ride loads the moment its card is tapped: its file is parsed while the player chooses.
    engine().scenes().prefetch("FREE_MODE");
}
// Each BACK_ op swaps the two panels of its partner. When a screen is moved to another parent,
// both ops have to change together, or going back leads to the wrong panel.
void Menu_zv::BACK_GAMEMODE_SHOW() { ChangePanel(GameModePanel, MainPanel); }
void Menu_zv::OPTIONS_SHOW() { ChangePanel(MainPanel, optionsPanel); }
void Menu_zv::BACK_OPTIONS_SHOW() { ChangePanel(optionsPanel, MainPanel); }
void Menu_zv::QUIT_MENU_SHOW() { ChangePanel(MainPanel, Quit_menu); }
void Menu_zv::BACK_QUIT_MENU_ZV() { ChangePanel(Quit_menu, MainPanel); }
void Menu_zv::OPTIONS_DELETE_SAVE_SHOW() { ChangePanel(optionsPanel, DeleteSaveGamePanel); }
void Menu_zv::BACK_OPTIONS_DELETE_SAVE_SHOW() { ChangePanel(DeleteSaveGamePanel, optionsPanel); }
// The graphics, game and sound pages trade places with optionsPanel2, not with optionsPanel. The
// latter is not touched by these ops and keeps its state while the player moves between the pages.
void Menu_zv::OPT_GRAPHICS() { ChangePanel(optionsPanel2, optionsPanelGraphics); }
void Menu_zv::BACK_OPT_GRAPHICS() { ChangePanel(optionsPanelGraphics, optionsPanel2); }
void Menu_zv::OPT_GAME() { ChangePanel(optionsPanel2, optionsPanelGame); }
void Menu_zv::BACK_GAME() { ChangePanel(optionsPanelGame, optionsPanel2); }
void Menu_zv::OPT_SOUND() { ChangePanel(optionsPanel2, optionsPanelSound); }
void Menu_zv::BACK_SOUND() { ChangePanel(optionsPanelSound, optionsPanel2); }
void Menu_zv::PARKINGMODE_SHOW() { ChangePanel(GameModePanel, ParkingPanel); }
void Menu_zv::BACK_PARKINGMODE_SHOW() { ChangePanel(ParkingPanel, GameModePanel); }
// Follows the same pattern as free ride: the scene named here is the one LoadVerhGoraMode loads
// from this panel's play button.
void Menu_zv::GORA_MODE_SHOW() {
    ChangePanel(GameModePanel, VoshozhdeniePanel);
    engine().scenes().prefetch("Level_gora");
}
void Menu_zv::BACK_GORA_MODE_SHOW() { ChangePanel(VoshozhdeniePanel, GameModePanel); }
// The delivery path has three steps: GameModePanel to DostavkaLevels, then DostavkaLevelsMenu,
// then one of the season panels. Each step back undoes exactly one of them.
void Menu_zv::DOSTAVKA_SHOW() { ChangePanel(GameModePanel, DostavkaLevels); }
void Menu_zv::BACK_DOSTAVKA_SHOW() { ChangePanel(DostavkaLevels, GameModePanel); }
void Menu_zv::DOSTAVKA_MODE_SHOW() { ChangePanel(DostavkaLevels, DostavkaLevelsMenu); }
void Menu_zv::BACK_DOSTAVKA_MODE_SHOW() { ChangePanel(DostavkaLevelsMenu, DostavkaLevels); }
// The season ops differ only in their number. The lock check and the choice of panel are kept in
// season_show and season_back.
void Menu_zv::DOSTAVKA_SESON_1_SHOW() { season_show(1); }
void Menu_zv::BACK_DOSTAVKA_SESON_1_SHOW() { season_back(1); }
void Menu_zv::DOSTAVKA_SESON_2_SHOW() { season_show(2); }
void Menu_zv::BACK_DOSTAVKA_SESON_2_SHOW() { season_back(2); }
void Menu_zv::DOSTAVKA_SESON_3_SHOW() { season_show(3); }
void Menu_zv::BACK_DOSTAVKA_SESON_3_SHOW() { season_back(3); }
void Menu_zv::DOSTAVKA_SESON_4_SHOW() { season_show(4); }
void Menu_zv::BACK_DOSTAVKA_SESON_4_SHOW() { season_back(4); }

// A closed season does nothing at all: no click, no panel change.
void Menu_zv::season_show(int season) {
    // A status of 0 means open and any other value closed. Season 1 has no status flag and is not
    // tested. The return comes before ChangePanel, which would otherwise play the click.
    if (season >= 2 && flags::Menu_zv.Seson_open_status(season) != 0) return;
    // Seasons count from 1 and the list from 0, so season 3 takes SesonPanels[2]. With only two
    // panels in the list, season 3 yields nullptr and panel_change logs it instead of reading past
    // the end.
    const std::size_t i = static_cast<std::size_t>(season - 1);
    ChangePanel(DostavkaLevelsMenu, i < SesonPanels.size() ? SesonPanels[i] : nullptr);
}

// Makes no lock check, since the player is already inside the season and must be able to leave it.
// The index is derived and bounded as in season_show.
void Menu_zv::season_back(int season) {
    const std::size_t i = static_cast<std::size_t>(season - 1);
    ChangePanel(i < SesonPanels.size() ? SesonPanels[i] : nullptr, DostavkaLevelsMenu);
}

void Menu_zv::Ok_menu_level_completed() {
    ChangePanel(LEVEL_COMP_PANEL, MainPanel);
    PlaySound_click_button();
}

// --- modes
// ----------------------------------------------------------------------------------------

void Menu_zv::LoadFREEMODE() { load_mode_scene("FREE_MODE"); }
void Menu_zv::LoadVerhGoraMode() { load_mode_scene("Level_gora"); }

// Shared by the modes that are a single scene without a level list. The scene name is passed on as
// it is, so it must match the one given to prefetch.
void Menu_zv::load_mode_scene(const char* scene) {
    // Set before the load and not after it, so that nothing the load brings up can still see the
    // old false. A failed load takes it back, because the menu then goes on running and awake will
    // not clear it.
    flags::Menu_zv.DostavkaSeasonsMode = true;
    // A build without the scene logs it and the menu stays as it was.
    if (!engine().scenes().load(scene)) flags::Menu_zv.DostavkaSeasonsMode = false;
}

// --- the menu's consent panel
// ---------------------------------------------------------------------

void Menu_zv::MenuGDPR_SHOW() {
    // The consent panel opens without ChangePanel: no other panel is hidden or loses its input
    // here, which is why the click is played explicitly.
    PlaySound_click_button();
    // An earlier answer left the question hidden and an answer text visible. Both are put back
    // before the panel itself is shown, so the old answer does not appear. Opening the panel
    // changes no stored value.
    set_shown(MenuGDPRTextGDPR, true);
    set_shown(MenuGDPRTextYes, false);
    set_shown(MenuGDPRTextNo, false);
    set_shown(MenuGDPR, true);
}

// The fields are set along with the store so that this component does not go on with the old
// answer. For YesGDPR, record_consent stores GDPR_SDK 1 and Show_menu_gdpr 0, hides the question,
// shows the yes text and saves.
void Menu_zv::answer_consent(int consent) {
    GDPR_GET = consent;
    Show_menu_gdpr = 0;
    record_consent(engine().prefs(), consent, MenuGDPRTextGDPR, MenuGDPRTextYes, MenuGDPRTextNo);
}

void Menu_zv::YesGDPR() { answer_consent(1); }
void Menu_zv::NoGDPR() { answer_consent(0); }
// Closing is separate from answering, so the player can read the answer's text first. Closing
// without an answer writes nothing and leaves the earlier choice in force.
void Menu_zv::CloseGDPR() { set_shown(MenuGDPR, false); }

// The question is asked again at the next start of the app; until it is answered the menu's load
// records "no consent" (startgdpr 0).
void Menu_zv::ResetGdpr() {
    PreferenceStore& prefs = engine().prefs();
    // This 1 does not last: when the menu loads, settle_consent_on_load replaces it with 0,
    // because the two keys written below mark the question as pending.
    key::GDPR_SDK.write(prefs, 1);
    // Both this 0 and the Show_menu_gdpr 1 are needed. With startgdpr at 1 the settling step
    // returns early, and with Show_menu_gdpr at 0 it would keep the answer on record.
    key::startgdpr.write(prefs, 0);
    Show_menu_gdpr = 1;
    key::Show_menu_gdpr.write(prefs, 1);
    // Saved before the scene change, so the request to ask again holds even if the app is closed
    // while the menu is loading.
    prefs.save();
    engine().scenes().load("menu");
}

void Menu_zv::PRIVACE_POLICY() { open_web_page(engine(), privacy_policy_url(), "privacy policy"); }

// --- leaving
// --------------------------------------------------------------------------------------

void Menu_zv::QuitGame() {
    // The field and the stored mark are cleared together and before quit is called, as code after
    // that call cannot be relied on to run.
    ReKlama_start = 0;
    key::StartR.write(engine().prefs(), 0);  // not saved
    PlaySound_click_button();
    engine().app().quit();
}

void Menu_zv::Rate_Game_BUTTON() {
    PlaySound_click_button();
    open_web_page(engine(), store_page_url(), "game's store page");
}

// Each call lowers the cover's opacity by the frame's time, so it has to be called once per frame
// to fade evenly. With AlphaBS at 1.0 and a delta of 0.02 the cover is gone after about 50 calls.
// Calls after that return at once.
void Menu_zv::BlackScreenTime() {
    Object* cover = BlackScreen.get();
    if (!cover) return;
    // The panel is optional: a cover without one cannot fade, but the countdown still runs and
    // removes it at the end.
    if (auto* panel = cover->get_component<UiPanel>()) panel->opacity = AlphaBS;
    AlphaBS -= static_cast<float>(engine().time().delta());
    // The opacity was set before the subtraction, so the value reached here would only be shown by
    // the next call. At zero or below there is no next step, and the cover is removed instead of
    // being left invisible over the menu.
    if (AlphaBS <= 0.0f) {
        AlphaBS = 0.0f;
        engine().destroy(cover);
        // Dropping the handle makes the next call return at the check above, so the same object is
        // not destroyed twice.
        BlackScreen = ObjectHandle();
    }
}

// --- shared --------------------------------------------------------------------------------------

void Menu_zv::store(const PrefKey<int>& key, int value) {
    // Writes and saves in one step, so a changed setting outlives the app even if it is closed
    // right afterwards. The StartR writes in update and QuitGame deliberately do without the save.
    key.write(engine().prefs(), value);
    engine().prefs().save();
}

// The key's type picks the overload, not the value's. A float passed with an int key is cut to a
// whole number, so 0.5 would be stored as 0.
void Menu_zv::store(const PrefKey<float>& key, float value) {
    key.write(engine().prefs(), value);
    engine().prefs().save();
}

// Makes the component reachable by name: fields for the scene data to fill in, class-level flags,
// and the ops. A field or op that is added to the class but not listed here cannot be reached by
// name through the registry.
void Menu_zv::bind(TypeRegistry& registry) {
    using T = Menu_zv;
    // The strings are the names used by the scene data, so their spelling has to stay as it is
    // even where it looks odd; renaming a C++ member alone is harmless. static_field receives the
    // address of a shared flag, so a value set through it is seen by all code that reads that
    // flag, not by one component only.
    registry.add<T>("Menu_zv")
        .field("MainPanel", &T::MainPanel)
        .field("GameModePanel", &T::GameModePanel)
        .field("DostavkaLevels", &T::DostavkaLevels)
        .field("DostavkaLevelsMenu", &T::DostavkaLevelsMenu)
        .field("SesonPanels", &T::SesonPanels)
        .field("ParkingPanel", &T::ParkingPanel)
        .field("VoshozhdeniePanel", &T::VoshozhdeniePanel)
        .field("optionsPanel", &T::optionsPanel)
        .field("optionsPanel2", &T::optionsPanel2)
        .field("optionsPanelGraphics", &T::optionsPanelGraphics)
        .field("optionsPanelGame", &T::optionsPanelGame)
        .field("optionsPanelSound", &T::optionsPanelSound)
        .field("DeleteSaveGamePanel", &T::DeleteSaveGamePanel)
        .field("Quit_menu", &T::Quit_menu)
        .field("LEVEL_COMP_PANEL", &T::LEVEL_COMP_PANEL)
        .field("BlackScreen", &T::BlackScreen)
        .field("AlphaBS", &T::AlphaBS)
        .field("MenuGDPR", &T::MenuGDPR)
        .field("MenuGDPRTextGDPR", &T::MenuGDPRTextGDPR)
        .field("MenuGDPRTextYes", &T::MenuGDPRTextYes)
        .field("MenuGDPRTextNo", &T::MenuGDPRTextNo)
        .field("New_game", &T::New_game)
        .field("startgdpr", &T::startgdpr)
        .field("GDPR_GET", &T::GDPR_GET)
        .field("Show_menu_gdpr", &T::Show_menu_gdpr)
        .field("GDPR_GET_BOOL", &T::GDPR_GET_BOOL)
        .field("ReKlama_start", &T::ReKlama_start)
        .field("MusicMenu", &T::MusicMenu)
        .field("Click_sound", &T::Click_sound)
        .field("camera", &T::camera)
        .field("SoundAllVolume", &T::SoundAllVolume)
        .field("MusicMenuVolume", &T::MusicMenuVolume)
        .field("CarEngineVolume", &T::CarEngineVolume)
        .field("SOUND_ENGINE_TRUCK", &T::SOUND_ENGINE_TRUCK)
        .field("SoundAllVolumeSlider", &T::SoundAllVolumeSlider)
        .field("MusicMenuVolumeSlider", &T::MusicMenuVolumeSlider)
        .field("CarEngineVolumeSlider", &T::CarEngineVolumeSlider)
        .field("ImageSeson", &T::ImageSeson)
        .field("SpriteSeson", &T::SpriteSeson)
        .field("Text_All_money_player", &T::Text_All_money_player)
        .field("Text_All_money_player2", &T::Text_All_money_player2)
        .field("TextMoneySelectGameMode", &T::TextMoneySelectGameMode)
        .field("TextMoneyDostavkaMode", &T::TextMoneyDostavkaMode)
        .field("Text_money_level_comp", &T::Text_money_level_comp)
        .field("Text_cur_moneyRW", &T::Text_cur_moneyRW)
        .field("Text_cur_moneyRW2", &T::Text_cur_moneyRW2)
        .field("MplusRW", &T::MplusRW)
        .field("REWARDED_P_PANEL", &T::REWARDED_P_PANEL)
        .field("Panel_Start_money_rewarded", &T::Panel_Start_money_rewarded)
        .field("Panel_End_money_rewarded", &T::Panel_End_money_rewarded)
        .field("DeleteObjects", &T::DeleteObjects)
        .field("View_Distance", &T::View_Distance)
        .field("ScreenRender", &T::ScreenRender)
        .field("QualityTexture", &T::QualityTexture)
        .field("V_SYNC", &T::V_SYNC)
        .field("Text_current_FPS", &T::Text_current_FPS)
        .field("ScreenSizeRenders", &T::ScreenSizeRenders)
        .field("T_OptUP", &T::T_OptUP)
        .field("ControlImage", &T::ControlImage)
        .field("OptBUT", &T::OptBUT)
        .field("ChangeButtonOPT", &T::ChangeButtonOPT)
        .field("Text_name_game", &T::Text_name_game)
        .field("Text_name_game2", &T::Text_name_game2)
        .field("T_MainMenu", &T::T_MainMenu)
        .field("T_SelectMode", &T::T_SelectMode)
        .field("T_ParkingkMode", &T::T_ParkingkMode)
        .field("T_GoraMode", &T::T_GoraMode)
        .field("T_DostavakMode", &T::T_DostavakMode)
        .field("T_Dsesons", &T::T_Dsesons)
        .field("T_GameHuds", &T::T_GameHuds)
        .field("T_OptionsTextSett", &T::T_OptionsTextSett)
        .field("T_reward", &T::T_reward)
        .field("Text_GDPR", &T::Text_GDPR)
        .field("SOUND_TEXT", &T::SOUND_TEXT)
        .field("QuitText", &T::QuitText)
        .field("T_MenuExtra", &T::T_MenuExtra)
        .field("RUS_ENG_IMAGE", &T::RUS_ENG_IMAGE)
        .field("RUS_ENG_IMAGE1", &T::RUS_ENG_IMAGE1)
        .field("RUS_ENG_sprite", &T::RUS_ENG_sprite)
        .field("Text_GDPR_ENG", &T::Text_GDPR_ENG)
        .field("Text_GDPR_RUS", &T::Text_GDPR_RUS)
        .static_field("DostavkaSeasonsMode", &flags::Menu_zv.DostavkaSeasonsMode)
        .static_field("showgdpr", &flags::Menu_zv.showgdpr)
        .static_field("finished_rev", &flags::Menu_zv.finished_rev)
        .static_field("IsParkingMode", &flags::Menu_zv.IsParkingMode)
        .static_field("LEVEL_COMPLETEDS", &flags::Menu_zv.LEVEL_COMPLETEDS)
        .static_field("LoadingM", &flags::Menu_zv.LoadingM)
        .static_field("ShowAp", &flags::Menu_zv.ShowAp)
        .static_field("GetRewardeStart", &flags::Menu_zv.GetRewardeStart)
        .static_field("SCREEN_ZAPROS_RESET_GAME_TAB", &flags::Menu_zv.SCREEN_ZAPROS_RESET_GAME_TAB)
        .static_field("ResScreen", &flags::Menu_zv.ResScreen)
        .static_field("ScreenWidth", &flags::Menu_zv.ScreenWidth)
        .static_field("ScreenHeight", &flags::Menu_zv.ScreenHeight)
        .static_field("MENU_SCREEN", &flags::Menu_zv.MENU_SCREEN)
        .static_field("OPTIONS_SCREEN", &flags::Menu_zv.OPTIONS_SCREEN)
        .static_field("SELECT_SESON", &flags::Menu_zv.SELECT_SESON)
        .static_field("SELECT_SESON_SCREEN_1", &flags::Menu_zv.SELECT_SESON_SCREEN_1)
        .static_field("SELECT_SESON_SCREEN_2", &flags::Menu_zv.SELECT_SESON_SCREEN_2)
        .static_field("SELECT_SESON_SCREEN_3", &flags::Menu_zv.SELECT_SESON_SCREEN_3)
        .static_field("SELECT_SESON_SCREEN_4", &flags::Menu_zv.SELECT_SESON_SCREEN_4)
        .static_field("SELECT_SESON_SCREEN_5", &flags::Menu_zv.SELECT_SESON_SCREEN_5)
        .static_field("SCREEN_FINISH_TAB", &flags::Menu_zv.SCREEN_FINISH_TAB)
        .static_field("Show_reklama", &flags::Menu_zv.Show_reklama)
        .static_field("MY_MONEY_ALL", &flags::Menu_zv.MY_MONEY_ALL)
        .static_field("Seson_2_open_status", &flags::Menu_zv.Seson_2_open_status)
        .static_field("Seson_3_open_status", &flags::Menu_zv.Seson_3_open_status)
        .static_field("Seson_4_open_status", &flags::Menu_zv.Seson_4_open_status)
        .static_field("Level_1_open_status", &flags::Menu_zv.Level_1_open_status)
        .static_field("Level_2_open_status", &flags::Menu_zv.Level_2_open_status)
        .static_field("Level_3_open_status", &flags::Menu_zv.Level_3_open_status)
        .static_field("Level_4_open_status", &flags::Menu_zv.Level_4_open_status)
        .static_field("Level_5_open_status", &flags::Menu_zv.Level_5_open_status)
        .static_field("Level_6_open_status", &flags::Menu_zv.Level_6_open_status)
        .static_field("Level_7_open_status", &flags::Menu_zv.Level_7_open_status)
        .static_field("Level_8_open_status", &flags::Menu_zv.Level_8_open_status)
        .static_field("Level_9_open_status", &flags::Menu_zv.Level_9_open_status)
        .static_field("Level_10_open_status", &flags::Menu_zv.Level_10_open_status)
        .static_field("Level_11_open_status", &flags::Menu_zv.Level_11_open_status)
        .static_field("Level_12_open_status", &flags::Menu_zv.Level_12_open_status)
        .static_field("Level_13_open_status", &flags::Menu_zv.Level_13_open_status)
        .static_field("Level_14_open_status", &flags::Menu_zv.Level_14_open_status)
        .static_field("Level_15_open_status", &flags::Menu_zv.Level_15_open_status)
        .static_field("Level_16_open_status", &flags::Menu_zv.Level_16_open_status)
        .static_field("Level_17_open_status", &flags::Menu_zv.Level_17_open_status)
        .static_field("Level_18_open_status", &flags::Menu_zv.Level_18_open_status)
        .static_field("Level_19_open_status", &flags::Menu_zv.Level_19_open_status)
        .static_field("Level_20_open_status", &flags::Menu_zv.Level_20_open_status)
        .static_field("Level_21_open_status", &flags::Menu_zv.Level_21_open_status)
        .static_field("Level_22_open_status", &flags::Menu_zv.Level_22_open_status)
        .static_field("Level_23_open_status", &flags::Menu_zv.Level_23_open_status)
        .static_field("Level_24_open_status", &flags::Menu_zv.Level_24_open_status)
        .static_field("Level_25_open_status", &flags::Menu_zv.Level_25_open_status)
        .static_field("Level_26_open_status", &flags::Menu_zv.Level_26_open_status)
        .static_field("Level_27_open_status", &flags::Menu_zv.Level_27_open_status)
        .static_field("Level_28_open_status", &flags::Menu_zv.Level_28_open_status)
        .static_field("Level_29_open_status", &flags::Menu_zv.Level_29_open_status)
        .static_field("Level_30_open_status", &flags::Menu_zv.Level_30_open_status)
        .static_field("Level_31_open_status", &flags::Menu_zv.Level_31_open_status)
        .static_field("Level_32_open_status", &flags::Menu_zv.Level_32_open_status)
        .static_field("Level_33_open_status", &flags::Menu_zv.Level_33_open_status)
        .static_field("Level_34_open_status", &flags::Menu_zv.Level_34_open_status)
        .static_field("Level_35_open_status", &flags::Menu_zv.Level_35_open_status)
        .static_field("Perevod_numers", &flags::Menu_zv.Perevod_numers)
        .static_field("Text_Perevod", &flags::Menu_zv.Text_Perevod)
        .static_field("AudioSound_Volume", &flags::Menu_zv.AudioSound_Volume)
        .static_field("AudioMusic_Volume", &flags::Menu_zv.AudioMusic_Volume)
        .static_field("Sounds_ON_OFF", &flags::Menu_zv.Sounds_ON_OFF)
        .static_field("GEARS_ONOFF", &flags::Menu_zv.GEARS_ONOFF)
        .static_field("MirrorBokovoeZerkalo", &flags::Menu_zv.MirrorBokovoeZerkalo)
        .static_field("Select_Controls", &flags::Menu_zv.Select_Controls)
        .static_field("ControlType", &flags::Menu_zv.ControlType)
        .static_field("Type_contols_AROWS", &flags::Menu_zv.Type_contols_AROWS)
        .static_field("Type_contols_Rul", &flags::Menu_zv.Type_contols_Rul)
        .static_field("Type_contols_ACSELIROMETR", &flags::Menu_zv.Type_contols_ACSELIROMETR)
        .static_field("ResetTimeCamPos", &flags::Menu_zv.ResetTimeCamPos)
        .static_field("TARGET_FPS", &flags::Menu_zv.TARGET_FPS)
        .static_field("GRASS_ON_OFF", &flags::Menu_zv.GRASS_ON_OFF)
        .static_field("LIGHT_SUN_SHADWOS", &flags::Menu_zv.LIGHT_SUN_SHADWOS)
        .static_field("LIGHT_SUN_REFLECT", &flags::Menu_zv.LIGHT_SUN_REFLECT)
        .static_field("QUALITY", &flags::Menu_zv.QUALITY)
        .static_field("POST_EFFECTS_ON", &flags::Menu_zv.POST_EFFECTS_ON)
        .static_field("POST_EFFECTS_BLOOM_ON", &flags::Menu_zv.POST_EFFECTS_BLOOM_ON)
        .static_field("QUALITY_TextureSize", &flags::Menu_zv.QUALITY_TextureSize)
        .static_field("Quality_graphics", &flags::Menu_zv.Quality_graphics)
        .static_field("MelkieObjGet", &flags::Menu_zv.MelkieObjGet)
        .static_field("Color_corection_eff", &flags::Menu_zv.Color_corection_eff)
        .static_field("Fast_bloom_eff", &flags::Menu_zv.Fast_bloom_eff)
        .op("GAMEMODE_SHOW", &T::GAMEMODE_SHOW)
        .op("BACK_GAMEMODE_SHOW", &T::BACK_GAMEMODE_SHOW)
        .op("OPTIONS_SHOW", &T::OPTIONS_SHOW)
        .op("BACK_OPTIONS_SHOW", &T::BACK_OPTIONS_SHOW)
        .op("QUIT_MENU_SHOW", &T::QUIT_MENU_SHOW)
        .op("BACK_QUIT_MENU_ZV", &T::BACK_QUIT_MENU_ZV)
        .op("OPTIONS_DELETE_SAVE_SHOW", &T::OPTIONS_DELETE_SAVE_SHOW)
        .op("BACK_OPTIONS_DELETE_SAVE_SHOW", &T::BACK_OPTIONS_DELETE_SAVE_SHOW)
        .op("OPT_GRAPHICS", &T::OPT_GRAPHICS)
        .op("BACK_OPT_GRAPHICS", &T::BACK_OPT_GRAPHICS)
        .op("OPT_GAME", &T::OPT_GAME)
        .op("BACK_GAME", &T::BACK_GAME)
        .op("OPT_SOUND", &T::OPT_SOUND)
        .op("BACK_SOUND", &T::BACK_SOUND)
        .op("PARKINGMODE_SHOW", &T::PARKINGMODE_SHOW)
        .op("BACK_PARKINGMODE_SHOW", &T::BACK_PARKINGMODE_SHOW)
        .op("GORA_MODE_SHOW", &T::GORA_MODE_SHOW)
        .op("BACK_GORA_MODE_SHOW", &T::BACK_GORA_MODE_SHOW)
        .op("DOSTAVKA_SHOW", &T::DOSTAVKA_SHOW)
        .op("BACK_DOSTAVKA_SHOW", &T::BACK_DOSTAVKA_SHOW)
        .op("DOSTAVKA_MODE_SHOW", &T::DOSTAVKA_MODE_SHOW)
        .op("BACK_DOSTAVKA_MODE_SHOW", &T::BACK_DOSTAVKA_MODE_SHOW)
        .op("DOSTAVKA_SESON_1_SHOW", &T::DOSTAVKA_SESON_1_SHOW)
        .op("BACK_DOSTAVKA_SESON_1_SHOW", &T::BACK_DOSTAVKA_SESON_1_SHOW)
        .op("DOSTAVKA_SESON_2_SHOW", &T::DOSTAVKA_SESON_2_SHOW)
        .op("BACK_DOSTAVKA_SESON_2_SHOW", &T::BACK_DOSTAVKA_SESON_2_SHOW)
        .op("DOSTAVKA_SESON_3_SHOW", &T::DOSTAVKA_SESON_3_SHOW)
        .op("BACK_DOSTAVKA_SESON_3_SHOW", &T::BACK_DOSTAVKA_SESON_3_SHOW)
        .op("DOSTAVKA_SESON_4_SHOW", &T::DOSTAVKA_SESON_4_SHOW)
        .op("BACK_DOSTAVKA_SESON_4_SHOW", &T::BACK_DOSTAVKA_SESON_4_SHOW)
        .op("Ok_menu_level_completed", &T::Ok_menu_level_completed)
        .op("LoadFREEMODE", &T::LoadFREEMODE)
        .op("LoadVerhGoraMode", &T::LoadVerhGoraMode)
        .op("MenuGDPR_SHOW", &T::MenuGDPR_SHOW)
        .op("YesGDPR", &T::YesGDPR)
        .op("NoGDPR", &T::NoGDPR)
        .op("CloseGDPR", &T::CloseGDPR)
        .op("ResetGdpr", &T::ResetGdpr)
        .op("PRIVACE_POLICY", &T::PRIVACE_POLICY)
        .op("QuitGame", &T::QuitGame)
        .op("Rate_Game_BUTTON", &T::Rate_Game_BUTTON)
        .op("BlackScreenTime", &T::BlackScreenTime)
        .op("QualityAllSettings", &T::QualityAllSettings)
        .op("QualityGraphics", &T::QualityGraphics)
        .op("ChangeViewDistance", &T::ChangeViewDistance)
        .op("ChangeResolutionPlus", &T::ChangeResolutionPlus)
        .op("ChangeResolutionMinus", &T::ChangeResolutionMinus)
        .op("PlusTextureSize", &T::PlusTextureSize)
        .op("ANISOTROPIC_TEXTURE", &T::ANISOTROPIC_TEXTURE)
        .op("V_SYNCS", &T::V_SYNCS)
        .op("FPS_CHANGE", &T::FPS_CHANGE)
        .op("SHADOWS_ON_OFF", &T::SHADOWS_ON_OFF)
        .op("LIGHT_REFLECT", &T::LIGHT_REFLECT)
        .op("GrassOnOff", &T::GrassOnOff)
        .op("PostEffectsEnabled", &T::PostEffectsEnabled)
        .op("PostEffectsBLOOMEnabled", &T::PostEffectsBLOOMEnabled)
        .op("Melkie_Objects_CHANGE", &T::Melkie_Objects_CHANGE)
        .op("ResetTimeCamPositions", &T::ResetTimeCamPositions)
        .op("ChangeControl", &T::ChangeControl)
        .op("GEAR_CHANGE", &T::GEAR_CHANGE)
        .op("ZERKALA_BOKOVOE", &T::ZERKALA_BOKOVOE)
        .op("SoundALLChange", &T::SoundALLChange)
        .op("SoundVolumeChange", &T::SoundVolumeChange)
        .op("MusicVolumeChange", &T::MusicVolumeChange)
        .op("SoundAllVolumeChange", &T::SoundAllVolumeChange)
        .op("MusicMEnuVolumeChange", &T::MusicMEnuVolumeChange)
        .op("CarEngineVolumeChange", &T::CarEngineVolumeChange)
        .op("PlaySound_click_button", &T::PlaySound_click_button)
        .op("New_game_settings", &T::New_game_settings)
        .op("Delete_Save_game", &T::Delete_Save_game)
        .op("Delete_data", &T::Delete_data)
        .op("Open_S1", &T::Open_S1)
        .op("Open_S1234", &T::Open_S1234)
        .op("OPEN_ALL_LEVELS_PARKING", &T::OPEN_ALL_LEVELS_PARKING)
        .op("mfdfs", &T::mfdfs)
        .op("Rewarded_Panel_SHOW", &T::Rewarded_Panel_SHOW)
        .op("back_Rewarded_Panel_SHOW", &T::back_Rewarded_Panel_SHOW)
        .op("AddMoneysPanel", &T::AddMoneysPanel)
        .op("AddMoneysPanel_Close", &T::AddMoneysPanel_Close)
        .op("RW_FINISH_Close", &T::RW_FINISH_Close)
        .op("PlusMREWVID", &T::PlusMREWVID)
        .op("ADS_RV", &T::ADS_RV)
        .op("AdsOnInters", &T::AdsOnInters)
        .op("PEREVOD_TEXT", &T::PEREVOD_TEXT)
        .op("PEREVOD_TEXTOV", &T::PEREVOD_TEXTOV)
        .op("UpdateTextesOptions", &T::UpdateTextesOptions);
}

}  // namespace zv
