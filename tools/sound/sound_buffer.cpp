/*
 * Works on whole buffers in place: mixing, measuring level, scaling and fading, with
 * normalize_peak() feeding what peak() finds into scale().
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace zv {

SoundBuffer SoundBuffer::of_seconds(int sample_rate, double seconds, bool circular) {
    return SoundBuffer(sample_rate, static_cast<std::size_t>(std::llround(seconds * sample_rate)),
                       circular);
}

long long SoundBuffer::frame_at(double seconds) const { return std::llround(seconds * rate_); }

void SoundBuffer::mix(const SoundBuffer& other, float gain) {
    // Stops at the shorter buffer and lines both up at frame 0; nothing wraps, even when circular.
    std::size_t n = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < n; ++i) samples_[i] += other.samples_[i] * gain;
}

float SoundBuffer::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

double SoundBuffer::rms() const {
    if (samples_.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples_.size()));
}

void SoundBuffer::scale(float gain) {
    for (float& s : samples_) s *= gain;
}

void SoundBuffer::normalize_peak(float target) {
    float p = peak();
    // Silence has a peak of 0 and is left as it is, since dividing by it would give an infinite
    // gain.
    if (p > 0.0f) scale(target / p);
}

void SoundBuffer::fade_out(double seconds) {
    auto n = std::min<std::size_t>(samples_.size(), static_cast<std::size_t>(seconds * rate_));
    for (std::size_t i = 0; i < n; ++i) {
        // With n = 100 the last sample is multiplied by 0, the one before it by 0.0001 and the
        // fade's first by about 0.98.
        float g = static_cast<float>(i) / static_cast<float>(n);  // 0 at the very end
        samples_[samples_.size() - 1 - i] *= g * g;
    }
}

}  // namespace zv
