#include "audio/al_voice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "audio/spectrum_analyzer.h"

namespace zv {

namespace {
// OpenAL refuses a pitch of 0; the engine reads pitch <= 0 as standing still, which a pause does
// not capture (the model still calls it playing), so the slowest pitch OpenAL takes stands in.
constexpr float kMinPitch = 1e-3f;
}  // namespace

AlVoice::AlVoice() {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) source_ = s;
}

AlVoice::~AlVoice() {
    if (!source_) return;
    alSourceStop(source_);
    if (stream_) stream_->detach(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void AlVoice::stop() {
    if (!source_) return;
    alSourceStop(source_);
    if (stream_) stream_->detach(source_);
    alSourcei(source_, AL_BUFFER, 0);
    // Initial rather than stopped, so a voice started paused can be played later.
    alSourceRewind(source_);
    stream_.reset();
    started_ = false;
    paused_ = false;
}

void AlVoice::start_buffer(unsigned buffer, int sample_rate, double seconds, bool loop,
                           bool paused) {
    if (!source_) return;
    stop();
    sample_rate_ = sample_rate;
    loop_ = loop;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, seconds)));
    begin(paused);
}

void AlVoice::start_stream(std::unique_ptr<AlStream> stream, double seconds, bool loop,
                           bool paused) {
    if (!source_) return;
    stop();
    stream_ = std::move(stream);
    sample_rate_ = stream_->sample_rate();
    loop_ = loop;
    stream_->set_loop(loop);
    // A stream loops by queueing the start again; OpenAL's own looping would repeat one buffer.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    stream_->start(source_, static_cast<std::int64_t>(std::max(0.0, seconds) * sample_rate_));
    stream_done_ = false;
    begin(paused);
}

void AlVoice::begin(bool paused) {
    started_ = true;
    paused_ = paused;
    // A source that has not played yet keeps its offset until played, so a voice started paused
    // (during the pause menu) begins where it should when the game resumes.
    if (!paused) alSourcePlay(source_);
}

void AlVoice::set_paused(bool paused) {
    if (!started_ || paused == paused_) return;
    paused_ = paused;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(source_);
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(source_);
}

void AlVoice::set_loop(bool loop) {
    if (!started_ || loop == loop_) return;
    loop_ = loop;
    if (stream_) {
        stream_->set_loop(loop);
        if (loop) stream_done_ = false;
    } else
        alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AlVoice::seek(double seconds) {
    if (!started_) return;
    seconds = std::max(0.0, seconds);
    if (stream_) {
        stream_->start(source_, static_cast<std::int64_t>(seconds * sample_rate_));
        stream_done_ = false;
        if (!paused_) alSourcePlay(source_);
        return;
    }
    alSourcef(source_, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

void AlVoice::update() {
    if (!started_ || !stream_ || stream_done_) return;
    if (!stream_->refill(source_)) {
        stream_done_ = true;
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // The queue ran dry (a frame longer than the buffered seconds): carry on from what is queued.
    if (state == AL_STOPPED && !paused_) {
        ++underruns_;
        alSourcePlay(source_);
    }
}

bool AlVoice::finished() const {
    if (!started_) return true;
    if (stream_) return stream_done_;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

double AlVoice::position() const {
    if (!started_ || sample_rate_ <= 0) return 0.0;
    if (stream_) return static_cast<double>(stream_->position(source_)) / sample_rate_;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(offset) / sample_rate_;
}

bool AlVoice::window(std::span<const float> clip_samples, int channels, std::span<float> out,
                     double seconds) const {
    if (!started_ || finished()) return false;
    const auto frame = static_cast<std::int64_t>(std::llround(seconds * sample_rate_));
    if (stream_) {
        if (seconds < 0.0 || !stream_->window_at(frame, out)) stream_->window(source_, out);
        return true;
    }
    if (clip_samples.empty() || channels <= 0) return false;
    ALint offset = 0;
    if (seconds < 0.0) alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    SpectrumAnalyzer::gather(clip_samples, channels, seconds < 0.0 ? offset : frame, loop_, out);
    return true;
}

void AlVoice::set_gain(float gain) {
    if (!source_ || gain == gain_) return;
    gain_ = gain;
    alSourcef(source_, AL_GAIN, std::max(0.0f, gain));
}

void AlVoice::set_pitch(float pitch) {
    pitch = std::max(kMinPitch, pitch);
    if (!source_ || pitch == pitch_) return;
    pitch_ = pitch;
    alSourcef(source_, AL_PITCH, pitch);
}

void AlVoice::place(const VoicePlacement& p) {
    if (!source_) return;
    int spatial = p.spatial ? 1 : 0;
    if (spatial != spatial_) {
        spatial_ = spatial;
        alSourcei(source_, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
        alSourcef(source_, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
        if (!p.spatial) alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        position_ = Vec3(std::nanf(""));
    }
    if (!p.spatial) return;
    if (p.position != position_) {
        position_ = p.position;
        alSource3f(source_, AL_POSITION, -p.position.x, p.position.y,
                   p.position.z);  // mirrored, see the listener
    }
    float min_d = std::max(p.min_distance, 1e-3f);
    float max_d = std::max(p.max_distance, min_d);
    if (min_d != min_distance_ || max_d != max_distance_) {
        min_distance_ = min_d;
        max_distance_ = max_d;
        alSourcef(source_, AL_REFERENCE_DISTANCE, min_d);
        alSourcef(source_, AL_MAX_DISTANCE, max_d);
    }
}

}  // namespace zv
