/*
 * Keeps the playback position of one main clip and of the one-shots laid over it, without touching
 * any samples. Enabling attaches the source to the audio model, which supplies clip lengths when a
 * sound starts. After that, advance() moves the positions on and ends whatever has run out.
 */
#include "engine/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_model.h"
#include "engine/engine.h"

namespace zv {

namespace {
// Summed frame times of a 0.5 s clip at 60 fps may come out a hair short of 0.5; the same margin
// as the engine's timed waits, so a sequence waiting for a clip's length finds it ended.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

AudioModel* AudioSource::model() const { return engine().find_system<AudioModel>(); }

void AudioSource::play() {
    if (clip.empty() || !live()) return;
    AudioModel* m = model();
    length_ = m ? m->clip_length(clip) : 0.0;
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
}

void AudioSource::pause() {
    if (playing_) paused_ = true;
}

void AudioSource::unpause() { paused_ = false; }

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    one_shots_.clear();
}

// Before the first play length_ is 0, so a seek lands at 0.
void AudioSource::set_time(double seconds) { time_ = std::clamp(seconds, 0.0, length_); }

void AudioSource::play_one_shot(const std::string& clip_name, float volume_scale) {
    if (clip_name.empty() || !live()) return;
    AudioModel* m = model();
    AudioVoice voice;
    voice.clip = clip_name;
    voice.length = m ? m->clip_length(clip_name) : 0.0;
    voice.volume = std::clamp(volume_scale, 0.0f, 1.0f);
    one_shots_.push_back(std::move(voice));
}

void AudioSource::on_enable() {
    if (AudioModel* m = model()) m->attach(*this);
    if (play_on_awake) play();
}

void AudioSource::on_disable() {
    stop();
    if (AudioModel* m = model()) m->detach(*this);
}

void AudioSource::advance(double seconds) {
    // A pause freezes the one-shots too, not just the main clip.
    if (paused_) return;
    double step = seconds * std::max(0.0f, pitch);
    if (playing_) {
        time_ += step;
        if (time_ + kEndEpsilon >= length_) {
            if (loop && length_ > 0.0) {
                // Drops whole laps, as one step may cover several: with length 0.5, time 1.2
                // becomes 0.2.
                time_ -= length_ * std::floor((time_ + kEndEpsilon) / length_);
                // A time within kEndEpsilon short of the end counts as a full lap and would come
                // out slightly negative.
                time_ = std::max(0.0, time_);
            } else {
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    for (AudioVoice& v : one_shots_) v.time += step;
    std::erase_if(one_shots_, [](const AudioVoice& v) { return v.time + kEndEpsilon >= v.length; });
}

}  // namespace zv
