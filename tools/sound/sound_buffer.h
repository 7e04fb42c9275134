#pragma once

// Mono samples at a sample rate, being built up by the synthesisers. A circular buffer is a loop:
// what is added past its end wraps round to its start, and process() runs a filter round it twice
// so the filter's state where the loop joins is what it would be if the loop played on. That is
// what makes the engine sound and the ambience loop without a click.

#include <cstddef>
#include <vector>

namespace zv {

class SoundBuffer {
  public:
    SoundBuffer(int sample_rate, std::size_t frames, bool circular = false)
        : rate_(sample_rate), circular_(circular), samples_(frames, 0.0f) {}
    static SoundBuffer of_seconds(int sample_rate, double seconds, bool circular = false);

    int rate() const { return rate_; }
    bool circular() const { return circular_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }

    // The frame nearest `seconds` in.
    long long frame_at(double seconds) const;
    // Adds at frame `at`: wrapped when circular, dropped outside the buffer otherwise.
    void add(long long at, float value) {
        const auto n = static_cast<long long>(samples_.size());
        if (at < 0 || at >= n) {
            if (!circular_ || n == 0) return;
            at %= n;
            if (at < 0) at += n;
        }
        samples_[static_cast<std::size_t>(at)] += value;
    }
    void mix(const SoundBuffer& other, float gain);

    // Runs `fn(sample, frame) -> sample` over every frame in order (twice round a loop, keeping the
    // second pass).
    template <class Fn>
    void process(Fn&& fn) {
        if (circular_)
            for (std::size_t i = 0; i < samples_.size(); ++i) (void)fn(samples_[i], i);
        for (std::size_t i = 0; i < samples_.size(); ++i) samples_[i] = fn(samples_[i], i);
    }

    float peak() const;
    double rms() const;
    void scale(float gain);
    void normalize_peak(float target);
    // Fades the last `seconds` to silence (one-shots end on zero, whatever their tails).
    void fade_out(double seconds);

  private:
    int rate_;
    bool circular_;
    std::vector<float> samples_;
};

}  // namespace zv
