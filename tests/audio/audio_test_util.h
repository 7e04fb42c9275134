#pragma once

// Small fixtures shared by the audio tests: tones made in memory and sound files in a temporary
// folder that goes with the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace zv::testing {

// `seconds` of a sine at `frequency` Hz, amplitude `amplitude`, the same on every channel.
inline std::vector<float> tone(double frequency, int sample_rate, double seconds, int channels = 1,
                               float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sample_rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * channels + c] =
                amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                        static_cast<double>(f) / sample_rate));
    return samples;
}

inline double rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("zorvant_audio_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace zv::testing
