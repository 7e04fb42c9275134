#pragma once

// A band-limited oscillator (polyBLEP saw and square), so bass lines and leads stay clean at the
// music's modest sample rate instead of folding their harmonics back as a whine. Inline: the
// synthesisers call it tens of millions of times per track.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv {

// sin(2 pi cycles) to within 1e-6, several times quicker than std::sin.
inline double fast_sine(double cycles) {
    double x = cycles - std::floor(cycles + 0.5);  // -0.5..0.5
    x *= 2.0 * std::numbers::pi;
    // Fold onto -pi/2..pi/2, where the odd series converges fast.
    if (x > 0.5 * std::numbers::pi) x = std::numbers::pi - x;
    if (x < -0.5 * std::numbers::pi) x = -std::numbers::pi - x;
    const double x2 = x * x;
    return x * (1.0 +
                x2 * (-1.0 / 6 + x2 * (1.0 / 120 + x2 * (-1.0 / 5040 +
                                                         x2 * (1.0 / 362880 - x2 / 39916800.0)))));
}

class Oscillator {
  public:
    enum class Wave { Sine, Saw, Square, Triangle };

    explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0) : wave_(wave), phase_(phase) {}

    // The next sample at `frequency` Hz, -1..1.
    float next(double frequency, int sample_rate) {
        const double dt = std::min(0.5, std::abs(frequency) / sample_rate);
        const double t = phase_;
        double v = 0.0;
        switch (wave_) {
            case Wave::Sine:
                v = fast_sine(t);
                break;
            case Wave::Saw:
                v = 2.0 * t - 1.0 - poly_blep(t, dt);
                break;
            case Wave::Square: {
                double t2 = t + 0.5;
                v = (t < 0.5 ? 1.0 : -1.0) + poly_blep(t, dt) - poly_blep(t2 - std::floor(t2), dt);
                break;
            }
            case Wave::Triangle:
                v = 4.0 * std::abs(t - 0.5) - 1.0;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) phase_ -= 1.0;
        return static_cast<float>(v);
    }
    double phase() const { return phase_; }

  private:
    // The correction that rounds off a step of height 2 at phase 0, spread over one sample each
    // side.
    static double poly_blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    Wave wave_;
    double phase_;  // 0..1
};

}  // namespace zv
