#pragma once

// Reads a recording of the game's mix while OpenAL Soft's wave writer is still writing it. The
// writer puts placeholder sizes in the file's header until the device closes, so the sound's
// length is taken from the size of the file on disk, not from the header; 16-bit and float
// samples, any number of channels.
//
// Levels are in dB relative to full scale (0 dBFS: a square wave at full scale); silence reads
// kSilenceDb rather than minus infinity, so levels can be printed and compared.

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct MixLevel {
    double rms_db = 0.0;
    double peak_db = 0.0;
    double seconds = 0.0;
};

class WaveRecording {
  public:
    static constexpr double kSilenceDb = -120.0;

    // "" when the file's header could be read, else why not.
    std::string open(const std::string& path);
    const std::string& path() const { return path_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }

    // Frames on disk now.
    std::int64_t frames() const;
    // Interleaved samples of frames [first, last), as far as they are on disk.
    std::vector<float> read(std::int64_t first, std::int64_t last) const;
    MixLevel level(std::int64_t first, std::int64_t last) const;

    static double to_db(double amplitude);
    static MixLevel level_of(const std::vector<float>& samples, int channels, int sample_rate);

  private:
    std::string path_;
    int sample_rate_ = 0;
    int channels_ = 0;
    int bytes_per_sample_ = 0;
    bool is_float_ = false;
    std::int64_t data_offset_ = 0;
};

}  // namespace zv
