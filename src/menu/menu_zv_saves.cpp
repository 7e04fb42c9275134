// Menu_zv: the operations that rewrite the saved game in bulk. The store never deletes a key, so
// each of them writes every key it resets to its starting value, and saves once at the end.
//
//   New_game_settings   the first-run defaults, once per install
//   Delete_Save_game    the settings reset: settings, HUD layout and parking progress; delivery
//                       progress, seasons, coins and the consent answer stay
//   Delete_data         the full reset: everything the first run writes, plus the consent state
//   Open_S1, Open_S1234, OPEN_ALL_LEVELS_PARKING, mfdfs   progress shortcuts

#include <array>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "menu/menu_zv.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

constexpr int kHudButtons = 18;
constexpr int kHudLargeButton = 4;  // the bigger pedal starts at one and a half times the size
constexpr int kDeliveryLevels = 35;
constexpr int kParkingLevels = 30;
constexpr int kParkingGroups = 21;
constexpr int kStartQuality = 3;
constexpr float kStartVolume = 0.75f;
constexpr int kOpenS1Coins = 5000;
constexpr float kOtherTabOpacity = 0.35f;

void write_hud_layout(PreferenceStore& prefs) {
    for (int id = 0; id < kHudButtons; ++id) {
        key::uipos(id).write(prefs, 0);
        key::SizeUI(id).write(prefs, id == kHudLargeButton ? 1.5f : 1.0f);
    }
}

void write_parking_progress(PreferenceStore& prefs) {
    for (int n = 1; n <= kParkingGroups; ++n)
        key::LevelParking(n).write(prefs, n == 1 ? kUnlocked : kLocked);
    for (int id = 1; id <= kParkingLevels; ++id) {
        key::ParkingMesto(id).write(prefs, 0);
        key::LV_P(id).write(prefs, id == 1 ? kUnlocked : kLocked);
        key::PTime(id).write(prefs, 0.0f);
    }
    key::ParkingSeason2.write(prefs, kLocked);
}

void write_delivery_progress(PreferenceStore& prefs) {
    key::Money_all.write(prefs, 0);
    for (int level = 1; level <= kDeliveryLevels; ++level) {
        key::delivery_level(level).write(prefs, key::delivery_level_start_value(level));
        key::LevelDone(level).write(prefs, 0);
    }
    for (int season = 2; season <= 4; ++season) key::season_open(season).write(prefs, kLocked);
}

void write_volumes(PreferenceStore& prefs) {
    key::AudioSoundVolume.write(prefs, 1.0f);
    key::AudioMusicVolume.write(prefs, 1.0f);
    key::MusicMenuVolume.write(prefs, kStartVolume);
    key::SoundAllVolume.write(prefs, kStartVolume);
    key::CarEngineVolume.write(prefs, kStartVolume);
    key::SOUND_ENGINE_TRUCK.write(prefs, 1);
}

// What the first run and the full reset both write (every row the two have in common).
void write_starting_game(PreferenceStore& prefs) {
    write_hud_layout(prefs);
    key::ResetTimeCamPos.write(prefs, 1);
    key::startgdpr.write(prefs, 0);
    key::GRASS_ON_OFFS.write(prefs, 0);
    key::Quality_graphicsss.write(prefs, kStartQuality);
    key::LIGHT_SUN_SHADWOSSS.write(prefs, 1);
    key::LIGHT_SUN_REFLECTTT.write(prefs, 0);
    key::ViewDistance.write(prefs, 3);
    key::ScreenResolution.write(prefs, 10);
    write_volumes(prefs);
    key::QUALITY_TextureSize.write(prefs, 1);
    key::V_SYNCS.write(prefs, 0);
    key::MelkieObjMap.write(prefs, 0);
    key::QUALITYSET.write(prefs, kStartQuality);
    key::QualityTextures.write(prefs, 0);
    key::POSTEFFECTS_ON.write(prefs, 0);
    key::POST_EFFECTS_BLOOM_ON.write(prefs, 0);
    key::Sounds_ONN_OFFF.write(prefs, 1);
    key::EFEECTS_COLOR_CORRECTION.write(prefs, 0);
    write_delivery_progress(prefs);
    write_parking_progress(prefs);
    key::MirrorBokovoeZerkalo.write(prefs, 0);
    key::Controls.write(prefs, 0);
    key::StartR.write(prefs, 0);
    key::CAMERA_MODE1.write(prefs, 0);
    key::GEARS_ONOFF.write(prefs, 0);
}

struct Threshold {
    int level;  // delivery level number: "Level_s2" is level 9
    int coins;
};

// The coin totals at which mfdfs reaches each level, in the order it walks them.
constexpr std::array<Threshold, 24> kThresholds{{
    {2, 500},     {3, 1500},    {4, 3000},    {5, 5000},    {6, 8000},    {7, 12000},
    {9, 20000},   {10, 27000},  {11, 35000},  {12, 44000},  {13, 49000},  {14, 54000},
    {16, 71000},  {17, 82000},  {18, 93000},  {19, 105000}, {20, 117000}, {21, 135000},
    {23, 141000}, {24, 166000}, {25, 179000}, {26, 192000}, {27, 205000}, {28, 219000},
}};

}  // namespace

void Menu_zv::New_game_settings() {
    PreferenceStore& prefs = engine().prefs();
    // The language the player picked on the start-up screen this run is kept; the first run is the
    // one time that choice matters.
    const int language = key::Perevods.read(prefs, 0) == 1 ? 1 : 0;
    write_starting_game(prefs);
    key::TARGET_FPS.write(prefs, 1);
    key::Perevods.write(prefs, language);
    flags::Menu_zv.AudioSound_Volume = 1.0f;
    flags::Menu_zv.AudioMusic_Volume = 1.0f;
    SOUND_ENGINE_TRUCK = 1;
    engine().display().quality_level = kStartQuality;
    prefs.save();
}

void Menu_zv::Delete_Save_game() {
    PreferenceStore& prefs = engine().prefs();
    write_hud_layout(prefs);
    key::Show_menu_gdpr.write(prefs, 1);
    key::startgdpr.write(prefs, 0);
    flags::Menu_zv.ResetTimeCamPos = 1;
    key::ResetTimeCamPos.write(prefs, 1);
    Show_menu_gdpr = 1;
    key::GEARS_ONOFF.write(prefs, 0);

    PlaySound_click_button();

    flags::Menu_zv.TARGET_FPS = 1;
    key::TARGET_FPS.write(prefs, 1);
    flags::Menu_zv.AudioSound_Volume = 1.0f;
    flags::Menu_zv.AudioMusic_Volume = 1.0f;
    SOUND_ENGINE_TRUCK = 1;
    write_volumes(prefs);

    View_Distance = 2;
    key::ViewDistance.write(prefs, 2);
    engine().display().lod_bias = lod_bias_at_start(2);

    ChangeButtonOPT = 0;
    for (std::size_t i = 0; i < OptBUT.size(); ++i)
        if (UiImage* tab = OptBUT[i]) tab->tint.a = i == 0 ? 1.0f : kOtherTabOpacity;

    flags::Menu_zv.MelkieObjGet = 1;
    key::MelkieObjMap.write(prefs, 1);
    flags::Menu_zv.QUALITY = kStartQuality;
    key::QUALITYSET.write(prefs, kStartQuality);
    V_SYNC = 0;
    key::V_SYNCS.write(prefs, 0);
    QualityTexture = 0;
    key::QualityTextures.write(prefs, 0);
    flags::Menu_zv.QUALITY_TextureSize = 1;
    key::QUALITY_TextureSize.write(prefs, 1);
    ScreenRender = 10;
    key::ScreenResolution.write(prefs, 10);
    flags::Menu_zv.Perevod_numers = 0;
    key::Perevods.write(prefs, 0);

    write_parking_progress(prefs);
    key::MirrorBokovoeZerkalo.write(prefs, 0);

    prefs.save();
    // The menu starts again and reads everything back.
    engine().scenes().reload();
}

void Menu_zv::Delete_data() {
    PreferenceStore& prefs = engine().prefs();
    write_starting_game(prefs);
    key::Show_menu_gdpr.write(prefs, 1);
    key::GDPR_SDK.write(prefs, 0);
    key::Perevods.write(prefs, 0);
    flags::Menu_zv.AudioSound_Volume = 1.0f;
    flags::Menu_zv.AudioMusic_Volume = 1.0f;
    SOUND_ENGINE_TRUCK = 1;
    flags::Menu_zv.ResetTimeCamPos = 1;
    Show_menu_gdpr = 1;
    MplusRW = 100;
    QualityTexture = 0;
    flags::Menu_zv.Quality_graphics = kStartQuality;
    flags::Menu_zv.Perevod_numers = 0;
    flags::Menu_zv.Select_Controls = 0;
    flags::Finish.Finish_level = 0;
    flags::GAME_PAUSE_zv.PAUSED_GAME = 0;
    flags::GAME_PAUSE_zv.game_over = 0;
    engine().display().quality_level = kStartQuality;

    prefs.save();
    engine().scenes().load("Menu");
    for (const ObjectHandle& o : DeleteObjects)
        if (Object* doomed = o.get()) engine().destroy(doomed);
}

void Menu_zv::Open_S1() {
    flags::Menu_zv.MY_MONEY_ALL += kOpenS1Coins;
    key::Money_all.write(engine().prefs(), flags::Menu_zv.MY_MONEY_ALL);
    engine().prefs().save();
}

// The season buttons follow at the next start of the menu scene.
void Menu_zv::Open_S1234() {
    for (int season = 2; season <= 4; ++season)
        key::season_open(season).write(engine().prefs(), kUnlocked);
    engine().prefs().save();
}

// Not saved: durable with the next save any operation makes.
void Menu_zv::OPEN_ALL_LEVELS_PARKING() {
    for (int id = 1; id <= kParkingLevels; ++id) key::LV_P(id).write(engine().prefs(), kUnlocked);
}

// For each level whose threshold the coin total has reached: its in-memory status opens, and its
// key is made to exist (an absent key becomes 0, a present one keeps its value). Not saved.
void Menu_zv::mfdfs() {
    PreferenceStore& prefs = engine().prefs();
    for (const Threshold& t : kThresholds) {
        if (flags::Menu_zv.MY_MONEY_ALL < t.coins) continue;
        flags::Menu_zv.Level_open_status(t.level) = kUnlocked;
        const PrefKey<int> level_key = key::delivery_level(t.level);
        level_key.write(prefs, level_key.read(prefs, 0));
    }
}

}  // namespace zv
