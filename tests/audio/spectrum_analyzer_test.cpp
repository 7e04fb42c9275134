#include "audio/spectrum_analyzer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio_test_util.h"

namespace zv {
namespace {

TEST(SpectrumAnalyzerTest, ASineOnABinReadsItsAmplitudeThere) {
    struct Case {
        std::size_t bins;
        double bin;  // where the sine falls
        float amplitude;
    };
    for (Case c : {Case{512, 23.0, 1.0f}, Case{512, 100.0, 0.25f}, Case{64, 10.0, 0.5f}}) {
        SCOPED_TRACE(c.bins);
        SpectrumAnalyzer analyzer(c.bins);
        std::vector<float> window(analyzer.window_size());
        for (std::size_t i = 0; i < window.size(); ++i)
            window[i] = c.amplitude * static_cast<float>(std::sin(
                                          2.0 * std::numbers::pi * c.bin * static_cast<double>(i) /
                                          static_cast<double>(window.size())));
        std::vector<float> out(c.bins);
        analyzer.analyze(window, out);
        const auto peak =
            static_cast<std::size_t>(std::max_element(out.begin(), out.end()) - out.begin());
        EXPECT_EQ(peak, static_cast<std::size_t>(c.bin));
        EXPECT_NEAR(out[peak], c.amplitude, 0.02 * c.amplitude);
        // The Hamming window keeps the rest 40 dB down a few bins away.
        EXPECT_LT(out[peak + 4], 0.01f * c.amplitude);
    }
}

TEST(SpectrumAnalyzerTest, SilenceAndAShortOutput) {
    SpectrumAnalyzer analyzer(512);
    std::vector<float> window(analyzer.window_size(), 0.0f);
    std::vector<float> out(600, 7.0f);
    analyzer.analyze(window, out);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST(SpectrumAnalyzerTest, GatherCentresOnTheFrameMixesToMonoAndWrapsLoops) {
    // Stereo frame f holds f on both sides, so its mono mix is f.
    std::vector<float> stereo;
    for (int f = 0; f < 10; ++f) {
        stereo.push_back(static_cast<float>(f));
        stereo.push_back(static_cast<float>(f));
    }
    std::vector<float> window(4);
    SpectrumAnalyzer::gather(stereo, 2, 5, false, window);
    EXPECT_EQ(window, (std::vector<float>{3, 4, 5, 6}));
    SpectrumAnalyzer::gather(stereo, 2, 1, false, window);
    EXPECT_EQ(window, (std::vector<float>{0, 0, 1, 2}));  // before the start: silence
    SpectrumAnalyzer::gather(stereo, 2, 1, true, window);
    EXPECT_EQ(window, (std::vector<float>{9, 0, 1, 2}));  // a loop: the end comes before the start
}

}  // namespace
}  // namespace zv
