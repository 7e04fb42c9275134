/*
 * Turns a block of mono samples into one amplitude per frequency bin. The constructor fixes the
 * bin count, fills the window table and derives a single scale factor from it; analyze then reuses
 * these along with scratch buffers held in the object, so two threads must not run it on one
 * instance at once. gather needs no instance: it cuts the mono block that analyze expects out of
 * an interleaved clip.
 */
#include "audio/spectrum_analyzer.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace zv {

namespace {

double window_at(SpectrumWindow kind, std::size_t i, std::size_t n) {
    // The constructor raises bins to at least 1, so n is 2 or more and the divisor cannot be zero.
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
    switch (kind) {
        case SpectrumWindow::BlackmanHarris:
            return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2.0 * x) -
                   0.01168 * std::cos(3.0 * x);
        case SpectrumWindow::Hamming:
            break;
    }
    return 0.54 - 0.46 * std::cos(x);
}

}  // namespace

// bins_ is declared first in the class, so the later initialisers can size the FFT and the buffers
// from it.
SpectrumAnalyzer::SpectrumAnalyzer(std::size_t bins, SpectrumWindow window)
    : bins_(std::max<std::size_t>(bins, 1)),
      kind_(window),
      config_(kiss_fftr_alloc(static_cast<int>(2 * bins_), 0, nullptr, nullptr)),
      window_(2 * bins_),
      windowed_(2 * bins_),
      spectrum_(2 * (bins_ + 1)) {
    const std::size_t n = window_size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        window_[i] = static_cast<float>(window_at(kind_, i, n));
        sum += window_[i];
    }
    // A sine of amplitude A on a bin gives |X| = A * sum(w) / 2.
    scale_ = static_cast<float>(2.0 / sum);
}

SpectrumAnalyzer::~SpectrumAnalyzer() { kiss_fftr_free(config_); }

void SpectrumAnalyzer::analyze(std::span<const float> window, std::span<float> out) {
    assert(window.size() == window_size());
    for (std::size_t i = 0; i < windowed_.size(); ++i) windowed_[i] = window[i] * window_[i];
    auto* freq = reinterpret_cast<kiss_fft_cpx*>(spectrum_.data());
    kiss_fftr(static_cast<kiss_fftr_cfg>(config_), windowed_.data(), freq);
    // The FFT yields bins + 1 values; the last one, at half the sample rate, is not reported.
    std::size_t n = std::min(out.size(), bins_);
    for (std::size_t k = 0; k < n; ++k) out[k] = std::hypot(freq[k].r, freq[k].i) * scale_;
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
}

void SpectrumAnalyzer::gather(std::span<const float> samples, int channels, long long frame,
                              bool loop, std::span<float> window) {
    const long long frames = channels > 0 ? static_cast<long long>(samples.size()) / channels : 0;
    // A window of 1024 around frame 100 starts at 100 - 512 = -412, which puts the frame itself at
    // index 512.
    const long long first = frame - static_cast<long long>(window.size() / 2);
    const float mix = channels > 0 ? 1.0f / static_cast<float>(channels) : 0.0f;
    for (std::size_t i = 0; i < window.size(); ++i) {
        long long f = first + static_cast<long long>(i);
        // The remainder of a negative number is negative or zero, hence the second step: with 10
        // frames, -3 gives -3, then 7.
        if (loop && frames > 0) f = ((f % frames) + frames) % frames;
        if (f < 0 || f >= frames) {
            window[i] = 0.0f;
            continue;
        }
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += samples[static_cast<std::size_t>(f * channels + c)];
        window[i] = sum * mix;
    }
}

}  // namespace zv
