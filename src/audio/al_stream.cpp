/*
 * Feeds an OpenAL source from a sound file by cycling buffers between free_buffers_ and queued_,
 * which mirrors the source's own queue in order. start() fills that queue from a chosen frame and
 * refill() recycles what has played; both go through queue_next(), which reads on from
 * next_frame_, converts to 16 bit and keeps a mono copy. position() and window() apply the
 * source's sample offset to those copies, while window_at() looks a file frame up in them, so
 * queued_ must stay in step with OpenAL. detach() has to come before destruction.
 */
#include "audio/al_stream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
// Frames a decoder may fall short of its header's count at the very end without the file counting
// as damaged (some encoders round the last page).
constexpr std::int64_t kDecodeSlack = 64;
}  // namespace

AlStream::AlStream(SoundFile file, bool loop) : file_(std::move(file)), loop_(loop) {
    free_buffers_.resize(kBuffers);
    alGenBuffers(kBuffers, free_buffers_.data());
    // With no buffers to hand out, start() and refill() queue nothing.
    if (alGetError() != AL_NO_ERROR) free_buffers_.clear();
}

AlStream::~AlStream() {
    // OpenAL refuses to delete a buffer still attached to a source, so the owner detaches the
    // stream first.
    for (const Chunk& c : queued_) free_buffers_.push_back(c.buffer);
    if (!free_buffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(free_buffers_.size()), free_buffers_.data());
}

void AlStream::set_loop(bool loop) {
    loop_ = loop;
    // Only a stream that has read to its end needs rewinding; otherwise queue_next() meets the end
    // itself and wraps there. If the seek fails, at_end_ stays set and the stream still finishes.
    if (loop && at_end_ && file_.seek(0)) {
        at_end_ = false;
        next_frame_ = 0;
    }
}

void AlStream::start(unsigned source, std::int64_t frame) {
    detach(source);
    // The inner max keeps the upper bound at 0 for an empty file, since std::clamp needs its
    // bounds in order.
    next_frame_ = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(frames() - 1, 0));
    at_end_ = false;
    failed_ = false;
    previous_.clear();
    file_.seek(next_frame_);
    while (!free_buffers_.empty()) {
        unsigned buffer = free_buffers_.back();
        // The buffer leaves the free list only once it is queued, so a failed read does not lose
        // it.
        if (!queue_next(source, buffer)) break;
        free_buffers_.pop_back();
    }
}

bool AlStream::refill(unsigned source) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // OpenAL unqueues in the order of queueing, so the front chunk belongs to the buffer just
        // returned. Its samples move to previous_ before the pop destroys them.
        previous_ = std::move(queued_.front().mono);
        previous_start_ = queued_.front().start;
        queued_.pop_front();
        free_buffers_.push_back(buffer);
    }
    while (!free_buffers_.empty() && queue_next(source, free_buffers_.back()))
        free_buffers_.pop_back();
    // Until the end is read a stopped source only means the queue ran dry, which the caller cures
    // by playing it again.
    if (!at_end_) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return !queued_.empty() && state != AL_STOPPED;
}

void AlStream::detach(unsigned source) {
    // OpenAL rejects a change of AL_BUFFER while a source plays or is paused, so the stop comes
    // first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);  // takes back every queued buffer
    alSourceRewind(source);           // initial, so it may be queued and played again
    for (Chunk& c : queued_) free_buffers_.push_back(c.buffer);
    queued_.clear();
}

bool AlStream::queue_next(unsigned source, unsigned buffer) {
    if (at_end_ || frames() <= 0) return false;
    const int channels = file_.channels();
    // Rounded up to whole frames: 44100 Hz gives 22050, 11025 Hz gives 5513.
    const auto want = static_cast<std::int64_t>(std::ceil(kBufferSeconds * sample_rate()));
    interleaved_.resize(static_cast<std::size_t>(want * channels));
    const std::int64_t start = next_frame_;
    std::int64_t position = next_frame_;
    std::int64_t got = 0;
    while (got < want) {
        std::int64_t n = file_.read(interleaved_.data() + got * channels, want - got);
        got += n;
        position += n;
        if (got == want) break;
        // The end of the file. Looping, the join falls inside this buffer, one read after the
        // other.
        if (!loop_ || (n == 0 && position == 0) || !file_.seek(0)) break;
        position = 0;
    }
    next_frame_ = position;
    // The position test catches a clip that ends exactly on a buffer's edge, where got equals
    // want.
    if (!loop_ && (got < want || position >= frames())) at_end_ = true;
    // Short of the end the header gave: the rest of the file does not decode.
    if (got < want && position + kDecodeSlack < frames() && !failed_) {
        failed_ = true;
        failed_at_ = position;
        at_end_ = true;
    }
    if (got == 0) return false;
    Chunk chunk;
    chunk.buffer = buffer;
    chunk.start = start;
    chunk.mono.resize(static_cast<std::size_t>(got));
    pcm_.resize(static_cast<std::size_t>(got * channels));
    for (std::int64_t f = 0; f < got; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) {
            // Without the clamp a sample of 1.2 would scale to 39320, beyond what 16 bits hold.
            float s =
                std::clamp(interleaved_[static_cast<std::size_t>(f * channels + c)], -1.0f, 1.0f);
            sum += s;
            pcm_[static_cast<std::size_t>(f * channels + c)] =
                static_cast<std::int16_t>(std::lrint(s * 32767.0f));
        }
        chunk.mono[static_cast<std::size_t>(f)] = sum / static_cast<float>(channels);
    }
    // OpenAL copies the data, so pcm_ can be reused for the next buffer. Anything but mono is sent
    // as stereo, so the file must have one or two channels.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(std::int16_t)), sample_rate());
    alSourceQueueBuffers(source, 1, &buffer);
    queued_.push_back(std::move(chunk));
    return true;
}

std::int64_t AlStream::queue_offset(unsigned source) const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // AL counts from the first buffer still queued, processed or not; previous_ came before it.
    return static_cast<std::int64_t>(previous_.size()) + offset;
}

std::int64_t AlStream::position(unsigned source) const {
    std::int64_t offset = queue_offset(source) - static_cast<std::int64_t>(previous_.size());
    for (const Chunk& c : queued_) {
        auto n = static_cast<std::int64_t>(c.mono.size());
        // A chunk that spans a loop's join runs past the file's length, hence the modulo: start
        // 88200 plus offset 15000 in 100000 frames is frame 3200.
        if (offset < n) return (c.start + offset) % frames();
        offset -= n;
    }
    // Also keeps the modulo below from dividing by zero, as an empty file never gets a chunk
    // queued.
    if (queued_.empty()) return 0;
    return (queued_.back().start + static_cast<std::int64_t>(queued_.back().mono.size())) %
           frames();
}

bool AlStream::window_at(std::int64_t frame, std::span<float> out) const {
    // The decoded chunks in play order, each with the file frame it starts at.
    struct Piece {
        std::int64_t start;
        const std::vector<float>* mono;
    };
    std::vector<Piece> pieces;
    if (!previous_.empty()) pieces.push_back({previous_start_, &previous_});
    for (const Chunk& c : queued_) pieces.push_back({c.start, &c.mono});
    // Where `frame` falls in the run of pieces (a loop's join may sit between two of them).
    std::int64_t at = -1, offset = 0;
    for (const Piece& p : pieces) {
        const auto n = static_cast<std::int64_t>(p.mono->size());
        if (frame >= p.start && frame < p.start + n) {
            at = offset + (frame - p.start);
            break;
        }
        offset += n;
    }
    if (at < 0) return false;
    // Puts the wanted frame at out[size / 2]; with 1024 samples, 512 come before it.
    const std::int64_t first = at - static_cast<std::int64_t>(out.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::int64_t k = first + static_cast<std::int64_t>(i);
        float value = 0.0f;
        for (const Piece& p : pieces) {
            const auto n = static_cast<std::int64_t>(p.mono->size());
            // A negative k, before the oldest piece, only falls further as lengths are subtracted,
            // so it stays silent.
            if (k >= 0 && k < n) {
                value = (*p.mono)[static_cast<std::size_t>(k)];
                break;
            }
            k -= n;
        }
        out[i] = value;
    }
    return true;
}

void AlStream::window(unsigned source, std::span<float> out) const {
    // Works from the source's offset rather than a file frame, so it needs no search for the
    // centre. With 22050 frames in previous_ and an offset of 100, the centre is index 22150, the
    // queue's own frame 100.
    const std::int64_t first = queue_offset(source) - static_cast<std::int64_t>(out.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::int64_t at = first + static_cast<std::int64_t>(i);
        float value = 0.0f;
        if (at >= 0 && at < static_cast<std::int64_t>(previous_.size())) {
            value = previous_[static_cast<std::size_t>(at)];
        } else if (at >= 0) {
            at -= static_cast<std::int64_t>(previous_.size());
            for (const Chunk& c : queued_) {
                auto n = static_cast<std::int64_t>(c.mono.size());
                if (at < n) {
                    value = c.mono[static_cast<std::size_t>(at)];
                    break;
                }
                at -= n;
            }
        }
        out[i] = value;
    }
}

}  // namespace zv
