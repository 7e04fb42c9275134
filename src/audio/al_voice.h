#pragma once

// One OpenAL source and what it plays: a whole clip from a shared buffer, or a stream of a long
// one. The output sets what the voice should do each frame (play, pause, stop, where, how loud);
// the voice remembers what it last told OpenAL, so unchanged settings cost nothing.

#include <memory>
#include <span>

#include "audio/al_stream.h"
#include "engine/math.h"

namespace zv {

struct VoicePlacement {
    bool spatial = false;  // false: on the listener, neither panned nor attenuated
    Vec3 position{0.0f};
    float min_distance = 1.0f;
    float max_distance = 500.0f;
};

class AlVoice {
  public:
    AlVoice();
    ~AlVoice();
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;

    // False when OpenAL had no source to give (every one in use).
    bool valid() const { return source_ != 0; }
    unsigned source() const { return source_; }

    // Starts `buffer` (a whole clip of `sample_rate`) `seconds` in.
    void start_buffer(unsigned buffer, int sample_rate, double seconds, bool loop, bool paused);
    void start_stream(std::unique_ptr<AlStream> stream, double seconds, bool loop, bool paused);
    void stop();
    void set_paused(bool paused);
    void set_loop(bool loop);
    // Moves the play position of what it plays now.
    void seek(double seconds);

    // Refills a stream, and restarts one that ran dry during a long frame. Call once a frame.
    void update();
    // What it plays has ended (or nothing was started).
    bool finished() const;
    // The stream it plays stopped decoding before its end; where, in seconds.
    bool stream_failed() const { return stream_ && stream_->failed(); }
    double failed_at() const {
        return stream_ && sample_rate_ > 0
                   ? static_cast<double>(stream_->failed_at()) / sample_rate_
                   : 0.0;
    }
    // Samples per second of what it plays.
    int sample_rate() const { return sample_rate_; }
    // Times the queue of its stream ran dry and the sound broke off until the next refill.
    int underruns() const { return underruns_; }
    // Seconds into what it plays, as heard.
    double position() const;
    // Mono samples centred on `seconds` into what it plays (the game's own clock, which moves
    // every frame where a device's play position moves by its mixing period), or on the play
    // position when those samples are not at hand; false when it plays nothing it can show.
    bool window(std::span<const float> clip_samples, int channels, std::span<float> out,
                double seconds = -1.0) const;

    void set_gain(float gain);
    void set_pitch(float pitch);
    void place(const VoicePlacement& placement);

  private:
    void begin(bool paused);

    unsigned source_ = 0;
    std::unique_ptr<AlStream> stream_;
    int sample_rate_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool loop_ = false;
    bool stream_done_ = false;
    int underruns_ = 0;
    float gain_ = -1.0f;
    float pitch_ = -1.0f;
    int spatial_ = -1;  // unknown until first placed
    Vec3 position_{0.0f};
    float min_distance_ = -1.0f;
    float max_distance_ = -1.0f;
};

}  // namespace zv
