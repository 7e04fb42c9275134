#pragma once

// The controller of the menu scene "Menu", the hub every way of play returns to.
//
// When loaded it clears the mode flags, settles the consent bookkeeping and shows the texts in the
// stored language. When the scene starts (start(), the steps in order) it writes the first-run
// defaults once per install, initialises the ad network with the player's consent answer, reads
// every stored setting and applies those that act on the whole app (quality, detail, textures,
// sync, frame rate, render scale, volumes, control scheme), reads the progress and the coin total,
// and fills its labels. Every 40th frame it refreshes the value, reward and money labels.
//
// Moving between screens is the panel change: the old panel stops taking input and plays
// "Hide_Panel"; when that animation has run (game time) it is hidden and the new panel is shown,
// takes input and plays "Show_Panel". A season whose lock flag is set opens nothing, not even a
// click.
//
// The class spreads over several sources by topic:
//   menu_zv.cpp           load, start, every frame, panels, modes, consent, quit and rate
//   menu_zv_settings.cpp  graphics and control handlers (the arrows of the settings pages)
//   menu_zv_sound.cpp     sound switches, sliders, the click, the menu music
//   menu_zv_saves.cpp     first-run defaults, the two resets and the progress shortcuts
//   menu_zv_coins.cpp     the bonus panel, coins and adverts
//   menu_zv_texts.cpp     the language switch, every text and value label
//
// Every reference is scene data and may be left unset: a step whose object is missing is skipped
// (a panel change to a missing panel is logged).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "state/cross_scene_flags.h"
#include "state/pref_key.h"

namespace zv {

class AudioSource;
class UiImage;
class UiLabel;
class UiPanel;
class UiSlider;

class Menu_zv : public Component {
  public:
    static void bind(TypeRegistry& registry);

    // --- panels ---------------------------------------------------------------------------------
    Ref<UiPanel> MainPanel;
    Ref<UiPanel> GameModePanel;
    Ref<UiPanel> DostavkaLevels;            // delivery screen
    Ref<UiPanel> DostavkaLevelsMenu;        // season choice
    std::vector<Ref<UiPanel>> SesonPanels;  // the four seasons' level panels
    Ref<UiPanel> ParkingPanel;
    Ref<UiPanel> VoshozhdeniePanel;  // mountain screen
    Ref<UiPanel> optionsPanel;
    Ref<UiPanel> optionsPanel2;  // the page the three settings pages open from
    Ref<UiPanel> optionsPanelGraphics;
    Ref<UiPanel> optionsPanelGame;
    Ref<UiPanel> optionsPanelSound;
    Ref<UiPanel> DeleteSaveGamePanel;
    Ref<UiPanel> Quit_menu;
    Ref<UiPanel> LEVEL_COMP_PANEL;
    ObjectHandle BlackScreen;  // a cover with a UiPanel, removed once faded
    float AlphaBS = 1.0f;

    // --- the menu's consent panel ---------------------------------------------------------------
    ObjectHandle MenuGDPR;
    ObjectHandle MenuGDPRTextGDPR;
    ObjectHandle MenuGDPRTextYes;
    ObjectHandle MenuGDPRTextNo;
    int New_game = 0;        // copy of "New_Game1"
    int startgdpr = 0;       // copy of "startgdpr"
    int GDPR_GET = 0;        // copy of "GDPR_SDK"
    int Show_menu_gdpr = 1;  // copy of "Show_menu_gdpr"
    bool GDPR_GET_BOOL = false;
    int ReKlama_start = 0;  // copy of "StartR"

    // --- sound ----------------------------------------------------------------------------------
    Ref<AudioSource> MusicMenu;
    std::string Click_sound;  // clip name
    ObjectHandle camera;      // where the click is played
    float SoundAllVolume = 0.75f;
    float MusicMenuVolume = 0.75f;
    float CarEngineVolume = 0.75f;
    int SOUND_ENGINE_TRUCK = 1;
    Ref<UiSlider> SoundAllVolumeSlider;
    Ref<UiSlider> MusicMenuVolumeSlider;
    Ref<UiSlider> CarEngineVolumeSlider;

    // --- seasons, coins and the bonus panel -----------------------------------------------------
    std::vector<Ref<UiImage>> ImageSeson;  // pictures of seasons 2, 3 and 4
    std::vector<std::string> SpriteSeson;  // open / closed picture of each, seasons 2 to 4
    Ref<UiLabel> Text_All_money_player;
    Ref<UiLabel> Text_All_money_player2;
    Ref<UiLabel> TextMoneySelectGameMode;
    Ref<UiLabel> TextMoneyDostavkaMode;
    Ref<UiLabel> Text_money_level_comp;
    Ref<UiLabel> Text_cur_moneyRW;
    Ref<UiLabel> Text_cur_moneyRW2;
    int MplusRW = 100;  // bonus coins
    ObjectHandle REWARDED_P_PANEL;
    ObjectHandle Panel_Start_money_rewarded;
    ObjectHandle Panel_End_money_rewarded;
    // Removed after a full reset, in list order.
    std::vector<ObjectHandle> DeleteObjects;

    // --- graphics and controls (menu-object copies; the lasting ones are flags::Menu_zv) ---------
    int View_Distance = 3;
    int ScreenRender = 10;
    int QualityTexture = 0;
    int V_SYNC = 0;
    Ref<UiLabel> Text_current_FPS;
    Ref<UiLabel> ScreenSizeRenders;
    std::vector<Ref<UiLabel>> T_OptUP;       // value labels, slots 0 to 14
    std::vector<Ref<UiImage>> ControlImage;  // the three control-scheme buttons
    std::vector<Ref<UiImage>> OptBUT;        // the three options tabs
    int ChangeButtonOPT = 0;

    // --- texts ----------------------------------------------------------------------------------
    Ref<UiLabel> Text_name_game;
    Ref<UiLabel> Text_name_game2;
    std::vector<Ref<UiLabel>> T_MainMenu;
    std::vector<Ref<UiLabel>> T_SelectMode;
    std::vector<Ref<UiLabel>> T_ParkingkMode;
    std::vector<Ref<UiLabel>> T_GoraMode;
    std::vector<Ref<UiLabel>> T_DostavakMode;
    std::vector<Ref<UiLabel>> T_Dsesons;
    std::vector<Ref<UiLabel>> T_GameHuds;
    std::vector<Ref<UiLabel>> T_OptionsTextSett;
    std::vector<Ref<UiLabel>> T_reward;
    std::vector<Ref<UiLabel>> Text_GDPR;
    std::vector<Ref<UiLabel>> SOUND_TEXT;
    std::vector<Ref<UiLabel>> QuitText;
    std::vector<Ref<UiLabel>> T_MenuExtra;
    Ref<UiImage> RUS_ENG_IMAGE;
    Ref<UiImage> RUS_ENG_IMAGE1;
    std::vector<std::string> RUS_ENG_sprite;  // English, Russian
    std::vector<ObjectHandle> Text_GDPR_ENG;
    std::vector<ObjectHandle> Text_GDPR_RUS;

    void awake() override;
    void start() override;
    void update() override;

    // --- panel handlers (menu_zv.cpp) ------------------------------------------------------------
    void ChangePanel(UiPanel* from, UiPanel* to);
    void GAMEMODE_SHOW();
    void BACK_GAMEMODE_SHOW();
    void OPTIONS_SHOW();
    void BACK_OPTIONS_SHOW();
    void QUIT_MENU_SHOW();
    void BACK_QUIT_MENU_ZV();
    void OPTIONS_DELETE_SAVE_SHOW();
    void BACK_OPTIONS_DELETE_SAVE_SHOW();
    void OPT_GRAPHICS();
    void BACK_OPT_GRAPHICS();
    void OPT_GAME();
    void BACK_GAME();
    void OPT_SOUND();
    void BACK_SOUND();
    void PARKINGMODE_SHOW();
    void BACK_PARKINGMODE_SHOW();
    void GORA_MODE_SHOW();
    void BACK_GORA_MODE_SHOW();
    void DOSTAVKA_SHOW();
    void BACK_DOSTAVKA_SHOW();
    void DOSTAVKA_MODE_SHOW();
    void BACK_DOSTAVKA_MODE_SHOW();
    void DOSTAVKA_SESON_1_SHOW();
    void BACK_DOSTAVKA_SESON_1_SHOW();
    void DOSTAVKA_SESON_2_SHOW();
    void BACK_DOSTAVKA_SESON_2_SHOW();
    void DOSTAVKA_SESON_3_SHOW();
    void BACK_DOSTAVKA_SESON_3_SHOW();
    void DOSTAVKA_SESON_4_SHOW();
    void BACK_DOSTAVKA_SESON_4_SHOW();
    void Ok_menu_level_completed();

    // --- modes, consent, leaving (menu_zv.cpp) ---------------------------------------------------
    void LoadFREEMODE();
    void LoadVerhGoraMode();
    void MenuGDPR_SHOW();
    void YesGDPR();
    void NoGDPR();
    void CloseGDPR();
    void ResetGdpr();
    void PRIVACE_POLICY();
    void QuitGame();
    void Rate_Game_BUTTON();
    // One step of the black cover's fade; the scene decides when it runs.
    void BlackScreenTime();

    // --- graphics and controls (menu_zv_settings.cpp) --------------------------------------------
    void QualityAllSettings(int Cper2);
    void QualityGraphics(int num);
    void ChangeViewDistance(int Numer);
    void ChangeResolutionPlus();
    void ChangeResolutionMinus();
    void PlusTextureSize(int Cper);
    void ANISOTROPIC_TEXTURE(int Cper2);
    void V_SYNCS(int Cper2);
    void FPS_CHANGE(int num);
    void SHADOWS_ON_OFF(int num);
    void LIGHT_REFLECT(int num);
    void GrassOnOff(int num);
    void PostEffectsEnabled(int Cper2);
    void PostEffectsBLOOMEnabled(int Cper2);
    void Melkie_Objects_CHANGE(int Cper2);
    void ResetTimeCamPositions(int Cper2);
    void ChangeControl(int Numer);
    void GEAR_CHANGE(int num);
    void ZERKALA_BOKOVOE(int num);

    // --- sound (menu_zv_sound.cpp) ---------------------------------------------------------------
    void SoundALLChange(int Cper2);
    void SoundVolumeChange(int Cper2);
    void MusicVolumeChange(int Cper2);
    void SoundAllVolumeChange();
    void MusicMEnuVolumeChange();
    void CarEngineVolumeChange();
    void PlaySound_click_button();

    // --- bulk writes of the saved game (menu_zv_saves.cpp) ---------------------------------------
    void New_game_settings();
    void Delete_Save_game();
    void Delete_data();
    void Open_S1();
    void Open_S1234();
    void OPEN_ALL_LEVELS_PARKING();
    void mfdfs();

    // --- coins and adverts (menu_zv_coins.cpp) ---------------------------------------------------
    void Rewarded_Panel_SHOW();
    void back_Rewarded_Panel_SHOW();
    void AddMoneysPanel();
    void AddMoneysPanel_Close();
    void RW_FINISH_Close();
    void PlusMREWVID();
    void ADS_RV();
    void AdsOnInters();

    // --- texts (menu_zv_texts.cpp) ---------------------------------------------------------------
    void PEREVOD_TEXT();
    void PEREVOD_TEXTOV();
    void UpdateTextesOptions();

    // Level-of-detail bias by view distance 0..5: what an arrow press sets, and what the menu's
    // start sets. They differ on purpose for every step but 3 and 4.
    static float lod_bias_for_arrow(int view_distance);
    static float lod_bias_at_start(int view_distance);

  private:
    Sequence panel_change(UiPanel* from, UiPanel* to);
    void season_show(int season);
    void season_back(int season);
    void load_mode_scene(const char* scene);
    void answer_consent(int consent);

    // Menu start, by topic.
    void settle_consent_on_load();
    void hide_mode_screens();
    void forget_level_outcome();
    void write_first_run_defaults_once();
    void read_consent_answer();
    void take_level_completed_mark();
    void resume_after_level();
    void read_gearbox_and_sound();
    void read_start_advert_mark();
    void show_texts_in_stored_language();
    void initialise_ad_network();
    void read_sound_settings();
    void read_graphics_settings();
    void read_progress();
    void show_season_pictures();
    void recompute_bonus();
    void read_control_scheme();
    void read_render_scale();
    void show_level_completed();

    // Settings helpers.
    void apply_render_scale();
    void show_control_choice(int scheme);
    // Writes the key and saves the store, as every settings handler ends.
    void store(const PrefKey<int>& key, int value);
    void store(const PrefKey<float>& key, float value);

    // Labels.
    void write_reward_label();
    void write_money_labels();
    void write_bonus_labels();
    void write_value_label(UiLabel* label, int slot, int value);
};

}  // namespace zv
