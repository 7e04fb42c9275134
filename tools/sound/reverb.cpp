/*
 * Runs each sample through damped combs in parallel, averages them, and passes the result through
 * the all-passes in series. The lines are sized once, from the sample rate. They keep their
 * contents between calls, so a second wet() starts with what is left of the first one's tail.
 */
#include "sound/reverb.h"

namespace zv {

namespace {
// Delay lengths at 44.1 kHz, mutually prime so the combs' echoes do not pile up on one another.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
constexpr int kAllPasses[] = {556, 441, 341};
}  // namespace

// Sizes 0 to 1 give a feedback of 0.7 to 0.98, below 1 so that echoes die away.
Reverb::Reverb(int sample_rate, float size, float damping)
    : feedback_(0.7f + 0.28f * size), damping_(damping) {
    const double scale = sample_rate / 44100.0;
    for (int n : kCombs)
        combs_.push_back(Comb{std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
    for (int n : kAllPasses)
        allpasses_.push_back(
            AllPass{std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
}

float Reverb::step(float in) {
    float out = 0.0f;
    for (Comb& c : combs_) {
        float y = c.line[c.at];
        // A one-pole low-pass inside the loop: every round trip loses more treble.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.line[c.at] = in + c.store * feedback_;
        if (++c.at == c.line.size()) c.at = 0;
        out += y;
    }
    out *= 1.0f / static_cast<float>(combs_.size());
    for (AllPass& a : allpasses_) {
        float delayed = a.line[a.at];
        float y = delayed - 0.5f * out;
        a.line[a.at] = out + 0.5f * delayed;
        if (++a.at == a.line.size()) a.at = 0;
        out = y;
    }
    return out;
}

SoundBuffer Reverb::wet(const SoundBuffer& buffer) {
    SoundBuffer out = buffer;
    out.process([this](float s, std::size_t) { return step(s); });
    return out;
}

}  // namespace zv
