#pragma once

// The values the three bulk writes of the saved game leave, written out key by key from the
// table the game has always followed: the first-run defaults, the settings reset and the full
// reset. Tests compare the store with these, so a key dropped from or added to a routine shows.

#include <map>
#include <string>
#include <variant>

namespace zv::tables {

using Values = std::map<std::string, std::variant<int, float>>;

inline std::string n(const char* prefix, int i) { return prefix + std::to_string(i); }

inline void hud_layout(Values& v) {
    for (int id = 0; id < 18; ++id) {
        v[n("uipos", id)] = 0;
        v[n("SizeUI", id)] = id == 4 ? 1.5f : 1.0f;
    }
}

inline void parking(Values& v) {
    for (int i = 1; i <= 21; ++i) v[n("LevelParking", i)] = i == 1 ? 0 : 1;
    for (int i = 1; i <= 30; ++i) {
        v[n("ParkingMesto", i)] = 0;
        v[n("LV_P", i)] = i == 1 ? 0 : 1;
        v[n("PTime", i)] = 0.0f;
    }
    v["ParkingSeason2"] = 1;
}

inline void delivery(Values& v) {
    v["Money_all"] = 0;
    for (int i = 1; i <= 7; ++i) v[n("Level_", i)] = i == 1 ? 0 : 1;
    for (int i = 1; i <= 7; ++i) v[n("Level_s", i)] = i == 1 ? 0 : 1;
    for (int i = 15; i <= 35; ++i) v[n("Level_", i)] = (i - 1) % 7 == 0 ? 0 : 1;
    v["Seson_2_open"] = 1;
    v["Seson_3_open"] = 1;
    v["Seson_4_open"] = 1;
    // The levels' completed marks, by build index.
    for (int i = 1; i <= 35; ++i) v[n("LevelDone", i)] = 0;
}

inline void volumes(Values& v) {
    v["AudioSoundVolume"] = 1.0f;
    v["AudioMusicVolume"] = 1.0f;
    v["MusicMenuVolume"] = 0.75f;
    v["SoundAllVolume"] = 0.75f;
    v["CarEngineVolume"] = 0.75f;
    v["SOUND_ENGINE_TRUCK"] = 1;
}

// Rows the first run and the full reset share.
inline Values starting_game() {
    Values v;
    hud_layout(v);
    v["ResetTimeCamPos"] = 1;
    v["startgdpr"] = 0;
    v["GRASS_ON_OFFS"] = 0;
    v["Quality_graphicsss"] = 3;
    v["LIGHT_SUN_SHADWOSSS"] = 1;
    v["LIGHT_SUN_REFLECTTT"] = 0;
    v["ViewDistance"] = 3;
    v["ScreenResolution"] = 10;
    volumes(v);
    v["QUALITY_TextureSize"] = 1;
    v["V_SYNCS"] = 0;
    v["MelkieObjMap"] = 0;
    v["QUALITYSET"] = 3;
    v["QualityTextures"] = 0;
    v["POSTEFFECTS_ON"] = 0;
    v["POST_EFFECTS_BLOOM_ON"] = 0;
    v["Sounds_ONN_OFFF"] = 1;
    v["EFEECTS_COLOR_CORRECTION"] = 0;
    v["Perevods"] = 0;
    delivery(v);
    parking(v);
    v["MirrorBokovoeZerkalo"] = 0;
    v["Controls"] = 0;
    v["StartR"] = 0;
    v["CAMERA_MODE1"] = 0;
    v["GEARS_ONOFF"] = 0;
    return v;
}

inline Values first_run() {
    Values v = starting_game();
    v["TARGET_FPS"] = 1;
    return v;
}

inline Values full_reset() {
    Values v = starting_game();
    v["Show_menu_gdpr"] = 1;
    v["GDPR_SDK"] = 0;
    return v;
}

inline Values settings_reset() {
    Values v;
    hud_layout(v);
    v["ResetTimeCamPos"] = 1;
    v["startgdpr"] = 0;
    v["Show_menu_gdpr"] = 1;
    v["TARGET_FPS"] = 1;
    v["ViewDistance"] = 2;
    v["ScreenResolution"] = 10;
    volumes(v);
    v["QUALITY_TextureSize"] = 1;
    v["V_SYNCS"] = 0;
    v["MelkieObjMap"] = 1;
    v["QUALITYSET"] = 3;
    v["QualityTextures"] = 0;
    v["Perevods"] = 0;
    parking(v);
    v["MirrorBokovoeZerkalo"] = 0;
    v["GEARS_ONOFF"] = 0;
    return v;
}

}  // namespace zv::tables
