/*
 * Runs the radio as a polled state machine: the controls change the station or the play state and
 * pause the audio source, and the periodic check in late_update notices that nothing is playing
 * and starts a track. Loading the saved settings in start therefore plays nothing by itself.
 * Tracks are started in one place, run_station, which takes its list from a static station table
 * and its choice from pick_track. Play_radio, RadioStancia and level_over_ decide between them
 * whether the check may start something and from which list.
 */
#include "radio/radio_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_slider.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

// The play/pause button's pictures.
constexpr int kPicturePaused = 0;
constexpr int kPicturePlaying = 1;
// Play_radio.
constexpr int kPlaying = 0;
constexpr int kPausedByPlayer = 1;

void show(Object* object, bool shown) {
    if (object) object->set_active(shown);
}

}  // namespace

// The list is held as a pointer to member, so one static table serves every radio; run_station
// applies it to its own instance.
struct RadioManager::Station {
    const char* name;
    std::vector<std::string> RadioManager::*songs;
    // The ambient routine writes its name only once it is about to start a track.
    bool name_when_starting = false;
};

// The order matters: the saved station number indexes this table, the RadioSt_ routines use fixed
// positions, and the first kStations entries are the ones next and previous reach.
const RadioManager::Station RadioManager::kStationList[] = {
    {"Electro Hous (Kolvaring)", &RadioManager::songsPopsa},
    {"Rock (Kolvaring)", &RadioManager::songsRock},
    {"Breaks (Kolvaring)", &RadioManager::songsHiHop},
    {"Alternativa", &RadioManager::songsAlternativa},
    {"Ambient", &RadioManager::songsAmbient, true},
};

// --- when the scene starts, after every frame ------------------------------------------------

void RadioManager::start() {
    PreferenceStore& prefs = engine().prefs();
    // A damaged or hand-edited save may hold anything; the radio keeps to what it can play.
    RadioStancia = std::clamp(key::RadioStanciaALL.read(prefs, RadioStancia), 0, kStations - 1);

    // Any value other than 0 or 1 leaves both objects as the scene set them.
    if (RadioOnOFF == 0) {
        show(ButtonOpenRadio, true);
        show(RadioShow, false);
    } else if (RadioOnOFF == 1) {
        show(ButtonOpenRadio, false);
        show(RadioShow, true);
    }

    Volume_Radio = key::Volumerradio.read(prefs, Volume_Radio);
    // clamp would let a NaN through, so finiteness is tested first and a non-finite volume becomes
    // 1. Otherwise 1.7 ends at 1 and -0.2 at 0.
    Volume_Radio = std::isfinite(Volume_Radio) ? std::clamp(Volume_Radio, 0.0f, 1.0f) : 1.0f;
    // Setting the slider quietly keeps VOLUME_RADIO_ENT from running and saving a value that was
    // only just read.
    if (SliderVolumes) SliderVolumes->set_value_without_notify(Volume_Radio);

    audio = object().get_component<AudioSource>();
    if (audio) audio->volume = Volume_Radio;

    Play_radio = key::PLAY_RADIO.read(prefs, Play_radio);
    if (Play_radio == kPausedByPlayer) {
        if (audio) audio->pause();
        show_play_picture(kPicturePaused);
    } else {
        // 0, and anything else a save may hold, plays.
        Play_radio = kPlaying;
        show_play_picture(kPicturePlaying);
    }
}

void RadioManager::late_update() {
    // Latched ahead of the frame check below, so the radio falls silent on the frame the flag is
    // seen and not up to 99 frames later.
    if (flags::GAME_PAUSE_zv.game_over == 1 || flags::Finish.Finish_level == 1) level_over_ = true;
    if (level_over_) {
        // A paused source does not count as playing, so it is asked about separately; otherwise a
        // paused track would be left unstopped.
        if (audio && (audio->is_playing() || audio->paused())) audio->stop();
        return;
    }
    // Frame 200 passes, frame 250 waits for 300, so a finished track can be followed by a short
    // silence.
    if (engine().time().frame % kCheckPeriod != 0) return;
    // A paused source looks the same to run_station as a finished one, so without this test a
    // pause would bring on a new track.
    if (flags::GAME_PAUSE_zv.PAUSED_GAME != 0 || Play_radio != kPlaying) return;
    if (RadioStancia >= 0 && RadioStancia < kStations) run_station(kStationList[RadioStancia]);
}

// --- the stations ----------------------------------------------------------------------------

void RadioManager::RadioSt_Popsa() { run_station(kStationList[0]); }
void RadioManager::RadioSt_Rock() { run_station(kStationList[1]); }
void RadioManager::RadioSt_HipHop() { run_station(kStationList[2]); }
// The RadioSt_ routines leave RadioStancia alone, so when an alternativa or ambient track ends,
// the periodic check goes back to the selected station. They also go past the pause tests in
// late_update.
void RadioManager::RadioSt_Alternatava() { run_station(kStationList[3]); }
void RadioManager::RadioSt_Ambient() { run_station(kStationList[4]); }

void RadioManager::run_station(const Station& station) {
    auto write_name = [&] {
        if (TextNameRadioStance) TextNameRadioStance->text = station.name;
    };
    // Written before the playing test, so the label follows the station even while a track is
    // still running; ambient changes it only once the source is free.
    if (!station.name_when_starting) write_name();
    // A paused or stopped player is not playing: the next track starts.
    if (!audio || audio->is_playing()) return;
    if (station.name_when_starting) write_name();
    // late_update already stops at the end of the level, but the scene's buttons can reach this
    // point directly.
    if (level_over_) return;
    std::string track = pick_track(station, this->*station.songs);
    if (track.empty()) return;
    audio->clip = track;
    audio->play();
    // Shared by all stations, so a track listed in two of them is not repeated straight after a
    // station change either.
    last_track_ = track;
}

std::string RadioManager::pick_track(const Station& station,
                                     const std::vector<std::string>& songs) {
    auto say_once = [&](const std::string& what) {
        // insert reports true only for a text not yet in the set. The text holds the station and
        // song names, so different problems are still logged separately.
        if (reported_.insert(what).second) engine().log().write(what);
    };
    if (songs.empty()) {
        say_once(std::string("radio: station \"") + station.name +
                 "\" has no tracks; it plays nothing");
        return "";
    }
    auto* model = engine().find_system<AudioModel>();
    std::vector<const std::string*> playable;
    for (const std::string& song : songs) {
        // With no audio model no song counts as playable and the result is an empty string.
        if (model && model->clip_playable(song)) {
            playable.push_back(&song);
            continue;
        }
        const AudioClip* clip = model ? model->clips().find(song) : nullptr;
        // A clip whose file failed to load was reported by the audio output already.
        if (clip && !clip->fault.empty()) continue;
        say_once("radio: station \"" + std::string(station.name) + "\" lists '" + song + "', " +
                 (clip ? "which has no sound" : "which is not among the game's sounds") +
                 "; it is skipped");
    }
    if (playable.empty()) {
        say_once(std::string("radio: no track of station \"") + station.name + "\" can be played");
        return "";
    }
    // Never the same track twice in a row, unless it is the only one there is.
    std::vector<const std::string*> fresh;
    for (const std::string* song : playable)
        if (*song != last_track_) fresh.push_back(song);
    // With A, B and C playable and B played last, the choice is between A and C. If B alone is
    // playable, fresh is empty and B is taken again.
    const auto& from = fresh.empty() ? playable : fresh;
    return *from[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(from.size())))];
}

// --- the panel's controls ----------------------------------------------------------------------

void RadioManager::OPEN_RADIO() {
    const int was = RadioOnOFF;
    // Swaps 0 and 1; the old value is kept in was to choose which object to show.
    RadioOnOFF = 1 - RadioOnOFF;
    if (was == 0) {
        show(ButtonOpenRadio, false);
        show(RadioShow, true);
    } else if (was == 1) {
        show(ButtonOpenRadio, true);
        show(RadioShow, false);
    }
}

void RadioManager::NEXT_TRACK_RADIO() {
    ++RadioStancia;
    // Pausing is what makes the change audible: the next check finds the source idle and starts a
    // track of the new station. While the player has the radio paused, only the stored number
    // changes.
    if (audio) audio->pause();
    // Station 2 steps to 3 and wraps to 0 before store_station runs, so an out-of-range number is
    // never saved here.
    if (RadioStancia > kStations - 1) RadioStancia = 0;
    store_station();
}

void RadioManager::PREV_TRACK_RADIO() {
    --RadioStancia;
    if (audio) audio->pause();
    // Going back from station 0 gives -1, which wraps to 2.
    if (RadioStancia < 0) RadioStancia = kStations - 1;
    store_station();
}

void RadioManager::store_station() {
    key::RadioStanciaALL.write(engine().prefs(), RadioStancia);
    engine().prefs().save();
}

// Resuming does not resume the paused track: the next look for the end of a track starts a new
// one of the current station.
void RadioManager::PLAY_ONOFF_RADIO() {
    if (Play_radio == kPlaying) {
        if (audio) audio->pause();
        show_play_picture(kPicturePaused);
        // Set along with the pause, or the next check would take the silent source for a finished
        // track.
        Play_radio = kPausedByPlayer;
    } else if (Play_radio == kPausedByPlayer) {
        Play_radio = kPlaying;
        show_play_picture(kPicturePlaying);
    }
    key::PLAY_RADIO.write(engine().prefs(), Play_radio);
    engine().prefs().save();
}

void RadioManager::VOLUME_RADIO_ENT() {
    if (!SliderVolumes) return;
    Volume_Radio = std::clamp(SliderVolumes->value, 0.0f, 1.0f);
    if (audio) audio->volume = Volume_Radio;
    key::Volumerradio.write(engine().prefs(), Volume_Radio);
    engine().prefs().save();
}

void RadioManager::show_play_picture(int entry) {
    // The picture list comes from scene data and may be shorter than two entries, in which case
    // the button keeps its picture.
    if (!ButtonPlay || entry < 0 || entry >= static_cast<int>(ButtonPlayStop.size())) return;
    ButtonPlay->show_picture(ButtonPlayStop[static_cast<std::size_t>(entry)]);
}

void RadioManager::bind(TypeRegistry& registry) {
    using T = RadioManager;
    // Scene data refers to fields and operations by these strings, so their spelling has to be
    // kept even where it differs from ordinary English.
    registry.add<T>("RadioManager")
        .field("songsPopsa", &T::songsPopsa)
        .field("songsRock", &T::songsRock)
        .field("songsHiHop", &T::songsHiHop)
        .field("songsAlternativa", &T::songsAlternativa)
        .field("songsAmbient", &T::songsAmbient)
        .field("RadioStancia", &T::RadioStancia)
        .field("Play_radio", &T::Play_radio)
        .field("Volume_Radio", &T::Volume_Radio)
        .field("RadioOnOFF", &T::RadioOnOFF)
        .field("audio", &T::audio)
        .field("SliderVolumes", &T::SliderVolumes)
        .field("ButtonOpenRadio", &T::ButtonOpenRadio)
        .field("RadioShow", &T::RadioShow)
        .field("ButtonPlay", &T::ButtonPlay)
        .field("ButtonPlayStop", &T::ButtonPlayStop)
        .field("TextNameRadioStance", &T::TextNameRadioStance)
        .op("OPEN_RADIO", &T::OPEN_RADIO)
        .op("NEXT_TRACK_RADIO", &T::NEXT_TRACK_RADIO)
        .op("PREV_TRACK_RADIO", &T::PREV_TRACK_RADIO)
        .op("PLAY_ONOFF_RADIO", &T::PLAY_ONOFF_RADIO)
        .op("VOLUME_RADIO_ENT", &T::VOLUME_RADIO_ENT)
        .op("RadioSt_Popsa", &T::RadioSt_Popsa)
        .op("RadioSt_Rock", &T::RadioSt_Rock)
        .op("RadioSt_HipHop", &T::RadioSt_HipHop)
        .op("RadioSt_Alternatava", &T::RadioSt_Alternatava)
        .op("RadioSt_Ambient", &T::RadioSt_Ambient);
}

}  // namespace zv
