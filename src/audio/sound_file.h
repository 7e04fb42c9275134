#pragma once

// A sound file on disk, read or written through libsndfile: WAV, OGG Vorbis and FLAC. Samples are
// interleaved floats, -1..1. The backend decodes short clips whole and streams long ones through
// one of these; the sound tool writes its clips with one.

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct DecodedSound {
    int channels = 0;
    int sample_rate = 0;
    std::vector<float> samples;  // interleaved

    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0;
    }
};

class SoundFile {
  public:
    enum class Format { Wav16, OggVorbis, Flac16 };

    SoundFile() = default;
    ~SoundFile();
    SoundFile(SoundFile&& other) noexcept;
    SoundFile& operator=(SoundFile&& other) noexcept;
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // "" when open, else what is wrong, naming the file.
    std::string open_read(const std::string& path);
    // The format follows the caller, not the file name. `quality` 0..1 matters for Vorbis only.
    std::string open_write(const std::string& path, Format format, int channels, int sample_rate,
                           double quality = 0.4);
    bool is_open() const { return file_ != nullptr; }
    void close();

    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    std::int64_t frames() const { return frames_; }

    // Up to `frames` frames into `out` (room for frames * channels()); the frames read, 0 at the
    // end.
    std::int64_t read(float* out, std::int64_t frames);
    bool seek(std::int64_t frame);
    // False when the disk refused some of it.
    bool write(const float* samples, std::int64_t frames);

    // The whole file; "" when read, else what is wrong.
    static std::string decode(const std::string& path, DecodedSound& out);

  private:
    void* file_ = nullptr;  // SNDFILE*, kept out of this header
    int channels_ = 0;
    int sample_rate_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace zv
