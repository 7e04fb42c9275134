/*
 * Renders one note sample by sample and adds it into the caller's buffer. A pitch, bent by vibrato
 * and slide, drives either a stack of detuned oscillators or an FM sine pair; the optional square
 * and sub sines are mixed in, then come the low-pass filter (skipped for FM), drive and the
 * amplitude envelope. All running state is local to the call, so only the buffer and the random
 * source carry over from note to note.
 */
#include "sound/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "sound/svf_filter.h"

namespace zv {

namespace {
constexpr double kTau = 2.0 * std::numbers::pi;
// Filter coefficients are recomputed this often (samples): a tan() per sample buys nothing audible.
constexpr int kControlEvery = 8;

// Attack, decay to the sustain level, release; exponential segments stepped by multiplication.
class Envelope {
  public:
    Envelope(const Patch& p, int rate)
        : attack_step_(1.0 / std::max(1.0, p.attack * rate)),
          sustain_(p.sustain),
          decay_fall_(std::exp(-1.0 / (std::max(p.decay, 1e-4) * rate))),
          release_fall_(std::exp(-1.0 / (std::max(p.release, 1e-4) * rate))) {}

    // Steps one sample, so it must be called exactly once per sample. The attack is a straight
    // ramp; release multiplies whatever level was reached, so a note let go mid-attack fades from
    // there without a jump.
    double next(bool held) {
        if (!held) {
            level_ *= release_fall_;
        } else if (attacking_) {
            level_ += attack_step_;
            if (level_ >= 1.0) {
                level_ = 1.0;
                attacking_ = false;
            }
        } else {
            // above_ runs from 1 towards 0 and scales the gap over the sustain level: with sustain
            // 0.7 and above_ at 0.5 the level is 0.85.
            above_ *= decay_fall_;
            level_ = sustain_ + (1.0 - sustain_) * above_;
        }
        return level_;
    }

  private:
    double attack_step_, sustain_, decay_fall_, release_fall_;
    double level_ = 0.0, above_ = 1.0;
    bool attacking_ = true;
};

}  // namespace

// At x = 3 the fraction is 3 * 36 / 108 = 1, so the clamps join it without a step; past that it
// would keep growing.
float soft_clip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

double midi_to_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void SynthVoice::play(SoundBuffer& out, double at, double length, double frequency, float velocity,
                      const Patch& p, SynthRandom& random) {
    const int rate = out.rate();
    const long long start = out.frame_at(at);
    const double total = length + p.release * 5.0;
    const auto n = static_cast<long long>(total * rate);

    std::vector<Oscillator> osc;
    std::vector<double> detune;
    for (int u = 0; u < std::max(1, p.unison); ++u) {
        osc.emplace_back(p.wave, random.uniform());
        // Spaces the copies evenly about the note: three copies over 20 cents sit at -10, 0 and
        // +10.
        double spread =
            p.unison > 1 ? (static_cast<double>(u) / (p.unison - 1) - 0.5) * p.detune_cents : 0.0;
        detune.push_back(std::pow(2.0, spread / 1200.0));
    }
    Oscillator square(Oscillator::Wave::Square, random.uniform());
    double sub_phase = 0.0, fm_phase = 0.0, mod_phase = 0.0;
    SvfFilter filter(SvfFilter::Mode::LowPass);
    const double tracked = p.cutoff * (1.0 + p.key_track * (frequency / 261.6 - 1.0));
    const float norm = 1.0f / std::sqrt(static_cast<float>(osc.size()));
    Envelope amp(p, rate);
    // The filter envelope moves once per control step, so its fall covers kControlEvery samples at
    // a time.
    const double filter_fall = std::exp(-kControlEvery / (std::max(p.filter_decay, 1e-4) * rate));
    double filter_env = 1.0;
    // Scales the drive so that an input of 1 still comes out as 1.
    const float drive_norm = p.drive > 0.0f ? 1.0f / soft_clip(1.0f + p.drive) : 1.0f;
    const double fm_fall = std::exp(-1.0 / (std::max(p.fm_decay, 1e-4) * rate));
    double fm_env = 1.0;
    const bool modulated = p.vibrato_cents > 0.0 || p.bend_cents != 0.0;

    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const bool held = t < length;
        const double env = amp.next(held);
        // Testing held matters: a slow attack starts below this threshold and would otherwise end
        // the note at once.
        if (!held && env < 1e-4) break;

        double f = frequency;
        if (modulated) {
            double cents = 0.0;
            if (p.vibrato_cents > 0.0 && t > p.vibrato_delay)
                cents += p.vibrato_cents * std::min(1.0, (t - p.vibrato_delay) / 0.3) *
                         fast_sine(p.vibrato_rate * t);
            if (p.bend_cents != 0.0)
                cents += p.bend_cents * std::exp(-t / std::max(p.bend_time, 1e-4));
            f *= std::exp2(cents / 1200.0);
        }

        double s = 0.0;
        if (p.fm) {
            const double index = p.fm_index * fm_env;
            fm_env *= fm_fall;
            // Phases are accumulated rather than computed from t, so a changing pitch bends the
            // wave without jumps.
            mod_phase += f * p.fm_ratio / rate;
            fm_phase += f / rate;
            s = fast_sine(fm_phase + index * fast_sine(mod_phase) / kTau);
        } else {
            for (std::size_t u = 0; u < osc.size(); ++u) s += osc[u].next(f * detune[u], rate);
            s *= norm;
        }
        if (p.square_mix > 0.0f) s += p.square_mix * square.next(f * 0.5, rate);
        if (p.sine_sub > 0.0f) {
            sub_phase += f * 0.5 / rate;
            s += p.sine_sub * fast_sine(sub_phase);
        }
        // True at i = 0, so the coefficients are set before the first sample is filtered.
        if (i % kControlEvery == 0 && !p.fm) {
            filter.set(tracked + p.cutoff_env * filter_env, p.resonance, rate);
            filter_env *= filter_fall;
        }
        float y = p.fm ? static_cast<float>(s) : filter.process(static_cast<float>(s));
        if (p.drive > 0.0f) y = soft_clip(y * (1.0f + p.drive)) * drive_norm;
        out.add(start + i, y * static_cast<float>(env) * velocity * p.gain);
    }
}

}  // namespace zv
