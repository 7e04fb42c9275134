/*
 * Synthesises drum hits sample by sample and mixes them into the caller's buffer. The single hits
 * pass a render function to hit(), which fills the cache of takes for that drum on first use and
 * afterwards only copies one, scaled and shifted to its time. riser() writes straight to the
 * output, because its length differs from call to call. Takes are made at the rate of the buffer
 * in the first hit and the cache key holds no rate, so one kit must serve buffers of one sample
 * rate.
 */
#include "sound/drum_kit.h"

#include <cmath>
#include <numbers>

#include "sound/oscillator.h"
#include "sound/svf_filter.h"
#include "sound/synth_voice.h"

namespace zv {

namespace {
// Ratios of the 808's cymbal oscillators, which sound metallic because they share no harmonics.
constexpr double kMetal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

// Hits are cut where they have fallen 30 dB, faded over their last stretch so the cut is silent.
float tail_fade(long long i, long long n) {
    // With n = 1000 the factor is 1 up to frame 800, 0.5 at 900 and 0.005 at 999. A length of 3.5
    // decay times matches the 30 dB, as exp(-3.5) is about 0.03.
    return std::min(1.0f, static_cast<float>(n - i) / (0.2f * static_cast<float>(n)));
}

}  // namespace

void DrumKit::hit(SoundBuffer& out, double at, float velocity, Drum drum, double parameter,
                  const std::function<void(SoundBuffer&)>& make) {
    // A tom's pitch is part of the key, so each pitch gets its own set of takes; drums without a
    // parameter pass 0.
    auto& takes = takes_[{drum, parameter}];
    if (takes.empty()) {
        for (int i = 0; i < kTakes; ++i) {
            // Six seconds leave room for the crash, which lasts 1.1 * 3.5 = 3.85 s. The silence
            // after the sound is trimmed below, so playing a take costs only its sounding frames.
            SoundBuffer take(out.rate(), static_cast<std::size_t>(6 * out.rate()));
            make(take);
            std::vector<float>& samples = take.samples();
            while (!samples.empty() && samples.back() == 0.0f) samples.pop_back();
            takes.push_back(std::move(samples));
        }
    }
    // The choice draws from the same random stream as the noise, so an added hit changes what
    // later takes and choices get.
    const std::vector<float>& take = takes[random_.index(takes.size())];
    const long long start = out.frame_at(at);
    for (std::size_t i = 0; i < take.size(); ++i)
        out.add(start + static_cast<long long>(i), take[i] * velocity);
}

void DrumKit::kick(SoundBuffer& out, double at, float velocity) {
    hit(out, at, velocity, Drum::Kick, 0.0, [this](SoundBuffer& b) { make_kick(b); });
}
void DrumKit::snare(SoundBuffer& out, double at, float velocity) {
    hit(out, at, velocity, Drum::Snare, 0.0, [this](SoundBuffer& b) { make_snare(b); });
}
void DrumKit::clap(SoundBuffer& out, double at, float velocity) {
    hit(out, at, velocity, Drum::Clap, 0.0, [this](SoundBuffer& b) { make_clap(b); });
}
void DrumKit::hat(SoundBuffer& out, double at, float velocity, bool open) {
    // The corner comes down with the sample rate to stay below half of it: at 16000 Hz it is 4800
    // instead of 7000.
    const double hp = std::min(7000.0, 0.3 * out.rate());
    const double decay = open ? tuning_.open_hat_decay : tuning_.hat_decay;
    hit(out, at, velocity, open ? Drum::OpenHat : Drum::Hat, 0.0,
        [this, hp, decay](SoundBuffer& b) { cymbal(b, 0.0, 0.8f, decay, hp, 0.45f); });
}
void DrumKit::shaker(SoundBuffer& out, double at, float velocity) {
    hit(out, at, velocity, Drum::Shaker, 0.0, [this](SoundBuffer& b) { make_shaker(b); });
}
void DrumKit::crash(SoundBuffer& out, double at, float velocity) {
    const double hp = std::min(4000.0, 0.2 * out.rate());
    hit(out, at, velocity, Drum::Crash, 0.0,
        [this, hp](SoundBuffer& b) { cymbal(b, 0.0, 0.7f, 1.1, hp, 0.6f); });
}
void DrumKit::ride(SoundBuffer& out, double at, float velocity) {
    const double hp = std::min(5000.0, 0.25 * out.rate());
    hit(out, at, velocity, Drum::Ride, 0.0, [this, hp](SoundBuffer& b) {
        cymbal(b, 0.0, 0.45f, 0.35, hp, 0.25f);
        make_ride_bell(b);
    });
}
void DrumKit::tom(SoundBuffer& out, double at, float velocity, double pitch) {
    hit(out, at, velocity, Drum::Tom, pitch, [this, pitch](SoundBuffer& b) { make_tom(b, pitch); });
}

void DrumKit::make_kick(SoundBuffer& out) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    const auto n = static_cast<long long>(tuning_.kick_decay * 3.5 * rate);
    // Phase counts cycles and is summed frame by frame because the pitch moves; multiplying the
    // current frequency by t would give the wrong pitch.
    double phase = 0.0;
    SvfFilter click(SvfFilter::Mode::HighPass);
    click.set(1500.0, 0.7, rate);
    // A per-frame factor of exp(-1 / (T * rate)) brings a value to 1/e after T seconds without
    // calling exp in the loop. With the default tuning the pitch is 48 + 92 * 0.37, about 82 Hz,
    // after 35 ms.
    const double sweep_fall = std::exp(-1.0 / (tuning_.kick_sweep * rate));
    const double body_fall = std::exp(-1.0 / (tuning_.kick_decay * rate));
    double sweep = 1.0, body_env = 1.0;
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        phase += (tuning_.kick_end + (tuning_.kick_start - tuning_.kick_end) * sweep) / rate;
        double attack = std::min(1.0, t / 0.0015);  // no step at the hit
        float body = static_cast<float>(fast_sine(phase) * body_env * attack);
        // A 6 ms burst of high-passed noise, added after soft_clip so that the drive on the body
        // does not touch it.
        float tick = t < 0.006
                         ? click.process(random_.bipolar()) * static_cast<float>(1.0 - t / 0.006)
                         : 0.0f;
        float s = soft_clip(1.6f * body) + tick * tuning_.kick_click;
        out.add(start + i, s * velocity * tail_fade(i, n));
        sweep *= sweep_fall;
        body_env *= body_fall;
    }
}

void DrumKit::make_snare(SoundBuffer& out) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    // The rattle's decay sets the length, 0.16 * 3.5 = 0.56 s by default; the two tones die within
    // it.
    const auto n = static_cast<long long>(tuning_.snare_decay * 3.5 * rate);
    SvfFilter bright(SvfFilter::Mode::HighPass);
    bright.set(1800.0, 0.8, rate);
    SvfFilter body(SvfFilter::Mode::BandPass);
    body.set(3500.0, 0.9, rate);
    const double low_fall = std::exp(-1.0 / (0.045 * rate)),
                 high_fall = std::exp(-1.0 / (0.03 * rate));
    const double rattle_fall = std::exp(-1.0 / (tuning_.snare_decay * rate));
    double low = 0.55, high = 0.3, rattle_env = 1.0;
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // The pitch is fixed, so the phase can come straight from t. By default the tones lie at
        // 185 and 329 Hz, and the upper one fades sooner.
        double tone = low * fast_sine(tuning_.snare_tone * t) +
                      high * fast_sine(tuning_.snare_tone * 1.78 * t);
        float noise = random_.bipolar();
        float rattle = 0.6f * bright.process(noise) + 0.5f * body.process(noise);
        double attack = std::min(1.0, t / 0.001);
        out.add(start + i, static_cast<float>((tone + rattle * rattle_env) * attack * velocity) *
                               tail_fade(i, n));
        low *= low_fall;
        high *= high_fall;
        rattle_env *= rattle_fall;
    }
}

void DrumKit::make_clap(SoundBuffer& out) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    const auto n = static_cast<long long>(0.5 * rate);
    SvfFilter band(SvfFilter::Mode::BandPass);
    band.set(1300.0, 1.4, rate);
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Several hands a few milliseconds apart, then the room.
        double env = 0.0;
        // Taking the maximum keeps each burst's peak at 1, where a sum would pile up. The first
        // has fallen to exp(-1.5), about 0.22, when the second starts at 9 ms.
        for (double offset : {0.0, 0.009, 0.018})
            if (t >= offset) env = std::max(env, std::exp(-(t - offset) / 0.006));
        if (t >= 0.026) env = std::max(env, 0.8 * std::exp(-(t - 0.026) / 0.11));
        out.add(start + i,
                band.process(random_.bipolar()) * static_cast<float>(env * 2.2 * velocity));
    }
}

void DrumKit::cymbal(SoundBuffer& out, double at, float velocity, double decay, double highpass,
                     float noise_mix) {
    const int rate = out.rate();
    const long long start = out.frame_at(at);
    const auto n = static_cast<long long>(decay * 3.5 * rate);
    SvfFilter high(SvfFilter::Mode::HighPass);
    high.set(highpass, 0.9, rate);
    // A second high-pass in series cuts the low end of the squares more steeply than one would.
    SvfFilter high2(SvfFilter::Mode::HighPass);
    high2.set(highpass, 0.7, rate);
    // The metal: six squares at inharmonic ratios, raised a little to sit above the snare.
    double phase[std::size(kMetal)] = {};
    double step[std::size(kMetal)];
    // The squares run from 349 to 1360 Hz, so at audio rates a step is far below 1 and one
    // subtraction is enough to wrap the phase.
    for (std::size_t k = 0; k < std::size(kMetal); ++k) step[k] = kMetal[k] * 1.7 / rate;
    const double fall = std::exp(-1.0 / (decay * rate));
    double env = 1.0;
    for (long long i = 0; i < n; ++i) {
        float metal = 0.0f;
        for (std::size_t k = 0; k < std::size(kMetal); ++k) {
            phase[k] += step[k];
            if (phase[k] >= 1.0) phase[k] -= 1.0;
            metal += phase[k] < 0.5 ? 1.0f : -1.0f;
        }
        // The 1/6 is one over the size of kMetal and keeps the sum within -1 to 1, so it must
        // change with the table. The mix weights add up to 1: the hats' 0.45 noise leaves 0.55
        // metal.
        float raw = metal * (1.0f / 6.0f) * (1.0f - noise_mix) + random_.bipolar() * noise_mix;
        double attack = std::min(1.0, static_cast<double>(i) / (0.0008 * rate));
        out.add(start + i, high2.process(high.process(raw)) *
                               static_cast<float>(env * attack * velocity) * tail_fade(i, n));
        env *= fall;
    }
}

void DrumKit::make_shaker(SoundBuffer& out) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    const auto n = static_cast<long long>(0.07 * rate);
    SvfFilter high(SvfFilter::Mode::HighPass);
    high.set(std::min(6000.0, 0.3 * rate), 0.7, rate);
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Squared below, this half sine is 0 at both ends and 1 at 35 ms, so the shaker needs no
        // separate attack or tail fade.
        double env = std::sin(std::numbers::pi * t / 0.07);
        out.add(start + i,
                high.process(random_.bipolar()) * static_cast<float>(env * env * 0.5 * velocity));
    }
}

// The bell of the ride.
void DrumKit::make_ride_bell(SoundBuffer& out) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    const double fall = std::exp(-1.0 / (0.12 * rate));
    double env = 0.08 * velocity;
    for (long long i = 0, n = static_cast<long long>(0.4 * rate); i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        // Both sines start at zero phase, so the bell needs no attack ramp.
        double s = fast_sine(2350.0 * t) + 0.5 * fast_sine(3520.0 * t);
        out.add(start + i, static_cast<float>(s * env) * tail_fade(i, n));
        env *= fall;
    }
}

void DrumKit::make_tom(SoundBuffer& out, double pitch) {
    const int rate = out.rate();
    const long long start = 0;
    const float velocity = 1.0f;
    double phase = 0.0;
    const double bend_fall = std::exp(-1.0 / (0.03 * rate)), fall = std::exp(-1.0 / (0.22 * rate));
    // The pitch starts half as high again: a 100 Hz tom begins at 150 Hz and is near 118 Hz after
    // 30 ms. The length below, 0.77 s, is 3.5 times the 0.22 s decay.
    double bend = 0.5, env = 1.0;
    for (long long i = 0, n = static_cast<long long>(0.77 * rate); i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        phase += pitch * (1.0 + bend) / rate;
        float s = static_cast<float>(fast_sine(phase) * env * std::min(1.0, t / 0.001));
        out.add(start + i, soft_clip(1.4f * s) * 0.8f * velocity * tail_fade(i, n));
        bend *= bend_fall;
        env *= fall;
    }
}

void DrumKit::riser(SoundBuffer& out, double at, double seconds, float velocity) {
    const int rate = out.rate();
    const long long start = out.frame_at(at);
    const auto n = static_cast<long long>(seconds * rate);
    SvfFilter band(SvfFilter::Mode::BandPass);
    for (long long i = 0; i < n; ++i) {
        double x = static_cast<double>(i) / static_cast<double>(n);
        // The band climbs evenly in pitch: 300 Hz at the start, about 1342 halfway, close to 6000
        // at the end. Frame 0 passes the test, so the filter is set before its first sample; steps
        // of 16 frames spare most of the pow calls.
        if (i % 16 == 0) band.set(300.0 * std::pow(20.0, x), 2.0, rate);
        // Squaring x holds the loudness back: a quarter at halfway, nearly full at the last frame.
        out.add(start + i, band.process(random_.bipolar()) * static_cast<float>(x * x * velocity));
    }
}

}  // namespace zv
