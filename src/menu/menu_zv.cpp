#include "menu/menu_zv.h"

#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui_panel.h"
#include "menu/menu_ui.h"
#include "menu/web_pages.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// The value, reward and money labels are rewritten on every 40th frame, not on every frame.
constexpr std::uint64_t kLabelPeriodFrames = 40;

Object* object_of(UiPanel* panel) { return panel ? &panel->object() : nullptr; }

}  // namespace

// --- when loaded, when the scene starts, every frame
// ----------------------------------------------

void Menu_zv::awake() {
    PreferenceStore& prefs = engine().prefs();
    // Whatever is loaded next gets only the mode its own button sets.
    ManagerParkingFlags::PARKING_MODE_GAME = false;
    DostavkaSeasonsMode = false;
    IsParkingMode = false;
    settle_consent_on_load();
    New_game = key::New_Game1.read(prefs, New_game);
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
    startgdpr = key::startgdpr.read(prefs, startgdpr);
    if (startgdpr != 0) return;
    const bool question_pending = key::Show_menu_gdpr.read(prefs, Show_menu_gdpr) != 0;
    if (question_pending) {
        GDPR_GET = 0;
        key::GDPR_SDK.write(prefs, 0);
    }
    startgdpr = 1;
    key::startgdpr.write(prefs, 1);
}

// The steps in order. The order matters where a step reads what an earlier one set: the consent
// answer before the ad network, the seasons opened before the bonus they make, the language before
// the labels.
void Menu_zv::start() {
    hide_mode_screens();
    forget_level_outcome();
    write_first_run_defaults_once();
    read_consent_answer();
    initialise_ad_network();
    take_level_completed_mark();
    resume_after_level();
    read_gearbox_and_sound();
    read_graphics_settings();
    read_progress();
    write_bonus_labels();
    show_season_pictures();
    recompute_bonus();
    read_control_scheme();
    read_start_advert_mark();
    read_render_scale();
    show_texts_in_stored_language();
    UpdateTextesOptions();
    show_level_completed();  // back from a completed delivery level: its reward
    write_reward_label();
    write_money_labels();
    write_bonus_labels();
}

// The parking and mountain screens start hidden.
void Menu_zv::hide_mode_screens() {
    set_shown(object_of(ParkingPanel), false);
    set_shown(object_of(VoshozhdeniePanel), false);
}

// Nothing of a level's outcome or pause carries into the menu.
void Menu_zv::forget_level_outcome() {
    FinishFlags::Finish_level = 0;
    GAME_PAUSE_zvFlags::PAUSED_GAME = 0;
    GAME_PAUSE_zvFlags::game_over = 0;
    finished_rev = false;
    SCREEN_ZAPROS_RESET_GAME_TAB = 0;
    LoadingM = 0;
    if (GetRewardeStart == 0) GetRewardeStart = 1;
}

// Once per install: the first-run defaults, then the marker.
void Menu_zv::write_first_run_defaults_once() {
    if (New_game != 0) return;
    PreferenceStore& prefs = engine().prefs();
    New_game_settings();
    New_game = 1;
    key::New_Game1.write(prefs, 1);
    prefs.save();
}

void Menu_zv::read_consent_answer() {
    GDPR_GET = key::GDPR_SDK.read(engine().prefs(), GDPR_GET);
    if (GDPR_GET == 0) GDPR_GET_BOOL = false;
    if (GDPR_GET == 1) GDPR_GET_BOOL = true;
}

// A delivery level completed since the last menu start: the mark is taken once.
void Menu_zv::take_level_completed_mark() {
    PreferenceStore& prefs = engine().prefs();
    ShowAp = key::ShowAp.read(prefs, ShowAp);
    if (ShowAp != 1) return;
    key::ShowAp.write(prefs, 0);
    prefs.save();
}

// A level may have left the game paused.
void Menu_zv::resume_after_level() {
    engine().system<AudioModel>().set_paused(false);
    engine().time().time_scale = 1.0;
    GAME_PAUSE_zvFlags::Game_mode = 0;
}

void Menu_zv::read_gearbox_and_sound() {
    GEARS_ONOFF = key::GEARS_ONOFF.read(engine().prefs(), GEARS_ONOFF);
    read_sound_settings();
}

// Whether the start advert was shown since the last quit through the quit button.
void Menu_zv::read_start_advert_mark() { ReKlama_start = key::StartR.read(engine().prefs(), 0); }

void Menu_zv::show_texts_in_stored_language() {
    Perevod_numers = key::Perevods.read(engine().prefs(), Perevod_numers);
    PEREVOD_TEXT();
}

void Menu_zv::update() {
    if (engine().time().frame % kLabelPeriodFrames == 0) {
        UpdateTextesOptions();
        write_reward_label();
        write_money_labels();
    }
    if (ReKlama_start == 0) {
        ReKlama_start = 1;
        key::StartR.write(engine().prefs(), 1);  // not saved
    }
}

// The panel is hidden on a plain return; on the return from a completed delivery level it is shown
// in place of the main screen, so the player sees the reward, and its OK leads to the main screen.
void Menu_zv::show_level_completed() {
    if (LEVEL_COMPLETEDS != 1) {
        set_shown(object_of(LEVEL_COMP_PANEL), false);
        return;
    }
    LEVEL_COMPLETEDS = 0;
    if (!LEVEL_COMP_PANEL) return;
    set_shown(object_of(MainPanel), false);
    LEVEL_COMP_PANEL->object().set_active(true);
    LEVEL_COMP_PANEL->accepts_input = true;
    LEVEL_COMP_PANEL->play("Show_Panel");
}

// --- panel change
// ---------------------------------------------------------------------------------

void Menu_zv::ChangePanel(UiPanel* from, UiPanel* to) {
    PlaySound_click_button();
    start_sequence(panel_change(from, to));
}

Sequence Menu_zv::panel_change(UiPanel* from, UiPanel* to) {
    if (!from || !to) {
        engine().log().write("Menu_zv: a panel change on '" + object().path() +
                             "' names a panel the scene does not set");
        co_return;
    }
    ObjectHandle from_object(&from->object());
    ObjectHandle to_object(&to->object());
    from->accepts_input = false;
    from->play("Hide_Panel");
    co_await wait_game(from->animation_length("Hide_Panel"));
    if (!from_object || !to_object) co_return;
    from->object().set_active(false);
    to->object().set_active(true);
    to->accepts_input = true;
    to->play("Show_Panel");
}

void Menu_zv::GAMEMODE_SHOW() {
    ChangePanel(MainPanel, GameModePanel);
    // Free ride loads the moment its card is tapped: its file is parsed while the player chooses.
    engine().scenes().prefetch("FREE_MODE");
}
void Menu_zv::BACK_GAMEMODE_SHOW() { ChangePanel(GameModePanel, MainPanel); }
void Menu_zv::OPTIONS_SHOW() { ChangePanel(MainPanel, optionsPanel); }
void Menu_zv::BACK_OPTIONS_SHOW() { ChangePanel(optionsPanel, MainPanel); }
void Menu_zv::QUIT_MENU_SHOW() { ChangePanel(MainPanel, Quit_menu); }
void Menu_zv::BACK_QUIT_MENU_ZV() { ChangePanel(Quit_menu, MainPanel); }
void Menu_zv::OPTIONS_DELETE_SAVE_SHOW() { ChangePanel(optionsPanel, DeleteSaveGamePanel); }
void Menu_zv::BACK_OPTIONS_DELETE_SAVE_SHOW() { ChangePanel(DeleteSaveGamePanel, optionsPanel); }
void Menu_zv::OPT_GRAPHICS() { ChangePanel(optionsPanel2, optionsPanelGraphics); }
void Menu_zv::BACK_OPT_GRAPHICS() { ChangePanel(optionsPanelGraphics, optionsPanel2); }
void Menu_zv::OPT_GAME() { ChangePanel(optionsPanel2, optionsPanelGame); }
void Menu_zv::BACK_GAME() { ChangePanel(optionsPanelGame, optionsPanel2); }
void Menu_zv::OPT_SOUND() { ChangePanel(optionsPanel2, optionsPanelSound); }
void Menu_zv::BACK_SOUND() { ChangePanel(optionsPanelSound, optionsPanel2); }
void Menu_zv::PARKINGMODE_SHOW() { ChangePanel(GameModePanel, ParkingPanel); }
void Menu_zv::BACK_PARKINGMODE_SHOW() { ChangePanel(ParkingPanel, GameModePanel); }
void Menu_zv::GORA_MODE_SHOW() {
    ChangePanel(GameModePanel, VoshozhdeniePanel);
    engine().scenes().prefetch("Level_gora");
}
void Menu_zv::BACK_GORA_MODE_SHOW() { ChangePanel(VoshozhdeniePanel, GameModePanel); }
void Menu_zv::DOSTAVKA_SHOW() { ChangePanel(GameModePanel, DostavkaLevels); }
void Menu_zv::BACK_DOSTAVKA_SHOW() { ChangePanel(DostavkaLevels, GameModePanel); }
void Menu_zv::DOSTAVKA_MODE_SHOW() { ChangePanel(DostavkaLevels, DostavkaLevelsMenu); }
void Menu_zv::BACK_DOSTAVKA_MODE_SHOW() { ChangePanel(DostavkaLevelsMenu, DostavkaLevels); }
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
    if (season >= 2 && Seson_open_status(season) != 0) return;
    const std::size_t i = static_cast<std::size_t>(season - 1);
    ChangePanel(DostavkaLevelsMenu, i < SesonPanels.size() ? SesonPanels[i] : nullptr);
}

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

void Menu_zv::load_mode_scene(const char* scene) {
    DostavkaSeasonsMode = true;
    // A build without the scene logs it and the menu stays as it was.
    if (!engine().scenes().load(scene)) DostavkaSeasonsMode = false;
}

// --- the menu's consent panel
// ---------------------------------------------------------------------

void Menu_zv::MenuGDPR_SHOW() {
    PlaySound_click_button();
    set_shown(MenuGDPRTextGDPR, true);
    set_shown(MenuGDPRTextYes, false);
    set_shown(MenuGDPRTextNo, false);
    set_shown(MenuGDPR, true);
}

void Menu_zv::answer_consent(int consent) {
    GDPR_GET = consent;
    Show_menu_gdpr = 0;
    record_consent(engine().prefs(), consent, MenuGDPRTextGDPR, MenuGDPRTextYes, MenuGDPRTextNo);
}

void Menu_zv::YesGDPR() { answer_consent(1); }
void Menu_zv::NoGDPR() { answer_consent(0); }
void Menu_zv::CloseGDPR() { set_shown(MenuGDPR, false); }

// The question is asked again at the next start of the app; until it is answered the menu's load
// records "no consent" (startgdpr 0).
void Menu_zv::ResetGdpr() {
    PreferenceStore& prefs = engine().prefs();
    key::GDPR_SDK.write(prefs, 1);
    key::startgdpr.write(prefs, 0);
    Show_menu_gdpr = 1;
    key::Show_menu_gdpr.write(prefs, 1);
    prefs.save();
    engine().scenes().load("menu");
}

void Menu_zv::PRIVACE_POLICY() { open_web_page(engine(), privacy_policy_url(), "privacy policy"); }

// --- leaving
// --------------------------------------------------------------------------------------

void Menu_zv::QuitGame() {
    ReKlama_start = 0;
    key::StartR.write(engine().prefs(), 0);  // not saved
    PlaySound_click_button();
    engine().app().quit();
}

void Menu_zv::Rate_Game_BUTTON() {
    PlaySound_click_button();
    open_web_page(engine(), store_page_url(), "game's store page");
}

void Menu_zv::BlackScreenTime() {
    Object* cover = BlackScreen.get();
    if (!cover) return;
    if (auto* panel = cover->get_component<UiPanel>()) panel->opacity = AlphaBS;
    AlphaBS -= static_cast<float>(engine().time().delta());
    if (AlphaBS <= 0.0f) {
        AlphaBS = 0.0f;
        engine().destroy(cover);
        BlackScreen = ObjectHandle();
    }
}

// --- shared --------------------------------------------------------------------------------------

void Menu_zv::store(const PrefKey<int>& key, int value) {
    key.write(engine().prefs(), value);
    engine().prefs().save();
}

void Menu_zv::store(const PrefKey<float>& key, float value) {
    key.write(engine().prefs(), value);
    engine().prefs().save();
}

}  // namespace zv
