#pragma once

// Every key of the saved game, in one place. The set of keys with their types and value
// conventions IS the save format: there is no version number and no checksum, and players' saves
// from every earlier build rely on these exact spellings, misspellings included
// ("LIGHT_SUN_SHADWOSSS", "Quality_graphicsss", "Sounds_ONN_OFFF", "Volumerradio", ...).
//
// Conventions shared by all keys:
//   - a key holds a 32-bit int or a 32-bit float, never both (PrefKey<int> / PrefKey<float>);
//     the game stores no strings and never deletes a key: a reset writes each key's start value;
//   - a read passes a default that is returned when the key is absent. Where a component reads
//     into one of its own fields it passes that field's current value, so an absent key leaves the
//     field as it was;
//   - lock flags: 0 open, 1 locked; an absent lock flag read with default 1 counts as locked;
//   - switches: 1 on, 0 off ("PLAY_RADIO" is the exception: 0 playing, 1 paused by the player);
//   - language: 0 English, 1 Russian;
//   - keys built at run time are a fixed prefix followed by the number in plain decimal, with no
//     separator and no leading zeros: LV_P(12) is "LV_P12", uipos(0) is "uipos0".
//
// The comment above each key gives its type, the value a first run writes ("first run" below, "—"
// when it writes none) and what it means.

#include <string>
#include <string_view>

#include "state/pref_key.h"

namespace zv {

// Lock flags.
inline constexpr int kUnlocked = 0;
inline constexpr int kLocked = 1;
// Switches.
inline constexpr int kSwitchOff = 0;
inline constexpr int kSwitchOn = 1;
// Languages.
inline constexpr int kEnglish = 0;
inline constexpr int kRussian = 1;

namespace key {

// "prefix" + number in plain decimal: numbered_name("LV_P", 12) is "LV_P12".
std::string numbered_name(std::string_view prefix, int number);

// --- first run and language ----------------------------------------------------------------------
// int, —: 0 or absent until the first-run defaults have been written, then 1.
inline const PrefKey<int> New_Game1{"New_Game1"};
// int, first run 0: text language, 0 English, 1 Russian.
inline const PrefKey<int> Perevods{"Perevods"};
// int, —: language of the language-dependent objects of a level scene (set by the start-up screen).
inline const PrefKey<int> Rus_Eng_translations{"Rus_Eng_translations"};

// --- consent and adverts -------------------------------------------------------------------------
// int, —: answer to the consent question, 1 yes, 0 no or not answered.
inline const PrefKey<int> GDPR_SDK{"GDPR_SDK"};
// int, —: 1 the start-up scene shows the consent panel, 0 it goes straight on to the menu.
inline const PrefKey<int> Show_menu_gdpr{"Show_menu_gdpr"};
// int, first run 0: while 0, the next menu load clears "GDPR_SDK" and sets this to 1.
inline const PrefKey<int> startgdpr{"startgdpr"};
// int, —: 1 when a delivery level was completed since the menu last started.
inline const PrefKey<int> ShowAp{"ShowAp"};
// int, first run 0: the menu has been shown since the last quit through its quit button.
inline const PrefKey<int> StartR{"StartR"};
// int, —: stored copy of the delivery level's restart-advert counter.
inline const PrefKey<int> ReShow{"ReShow"};
// int, —: parking restarts since the last restart advert.
inline const PrefKey<int> ADS{"ADS"};

// --- delivery progress and coins -----------------------------------------------------------------
// int lock flags of the 35 delivery levels, by level number 1..35: "Level_1" … "Level_7",
// "Level_s1" … "Level_s7" (levels 8 to 14), "Level_15" … "Level_35".
PrefKey<int> delivery_level(int level);
// The first level of each block of seven (1, 8, 15, 22, 29) starts open, the others locked: the
// value the first run writes and the default the menu reads with.
int delivery_level_start_value(int level);
// int lock flags of delivery seasons 2, 3 and 4 (season 1 has none), first run 1.
inline const PrefKey<int> Seson_2_open{"Seson_2_open"};
inline const PrefKey<int> Seson_3_open{"Seson_3_open"};
inline const PrefKey<int> Seson_4_open{"Seson_4_open"};
// The season key by season number 2..4 ("Seson_" + season + "_open").
PrefKey<int> season_open(int season);
// int, first run 0: the coin total. It only grows.
inline const PrefKey<int> Money_all{"Money_all"};
// int, —: nothing writes it; a money-gated level button reads it, so the read always returns its
// default. Not the same key as "Money_all".
inline const PrefKey<int> Moneyall{"Moneyall"};
// int lock flag named by scene data (a level button's key, a level's next-level key, a parking
// group button's key).
PrefKey<int> lock_flag(std::string name);
// int, first run 0: 1 once the level scene of that build index has been completed ("LevelDone7"
// for the scene at build index 7; the delivery levels 1 to 28 sit at 1 to 28), for the mark on its
// level button. The lock flags cannot tell: the first level of each season starts open.
PrefKey<int> LevelDone(int build_index);

// --- parking progress (level ID 1..30) -----------------------------------------------------------
// int lock flags, first run "LV_P1" 0 and the others 1.
PrefKey<int> LV_P(int level_id);
// int, first run 0: place won on the level, 0 none yet, 1..3.
PrefKey<int> ParkingMesto(int level_id);
// float, first run 0: best time on the level in seconds; 0 means none yet.
PrefKey<float> PTime(int level_id);
// int, first run 1: lock flag of the second group of parking levels.
inline const PrefKey<int> ParkingSeason2{"ParkingSeason2"};
// int lock flags 1..21 that parking group buttons can name, first run "LevelParking1" 0, others 1.
PrefKey<int> LevelParking(int number);
// int, —: written when a parking level is left; nothing reads it.
inline const PrefKey<int> STARTSCREENSS{"STARTSCREENSS"};

// --- graphics (all int) --------------------------------------------------------------------------
// first run 3: overall graphics quality level 0..5.
inline const PrefKey<int> QUALITYSET{"QUALITYSET"};
// first run 3: the second graphics-quality setting.
inline const PrefKey<int> Quality_graphicsss{"Quality_graphicsss"};
// first run 3: view distance step 0..5 (level-of-detail bias).
inline const PrefKey<int> ViewDistance{"ViewDistance"};
// first run 0: anisotropic filtering mode 0..2.
inline const PrefKey<int> QualityTextures{"QualityTextures"};
// first run 1: texture resolution step (mip limit) 0..3.
inline const PrefKey<int> QUALITY_TextureSize{"QUALITY_TextureSize"};
// first run 0: vertical sync count 0..2.
inline const PrefKey<int> V_SYNCS{"V_SYNCS"};
// first run 1: target frame rate, 0 → 30, 1 → 60.
inline const PrefKey<int> TARGET_FPS{"TARGET_FPS"};
// first run 10: render scale, n → 50 + 5·n percent of the native size.
inline const PrefKey<int> ScreenResolution{"ScreenResolution"};
// first run 0: grass objects on (1) or off (0).
inline const PrefKey<int> GRASS_ON_OFFS{"GRASS_ON_OFFS"};
// first run 0: small-objects switch; nothing applies it.
inline const PrefKey<int> MelkieObjMap{"MelkieObjMap"};
// first run 1: sun shadows on (1) or off (0).
inline const PrefKey<int> LIGHT_SUN_SHADWOSSS{"LIGHT_SUN_SHADWOSSS"};
// first run 0: the reflection light shown (1) or removed (0).
inline const PrefKey<int> LIGHT_SUN_REFLECTTT{"LIGHT_SUN_REFLECTTT"};
// first run 0: colour grading on (1) or off (0).
inline const PrefKey<int> POSTEFFECTS_ON{"POSTEFFECTS_ON"};
// first run 0: bloom on (1) or off (0).
inline const PrefKey<int> POST_EFFECTS_BLOOM_ON{"POST_EFFECTS_BLOOM_ON"};
// first run 0: nothing applies it.
inline const PrefKey<int> EFEECTS_COLOR_CORRECTION{"EFEECTS_COLOR_CORRECTION"};
// —: never written, so it always reads 0; nothing applies it.
inline const PrefKey<int> EFEECTS_FAST_BLOOMS{"EFEECTS_FAST_BLOOMS"};

// --- sound ---------------------------------------------------------------------------------------
// float, first run 1: sound effects on (1) or off (0); 0 pauses all audio.
inline const PrefKey<float> AudioSoundVolume{"AudioSoundVolume"};
// float, first run 1: menu music on (1) or off (0).
inline const PrefKey<float> AudioMusicVolume{"AudioMusicVolume"};
// float, first run 0.75: master volume 0..1.
inline const PrefKey<float> SoundAllVolume{"SoundAllVolume"};
// float, first run 0.75: menu music volume 0..1.
inline const PrefKey<float> MusicMenuVolume{"MusicMenuVolume"};
// float, first run 0.75: truck engine sound volume 0..1.
inline const PrefKey<float> CarEngineVolume{"CarEngineVolume"};
// int, first run 1: engine-sound switch; nothing applies it.
inline const PrefKey<int> SOUND_ENGINE_TRUCK{"SOUND_ENGINE_TRUCK"};
// int, first run 1: level sound switch.
inline const PrefKey<int> Sounds_ONN_OFFF{"Sounds_ONN_OFFF"};

// --- controls and cameras (all int) --------------------------------------------------------------
// first run 0: control scheme choice 0..2 (the menu and the levels map 1 and 2 differently).
inline const PrefKey<int> Controls{"Controls"};
// first run 0: on-screen gear-shift buttons shown (1) or hidden (0).
inline const PrefKey<int> GEARS_ONOFF{"GEARS_ONOFF"};
// first run 0: side mirrors shown (1) or hidden (0).
inline const PrefKey<int> MirrorBokovoeZerkalo{"MirrorBokovoeZerkalo"};
// first run 1: camera return time step 0..10.
inline const PrefKey<int> ResetTimeCamPos{"ResetTimeCamPos"};
// first run 0: the chosen camera view 0..11; 12 can be stored and starts as view 0.
inline const PrefKey<int> CAMERA_MODE1{"CAMERA_MODE1"};

// --- HUD layout (movable button ID 0..17) --------------------------------------------------------
// int, first run 0: 1 once the button's position and size are stored.
PrefKey<int> uipos(int button_id);
// float, first run 1.0 ("SizeUI4" 1.5): the button's scale.
PrefKey<float> SizeUI(int button_id);
// float: a button's anchored x or y, under the key its scene data names.
PrefKey<float> hud_position(std::string name);

// --- the player's own controls (never written by the first run or the resets) --------------------
// Actions are numbered 0..11 in the order of the bindings page (ControlBindings): accelerate,
// brake/reverse, steer left, steer right, brakes, handbrake, gear up, gear down, manual/automatic,
// headlights, camera, pause.
// int: the key code (engine/key_codes.h) in an action's first key, second key and gamepad button
// slot: "KeyMain0", "KeyAlt3", "KeyPad9"; 0 no key; absent: the action's default.
PrefKey<int> KeyMain(int action);
PrefKey<int> KeyAlt(int action);
PrefKey<int> KeyPad(int action);
// The prefixes above, for finding keys of actions the game does not have.
inline constexpr std::string_view kKeyBindingPrefixes[] = {"KeyMain", "KeyAlt", "KeyPad"};
// float, absent 1: analogue steering (tilt, the pad's stick, the on-screen wheel) multiplied by
// this, 0.5..2.
inline const PrefKey<float> SteerSensitivity{"SteerSensitivity"};
// float, absent 0.12: share of the pad stick's travel that reads as centred, 0..0.5.
inline const PrefKey<float> StickDeadZone{"StickDeadZone"};
// float, absent 0.05: sideways tilt in g that reads as level, 0..0.3.
inline const PrefKey<float> TiltDeadZone{"TiltDeadZone"};
// int, absent 0: 1 once a player on a touch screen has chosen a control scheme at the first start.
inline const PrefKey<int> ControlChoiceShown{"ControlChoiceShown"};

// --- radio (never written by the first run or the resets) ----------------------------------------
// int: current station 0..2.
inline const PrefKey<int> RadioStanciaALL{"RadioStanciaALL"};
// float: radio volume.
inline const PrefKey<float> Volumerradio{"Volumerradio"};
// int: 0 playing, 1 paused by the player.
inline const PrefKey<int> PLAY_RADIO{"PLAY_RADIO"};

// --- legacy keys: written by the settings reset, read by nothing (all int) -----------------------
// "LEVEL1" … "LEVEL41".
PrefKey<int> LEVEL(int number);
// "LEVEL_PARKING", without a number.
inline const PrefKey<int> LEVEL_PARKING{"LEVEL_PARKING"};
// "LEVEL_PARKING1" … "LEVEL_PARKING14".
PrefKey<int> LEVEL_PARKING_numbered(int number);
inline const PrefKey<int> DostavkaSeson2{"DostavkaSeson2"};
inline const PrefKey<int> DostavkaSeson3{"DostavkaSeson3"};
inline const PrefKey<int> DostavkaSeson4{"DostavkaSeson4"};
inline const PrefKey<int> ControlTypes{"ControlTypes"};
inline const PrefKey<int> GrassMap{"GrassMap"};

}  // namespace key
}  // namespace zv
