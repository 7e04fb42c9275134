#pragma once

// The in-cab radio, on the radio's object of a level scene (the level interface template carries
// it, so every level has one). Its panel opens from the driving screen's radio button and shows
// the station's name, next and previous station, play/pause and the volume slider.
//
// Stations 0, 1 and 2 (electro house, rock, breaks) are what next and previous cycle through; two
// more routines, alternativa and ambient, play their own lists when a button of the scene calls
// them. A station plays its tracks in random order, one after another, never the same track twice
// in a row (a station of one track plays it again and again). The radio looks for the end of a
// track only on every 100th frame, and not while the level is paused or the player has paused it.
//
// Once the level is over (lost or finished) the radio stays silent until the player leaves the
// level: the end-of-track check would otherwise start a track again under the result panel.
//
// Stored: "RadioStanciaALL" (station 0..2), "PLAY_RADIO" (0 playing, 1 paused by the player) and
// "Volumerradio" (0..1), read when the scene starts (out-of-range values are clamped) and saved at
// once by the controls that change them.
//
// Scene fields:
//   songsPopsa, songsRock, songsHiHop, songsAlternativa, songsAmbient   clip names of the lists
//   RadioStancia, Play_radio, RadioOnOFF   start values (RadioOnOFF: 1 the panel starts open)
//   Volume_Radio                          start volume, 1 unless the scene says otherwise
//   SliderVolumes       UiSlider: the volume slider (bound to VOLUME_RADIO_ENT)
//   ButtonOpenRadio     object: the button that opens the panel
//   RadioShow           object: the panel
//   ButtonPlay          UiImage: the play/pause button's picture
//   ButtonPlayStop      two picture names: 0 shown while paused, 1 while playing
//   TextNameRadioStance UiLabel: the station's name
// The audio player is the AudioSource on its own object (it should not play on awake).
//
// Bound operations: OPEN_RADIO, NEXT_TRACK_RADIO, PREV_TRACK_RADIO, PLAY_ONOFF_RADIO,
// VOLUME_RADIO_ENT, RadioSt_Popsa, RadioSt_Rock, RadioSt_HipHop, RadioSt_Alternatava,
// RadioSt_Ambient.

#include <set>
#include <string>
#include <vector>

#include "engine/component.h"

namespace zv {

class AudioSource;
class UiImage;
class UiLabel;
class UiSlider;

class RadioManager : public Component {
  public:
    static void bind(TypeRegistry& registry);

    // Frames between two looks for the end of a track.
    static constexpr int kCheckPeriod = 100;
    static constexpr int kStations = 3;  // what next and previous cycle through

    std::vector<std::string> songsPopsa;
    std::vector<std::string> songsRock;
    std::vector<std::string> songsHiHop;
    std::vector<std::string> songsAlternativa;
    std::vector<std::string> songsAmbient;
    int RadioStancia = 0;
    int Play_radio = 0;
    float Volume_Radio = 1.0f;
    int RadioOnOFF = 0;
    Ref<AudioSource> audio;
    Ref<UiSlider> SliderVolumes;
    ObjectHandle ButtonOpenRadio;
    ObjectHandle RadioShow;
    Ref<UiImage> ButtonPlay;
    std::vector<std::string> ButtonPlayStop;
    Ref<UiLabel> TextNameRadioStance;

    void start() override;
    void late_update() override;

    void OPEN_RADIO();
    void NEXT_TRACK_RADIO();
    void PREV_TRACK_RADIO();
    void PLAY_ONOFF_RADIO();
    void VOLUME_RADIO_ENT();
    void RadioSt_Popsa();
    void RadioSt_Rock();
    void RadioSt_HipHop();
    void RadioSt_Alternatava();
    void RadioSt_Ambient();

    // The level is over and the radio keeps silent until the scene is left.
    bool level_over() const { return level_over_; }

  private:
    struct Station;
    static const Station kStationList[];

    void run_station(const Station& station);
    // A track of `songs` to play next, "" when none can be played.
    std::string pick_track(const Station& station, const std::vector<std::string>& songs);
    void show_play_picture(int entry);
    void store_station();

    std::string last_track_;
    bool level_over_ = false;
    std::set<std::string> reported_;  // problems said once per scene
};

}  // namespace zv
