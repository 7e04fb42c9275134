#pragma once

// A long clip (music) played from its file a little at a time: a few buffers of half a second are
// queued on the voice's OpenAL source and refilled each frame as they finish, so a track costs
// two seconds of samples in memory rather than all of it. Looping reads on from the start of the
// file, so the join is sample-exact.
//
// The decoded samples of the queued buffers (and the one just played) are kept, mixed to mono, for
// the spectrum around the play position.

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "audio/sound_file.h"

namespace zv {

class AlStream {
  public:
    static constexpr int kBuffers = 4;
    static constexpr double kBufferSeconds = 0.5;

    AlStream(SoundFile file, bool loop);
    ~AlStream();
    AlStream(const AlStream&) = delete;
    AlStream& operator=(const AlStream&) = delete;

    int sample_rate() const { return file_.sample_rate(); }
    std::int64_t frames() const { return file_.frames(); }
    // Looping again after the end was read goes on from the start.
    void set_loop(bool loop);

    // Queues the buffers from `frame` on `source`, which must be stopped with nothing queued.
    void start(unsigned source, std::int64_t frame);
    // Takes back what `source` has played and queues what follows. False once a clip that does
    // not loop has nothing left to queue and everything queued has played.
    bool refill(unsigned source);
    // Stops `source` and takes every buffer back, so it can be given another clip.
    void detach(unsigned source);
    // The frame of the file `source` plays now.
    std::int64_t position(unsigned source) const;
    // Mono samples centred on the frame playing now; silence where none are decoded.
    void window(unsigned source, std::span<float> out) const;
    // Mono samples centred on `frame` of the file; false when that frame is not among the decoded
    // ones (the chunk just played and those queued).
    bool window_at(std::int64_t frame, std::span<float> out) const;
    // The decoder gave out before the end its file promised (a damaged file): the stream ends
    // there, and failed_at() is the frame it reached.
    bool failed() const { return failed_; }
    std::int64_t failed_at() const { return failed_at_; }

  private:
    struct Chunk {
        unsigned buffer = 0;
        std::int64_t start = 0;  // frame of the file
        std::vector<float> mono;
    };

    bool queue_next(unsigned source, unsigned buffer);
    // Frames into the played-and-queued chunks (previous_ first) of the frame playing now.
    std::int64_t queue_offset(unsigned source) const;

    SoundFile file_;
    bool loop_;
    std::int64_t next_frame_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
    std::int64_t failed_at_ = 0;
    std::vector<unsigned> free_buffers_;
    std::deque<Chunk> queued_;
    std::vector<float> previous_;  // mono samples of the chunk that played last
    std::int64_t previous_start_ = 0;
    std::vector<float> interleaved_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace zv
