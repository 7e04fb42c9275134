/*
 * Keeps random music running on the audio source of its own object. At the start the shared flags
 * are reset and the scene's radios collected; each update then latches the end of the level,
 * handles the skip key, sets the muting and starts a new track if none is playing. The flags are
 * shared with code outside this class, so pause_music can change between two frames, whereas the
 * list of radios is built once.
 */
#include "radio/music_manager_s.h"

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "radio/radio_manager.h"

namespace zv {

namespace {
constexpr int kMuted = 0;  // pause_music while the level is paused
}  // namespace

void MusicManagerS::start() {
    flags::MusicManagerS.pause_music = 1;
    flags::MusicManagerS.Play_radio = 0;
    flags::MusicManagerS.Next_radio_tracks = 0;
    for (const auto& o : engine().scene().objects())
        if (!o->destroyed() && o->get_component<RadioManager>()) radios_.emplace_back(o.get());
}

// A stored handle may no longer yield an object, and a radio may have no audio source, so both are
// tested before the source is asked whether it plays.
bool MusicManagerS::radio_playing() const {
    for (const ObjectHandle& h : radios_) {
        const Object* o = h.get();
        const RadioManager* radio = o ? o->get_component<RadioManager>() : nullptr;
        if (radio && radio->live() && radio->audio && radio->audio->is_playing()) return true;
    }
    return false;
}

void MusicManagerS::update() {
    AudioSource* music = player();
    if (!music) return;
    if (flags::GAME_PAUSE_zv.game_over == 1 || flags::Finish.Finish_level == 1 ||
        flags::ManagerParking.FINISH_PARKING_MANAGER ||
        flags::ManagerParking.GAME_OVER_PARKING_MANAGER)
        level_over_ = true;
    // level_over_ is set but not cleared in this class, so the shared flags going back to 0 does
    // not bring the music back.
    if (level_over_) return;

    auto* input = engine().find_system<InputModel>();
    if (input && input->key_up("T") && music->is_playing()) play_random(*music);
    // Worked out afresh on each update, so the sound returns by itself once the level resumes and
    // no radio plays.
    music->mute = flags::MusicManagerS.pause_music == kMuted || radio_playing();
    if (!music->is_playing()) play_random(*music);
}

AudioSource* MusicManagerS::player() const { return object().get_component<AudioSource>(); }

// Any track of the list with equal chance; one that cannot be played is passed over, so a broken
// file never holds the music up.
void MusicManagerS::play_random(AudioSource& music) {
    auto* model = engine().find_system<AudioModel>();
    std::vector<const std::string*> playable;
    for (const std::string& song : songs)
        if (!model || model->clip_playable(song)) playable.push_back(&song);
    if (playable.empty()) {
        if (!reported_empty_)
            engine().log().write("MusicManagerS on '" + object().path() +
                                 "': no track of its list can be played; the music is silent");
        // update comes back here on the next frame while nothing plays, so this flag keeps the log
        // to one line.
        reported_empty_ = true;
        return;
    }
    // The upper bound has to be exclusive: three playable tracks need an index from 0 to 2.
    music.clip = *playable[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(playable.size())))];
    music.play();
}

void MusicManagerS::bind(TypeRegistry& registry) {
    registry.add<MusicManagerS>("MusicManagerS")
        .field("songs", &MusicManagerS::songs)
        .static_field("pause_music", &flags::MusicManagerS.pause_music)
        .static_field("Play_radio", &flags::MusicManagerS.Play_radio)
        .static_field("Next_radio_tracks", &flags::MusicManagerS.Next_radio_tracks)
        .static_field("play_radio_mms", &flags::MusicManagerS.play_radio_mms);
}

}  // namespace zv
