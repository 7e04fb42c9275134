/*
 * Turns cutoff and Q into process()'s coefficients, leaving its running state alone so a sweep
 * carries on smoothly.
 */
#include "sound/svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv {

void SvfFilter::set(double cutoff, double resonance, int sample_rate) {
    // The tangent below shoots up towards infinity at half the sample rate.
    cutoff = std::clamp(cutoff, 10.0, 0.45 * sample_rate);
    const double g = std::tan(std::numbers::pi * cutoff / sample_rate);
    k_ = 1.0 / std::max(resonance, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}  // namespace zv
