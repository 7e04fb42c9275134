#pragma once

// A state-variable filter (the trapezoidal, "zero-delay" form): low, band and high pass from one
// state, stable while its cutoff sweeps every sample, which the plucks and the wah need.

namespace zv {

class SvfFilter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };

    explicit SvfFilter(Mode mode = Mode::LowPass) : mode_(mode) {}

    // `cutoff` in Hz (kept below Nyquist); `resonance` is Q, 0.707 flat.
    void set(double cutoff, double resonance, int sample_rate);
    float process(float in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case Mode::LowPass:
                return static_cast<float>(v2);
            case Mode::BandPass:
                return static_cast<float>(v1);
            case Mode::HighPass:
                return static_cast<float>(in - k_ * v1 - v2);
        }
        return 0.0f;
    }
    void reset() { ic1_ = ic2_ = 0.0; }

  private:
    Mode mode_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.414;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace zv
