#pragma once

// Magnitude spectrum of a stretch of sound, as the radio's bars want it: a real FFT over twice as
// many samples as bins, under a Hamming window (or Blackman-Harris, for the development plot).
// Bin k is centred on k * sample_rate / (2 * bins) Hz; a full-scale sine that falls on a bin reads
// about 1 there, so the values mean the same at any bin count and under either window.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/audio_model.h"

namespace zv {

class SpectrumAnalyzer {
  public:
    explicit SpectrumAnalyzer(std::size_t bins, SpectrumWindow window = SpectrumWindow::Hamming);
    ~SpectrumAnalyzer();
    SpectrumAnalyzer(const SpectrumAnalyzer&) = delete;
    SpectrumAnalyzer& operator=(const SpectrumAnalyzer&) = delete;

    std::size_t bins() const { return bins_; }
    SpectrumWindow window_kind() const { return kind_; }
    std::size_t window_size() const { return 2 * bins_; }

    // `window` holds window_size() mono samples; `out` gets min(out.size(), bins()) magnitudes,
    // zeros past that.
    void analyze(std::span<const float> window, std::span<float> out);

    // The window_size() mono samples of interleaved `samples` centred on `frame`; frames before
    // the start or past the end are silence, or wrap round when the clip loops.
    static void gather(std::span<const float> samples, int channels, long long frame, bool loop,
                       std::span<float> window);

  private:
    std::size_t bins_;
    SpectrumWindow kind_;
    void* config_;  // kiss_fftr_cfg
    std::vector<float> window_;
    float scale_;
    std::vector<float> windowed_;
    std::vector<float> spectrum_;  // interleaved re, im; bins + 1 pairs
};

}  // namespace zv
