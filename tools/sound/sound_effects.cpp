#include "sound/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/oscillator.h"
#include "sound/reverb.h"
#include "sound/svf_filter.h"
#include "sound/synth_random.h"
#include "sound/synth_voice.h"

namespace zv {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A decaying sine partial added from `at` seconds.
void partial(SoundBuffer& out, double at, double frequency, double amplitude, double decay,
             double length) {
    const long long start = out.frame_at(at);
    const auto n = static_cast<long long>(length * out.rate());
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / out.rate();
        double attack = std::min(1.0, t / 0.0005);
        out.add(start + i, static_cast<float>(amplitude * attack * std::exp(-t / decay) *
                                              std::sin(kTau * frequency * t)));
    }
}

// Filtered noise with an exponential decay added from `at` seconds.
void noise_burst(SoundBuffer& out, SynthRandom& random, double at, double length, double decay,
                 double amplitude, SvfFilter::Mode mode, double cutoff, double q) {
    SvfFilter filter(mode);
    filter.set(cutoff, q, out.rate());
    const long long start = out.frame_at(at);
    const auto n = static_cast<long long>(length * out.rate());
    for (long long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / out.rate();
        double attack = std::min(1.0, t / 0.0005);
        out.add(start + i, filter.process(random.bipolar()) *
                               static_cast<float>(amplitude * attack * std::exp(-t / decay)));
    }
}

void finish_one_shot(SoundBuffer& out, float peak) {
    out.normalize_peak(peak);
    out.fade_out(0.01);
}

void add_room(SoundBuffer& out, float size, float amount) {
    Reverb room(out.rate(), size, 0.5f);
    out.mix(room.wet(out), amount);
}

}  // namespace

// Firing pulses at 30 Hz (a six-cylinder four-stroke at 600 rpm), each a thump through the
// exhaust's resonances plus the clatter of diesel injection, cylinders a little unequal. The two
// seconds hold 60 firings, ten rounds of the six cylinders, so every part repeats exactly.
SoundBuffer SoundEffects::engine(std::uint64_t seed) {
    constexpr int kFirings = 60;
    constexpr double kSeconds = 2.0;
    SoundBuffer pulses = SoundBuffer::of_seconds(kRate, kSeconds, true);
    SoundBuffer clatter = SoundBuffer::of_seconds(kRate, kSeconds, true);
    SynthRandom random(seed);
    double cylinder[6];
    for (double& c : cylinder) c = random.range(0.82, 1.12);
    const double spacing = static_cast<double>(pulses.size()) / kFirings;  // 1470 samples, exactly
    for (int k = 0; k < kFirings; ++k) {
        // Half a spacing in, so the loop's join falls between firings, where the sound is calm.
        const long long at = std::llround((k + 0.5) * spacing);
        const double strength = cylinder[k % 6] * random.range(0.95, 1.05);
        for (long long i = 0; i < 260; ++i) {
            double t = static_cast<double>(i) / kRate;
            // A sharp push of gas, then the pipe pulling back.
            double push =
                std::sin(std::numbers::pi * std::min(1.0, t / 0.0012)) * (t < 0.0012 ? 1.0 : 0.0);
            double pull = t >= 0.0012 ? -0.3 * std::exp(-(t - 0.0012) / 0.002) : 0.0;
            pulses.add(at + i, static_cast<float>((push + pull) * strength));
        }
        for (long long i = 0; i < 200; ++i) {
            double t = static_cast<double>(i) / kRate;
            clatter.add(at + 40 + i,
                        static_cast<float>(random.bipolar() * strength * std::exp(-t / 0.0012)));
        }
    }
    SoundBuffer out = SoundBuffer::of_seconds(kRate, kSeconds, true);
    struct Resonance {
        double frequency, q, gain;
    };
    // The low two are the rumble; the upper two carry the engine on a phone's small speaker.
    for (Resonance r : {Resonance{68.0, 1.4, 1.0}, Resonance{150.0, 3.0, 0.55},
                        Resonance{410.0, 3.0, 0.5}, Resonance{880.0, 2.5, 0.3}}) {
        SoundBuffer body = pulses;
        SvfFilter band(SvfFilter::Mode::BandPass);
        band.set(r.frequency, r.q, kRate);
        body.process([&](float s, std::size_t) { return band.process(s); });
        out.mix(body, static_cast<float>(r.gain));
    }
    SvfFilter knock(SvfFilter::Mode::BandPass);
    knock.set(2300.0, 1.2, kRate);
    clatter.process([&](float s, std::size_t) { return knock.process(s); });
    out.mix(clatter, 0.9f);
    // The block's own rumble: the half-order of a four-stroke, a whole number of turns round.
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] += static_cast<float>(0.12 * std::sin(kTau * 15.0 * t) +
                                     0.05 * std::sin(kTau * 45.0 * t + 1.0));
    }
    SvfFilter dc(SvfFilter::Mode::HighPass);
    dc.set(22.0, 0.7, kRate);
    out.normalize_peak(1.0f);
    out.process([&](float s, std::size_t) { return std::tanh(1.8f * dc.process(s)); });
    out.normalize_peak(0.9f);
    return out;
}

// A short, soft tick: what a finger on glass would sound like if glass were wood.
SoundBuffer SoundEffects::click(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 0.06);
    SynthRandom random(seed);
    partial(out, 0.0, 1850.0, 0.6, 0.007, 0.06);
    partial(out, 0.0, 3700.0, 0.25, 0.003, 0.06);
    partial(out, 0.0, 620.0, 0.3, 0.012, 0.06);
    noise_burst(out, random, 0.0, 0.01, 0.0012, 0.5, SvfFilter::Mode::HighPass, 3000.0, 0.7);
    finish_one_shot(out, 0.8f);
    return out;
}

// Two dull, descending buzzes: "no".
SoundBuffer SoundEffects::locked_level(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 0.45);
    SynthRandom random(seed);
    Patch buzz;
    buzz.wave = Oscillator::Wave::Square;
    buzz.attack = 0.004;
    buzz.decay = 0.1;
    buzz.sustain = 0.6;
    buzz.release = 0.03;
    buzz.cutoff = 900.0;
    buzz.cutoff_env = 1200.0;
    buzz.filter_decay = 0.05;
    buzz.sine_sub = 0.4f;
    SynthVoice::play(out, 0.0, 0.11, 196.0, 1.0f, buzz, random);
    SynthVoice::play(out, 0.16, 0.17, 147.0, 1.0f, buzz, random);
    partial(out, 0.0, 120.0, 0.5, 0.03, 0.15);  // the knock of a locked door
    finish_one_shot(out, 0.75f);
    return out;
}

// The truck into a fence: a thud, the crack of the rails, their rattle and a ring of wire.
SoundBuffer SoundEffects::fence_hit(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 0.8);
    SynthRandom random(seed);
    double phase = 0.0;
    for (long long i = 0, n = static_cast<long long>(0.3 * kRate); i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += (55.0 + 70.0 * std::exp(-t / 0.02)) / kRate;
        out.add(i, static_cast<float>(0.9 * std::sin(kTau * phase) * std::exp(-t / 0.07) *
                                      std::min(1.0, t / 0.001)));
    }
    noise_burst(out, random, 0.0, 0.12, 0.025, 0.9, SvfFilter::Mode::BandPass, 1200.0, 0.9);
    for (int k = 0; k < 7; ++k) {
        double at = random.range(0.03, 0.32);
        double amp = random.range(0.2, 0.5) * std::exp(-at / 0.2);
        noise_burst(out, random, at, 0.05, 0.01, amp, SvfFilter::Mode::BandPass,
                    random.range(700.0, 2600.0), 2.0);
    }
    for (double f : {523.0, 1338.0, 2152.0, 2871.0})
        partial(out, 0.0, f * random.range(0.98, 1.02), 0.08, 0.22, 0.8);
    finish_one_shot(out, 0.9f);
    return out;
}

// Two bright beeps; a second apart, looped or repeated, it is the clock running out.
SoundBuffer SoundEffects::time_out_warning(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 1.0);
    SynthRandom random(seed);
    Patch beep;
    beep.wave = Oscillator::Wave::Triangle;
    beep.attack = 0.003;
    beep.decay = 0.2;
    beep.sustain = 0.8;
    beep.release = 0.02;
    beep.cutoff = 6000.0;
    for (double at : {0.0, 0.22}) {
        SynthVoice::play(out, at, 0.13, 1046.5, 1.0f, beep, random);
        partial(out, at, 3139.5, 0.12, 0.05, 0.15);
    }
    finish_one_shot(out, 0.75f);
    return out;
}

// Up a major arpeggio to a held chord with a sparkle on top: delivered.
SoundBuffer SoundEffects::finish(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 2.8);
    SynthRandom random(seed);
    Patch bell;
    bell.fm = true;
    bell.fm_ratio = 3.5;
    bell.fm_index = 2.0;
    bell.fm_decay = 0.3;
    bell.attack = 0.003;
    bell.decay = 0.6;
    bell.sustain = 0.0;
    bell.release = 0.4;
    Patch brass;
    brass.wave = Oscillator::Wave::Saw;
    brass.unison = 2;
    brass.detune_cents = 10;
    brass.attack = 0.02;
    brass.decay = 0.5;
    brass.sustain = 0.7;
    brass.release = 0.35;
    brass.cutoff = 1400.0;
    brass.cutoff_env = 2200.0;
    brass.filter_decay = 0.3;
    brass.gain = 0.5f;
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        SynthVoice::play(out, 0.11 * i, 0.1, midi_to_hz(notes[i]), 0.9f, bell, random);
        SynthVoice::play(out, 0.11 * i, 0.09, midi_to_hz(notes[i] - 12), 0.6f, brass, random);
    }
    for (double n : {60.0, 64.0, 67.0, 72.0})
        SynthVoice::play(out, 0.44, 1.5, midi_to_hz(n), 0.8f, brass, random);
    SynthVoice::play(out, 0.44, 0.3, midi_to_hz(84), 1.0f, bell, random);
    SynthVoice::play(out, 0.6, 0.2, midi_to_hz(91), 0.6f, bell, random);
    SynthVoice::play(out, 0.72, 0.2, midi_to_hz(96), 0.5f, bell, random);
    partial(out, 0.44, 65.0, 0.6, 0.25, 0.8);  // a soft timpani under the chord
    add_room(out, 0.5f, 0.35f);
    finish_one_shot(out, 0.9f);
    return out;
}

// "Wah, wah, wah, waaah": a muted trumpet falling by semitones.
SoundBuffer SoundEffects::game_over(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 3.0);
    SynthRandom random(seed);
    Patch horn;
    horn.wave = Oscillator::Wave::Saw;
    horn.square_mix = 0.2f;
    horn.attack = 0.03;
    horn.decay = 0.3;
    horn.sustain = 0.8;
    horn.release = 0.12;
    horn.cutoff = 500.0;
    horn.cutoff_env = 1600.0;
    horn.filter_decay = 0.18;  // the mute opening and closing: the "wah"
    horn.resonance = 2.0;
    horn.drive = 0.8f;
    horn.bend_cents = -40;
    horn.bend_time = 0.05;
    const double notes[] = {67, 66, 65};  // G4 F#4 F4
    for (int i = 0; i < 3; ++i)
        SynthVoice::play(out, 0.42 * i, 0.32, midi_to_hz(notes[i]), 0.9f, horn, random);
    Patch last = horn;
    last.vibrato_rate = 6.0;
    last.vibrato_cents = 35;
    last.vibrato_delay = 0.25;
    last.filter_decay = 0.6;
    last.release = 0.3;
    SynthVoice::play(out, 1.26, 1.2, midi_to_hz(64), 1.0f, last, random);  // E4, long
    add_room(out, 0.4f, 0.25f);
    finish_one_shot(out, 0.85f);
    return out;
}

// A truck's air horn: two reed-like tones a major third apart, rich in harmonics, through the
// trumpets' resonances. It sags into pitch as the air arrives.
SoundBuffer SoundEffects::horn(std::uint64_t seed) {
    SoundBuffer out = SoundBuffer::of_seconds(kRate, 1.4);
    SynthRandom random(seed);
    Patch reed;
    reed.wave = Oscillator::Wave::Saw;
    reed.unison = 2;
    reed.detune_cents = 6;
    reed.square_mix = 0.25f;
    reed.attack = 0.035;
    reed.decay = 0.3;
    reed.sustain = 0.9;
    reed.release = 0.08;
    reed.cutoff = 3500.0;
    reed.bend_cents = -70;
    reed.bend_time = 0.06;
    reed.vibrato_rate = 7.0;
    reed.vibrato_cents = 5;
    reed.vibrato_delay = 0.1;
    reed.drive = 1.5f;
    SoundBuffer tones = SoundBuffer::of_seconds(kRate, 1.4);
    SynthVoice::play(tones, 0.0, 1.1, 220.0, 1.0f, reed, random);
    SynthVoice::play(tones, 0.005, 1.1, 277.2, 0.9f, reed, random);
    struct Formant {
        double frequency, q;
        float gain;
    };
    for (Formant f :
         {Formant{620.0, 1.3, 1.0f}, Formant{1450.0, 2.2, 0.6f}, Formant{2600.0, 3.0, 0.25f}}) {
        SoundBuffer formant = tones;
        SvfFilter band(SvfFilter::Mode::BandPass);
        band.set(f.frequency, f.q, kRate);
        formant.process([&](float s, std::size_t) { return band.process(s); });
        out.mix(formant, f.gain);
    }
    out.mix(tones, 0.15f);
    finish_one_shot(out, 0.9f);
    return out;
}

// Twenty-four seconds round: wind whose gusts and colour move on whole cycles of the loop, and
// birds calling at seeded moments (a call near the end carries on into the start).
SoundBuffer SoundEffects::ambience(std::uint64_t seed) {
    constexpr double kSeconds = 24.0;
    const int rate = kAmbienceRate;
    SoundBuffer out = SoundBuffer::of_seconds(rate, kSeconds, true);
    SynthRandom random(seed);
    const double phases[] = {random.range(0, kTau), random.range(0, kTau), random.range(0, kTau)};
    SoundBuffer wind = SoundBuffer::of_seconds(rate, kSeconds, true);
    for (float& s : wind.samples()) s = random.bipolar();
    SvfFilter body(SvfFilter::Mode::LowPass);
    SvfFilter whistle(SvfFilter::Mode::BandPass);
    const double n = static_cast<double>(wind.size());
    wind.process([&](float s, std::size_t i) {
        const double x = static_cast<double>(i) / n;  // 0..1 round the loop
        const double gust = 0.55 + 0.25 * std::sin(kTau * 2 * x + phases[0]) +
                            0.12 * std::sin(kTau * 5 * x + phases[1]) +
                            0.08 * std::sin(kTau * 11 * x + phases[2]);
        if (i % 32 == 0) {
            body.set(250.0 + 500.0 * gust, 0.7, rate);
            whistle.set(700.0 + 600.0 * gust, 4.0, rate);
        }
        return static_cast<float>((body.process(s) + 0.15 * whistle.process(s)) * gust);
    });
    out.mix(wind, 1.0f);

    SoundBuffer birds = SoundBuffer::of_seconds(rate, kSeconds, true);
    const int calls = 9 + static_cast<int>(random.index(4));
    for (int c = 0; c < calls; ++c) {
        const double at = random.range(0.0, kSeconds);
        const int kind = static_cast<int>(random.index(3));
        const double pitch = random.range(0.85, 1.2);
        const double level = random.range(0.25, 0.6);
        const int chirps = kind == 1 ? 8 : 2 + static_cast<int>(random.index(4));
        for (int k = 0; k < chirps; ++k) {
            // kind 0 falling whistles, 1 a quick trill, 2 a two-note "tee-too".
            const double len = kind == 1 ? 0.045 : 0.09;
            const double start = at + k * (kind == 1 ? 0.062 : 0.16);
            const double f0 = (kind == 0   ? 3300.0
                               : kind == 1 ? 4100.0
                                           : (k % 2 ? 2300.0 : 2900.0)) *
                              pitch;
            const double f1 = kind == 0 ? f0 * 0.72 : kind == 1 ? f0 * 1.1 : f0 * 0.97;
            double phase = 0.0;
            const long long from = birds.frame_at(start);
            for (long long i = 0, m = static_cast<long long>(len * rate); i < m; ++i) {
                double x = static_cast<double>(i) / static_cast<double>(m);
                phase += (f0 + (f1 - f0) * x) / rate;
                double env = std::sin(std::numbers::pi * x);
                double s = std::sin(kTau * phase) + 0.15 * std::sin(2.0 * kTau * phase);
                birds.add(from + i, static_cast<float>(s * env * env * level));
            }
        }
    }
    out.mix(birds, 0.12f);
    SvfFilter dc(SvfFilter::Mode::HighPass);
    dc.set(30.0, 0.7, rate);
    out.process([&](float s, std::size_t) { return dc.process(s); });
    out.normalize_peak(0.7f);
    return out;
}

}  // namespace zv
