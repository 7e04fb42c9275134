/*
 * Finds the sample data of a wave file by walking its chunks, then serves sample ranges and
 * loudness from it. open has to succeed first, since it stores the path, sample format and data
 * offset that frames and read depend on. The file is not kept open between calls: each query looks
 * at the disk again, so a later one can see more frames. level joins read and level_of, and
 * level_of also works alone on a buffer of samples.
 */
#include "audio/wave_recording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zv {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Wave files store the low byte first: 80 BB 00 00 reads as 0x0000BB80, which is 48000. Building
// the number by shifts works whatever the machine's own byte order is.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::string WaveRecording::open(const std::string& path) {
    path_ = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) return "the recording " + path + " cannot be read";
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return "the recording " + path + " is not a wave file (yet)";
    bool have_format = false;
    while (in) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) break;
        const std::uint32_t size = le32(head.data() + 4);
        if (std::memcmp(head.data(), "data", 4) == 0) {
            // Without a format the samples could not be decoded, so a data chunk that comes first
            // ends the search with the "no sound data" message.
            if (!have_format) break;
            // The stream now stands on the first sample byte.
            data_offset_ = static_cast<std::int64_t>(in.tellg());
            return "";
        }
        // The lower limit guarantees the fields up to offset 15 are present, and the upper one
        // keeps the read inside the 64-byte buffer. A format chunk outside these limits is skipped
        // like an unknown one.
        if (std::memcmp(head.data(), "fmt ", 4) == 0 && size >= 16 && size <= 64) {
            std::array<unsigned char, 64> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), size)) break;
            std::uint16_t tag = le16(fmt.data());
            channels_ = le16(fmt.data() + 2);
            sample_rate_ = static_cast<int>(le32(fmt.data() + 4));
            const int bits = le16(fmt.data() + 14);
            // Offset 24 lies in the part that only a chunk of 40 bytes or more has; its first two
            // bytes are the plain tag, 1 or 3.
            if (tag == kExtensible && size >= 40) tag = le16(fmt.data() + 24);  // the sub-format
            is_float_ = tag == kFloat;
            bytes_per_sample_ = bits / 8;
            const bool known = (tag == kPcm && bits == 16) || (tag == kFloat && bits == 32);
            if (!known || channels_ < 1 || sample_rate_ < 1)
                return "the recording " + path +
                       " holds samples of a kind this reader does not know";
            have_format = true;
            continue;
        }
        // Chunks are padded to an even length, so one of 5 bytes is skipped as 6.
        in.seekg(size + (size & 1u), std::ios::cur);
    }
    return "the recording " + path + " has no sound data (yet)";
}

std::int64_t WaveRecording::frames() const {
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path_, ec));
    const std::int64_t frame_bytes = static_cast<std::int64_t>(channels_) * bytes_per_sample_;
    // frame_bytes is 0 until a format has been read, so this test also guards the division below.
    if (ec || frame_bytes <= 0 || size < data_offset_) return 0;
    // A frame still being written is left out: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // count as 2 frames.
    return (size - data_offset_) / frame_bytes;
}

std::vector<float> WaveRecording::read(std::int64_t first, std::int64_t last) const {
    first = std::max<std::int64_t>(first, 0);
    // Asking for frames -5 to 50 when 20 are on disk reads 0 to 20; an empty or reversed range
    // returns no samples.
    last = std::min(last, frames());
    std::vector<float> out;
    if (last <= first) return out;
    const std::int64_t frame_bytes = static_cast<std::int64_t>(channels_) * bytes_per_sample_;
    std::ifstream in(path_, std::ios::binary);
    in.seekg(data_offset_ + first * frame_bytes);
    std::vector<unsigned char> raw(static_cast<std::size_t>((last - first) * frame_bytes));
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    // Fewer bytes may arrive than were asked for, so only those really read are decoded.
    raw.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t samples = raw.size() / static_cast<std::size_t>(bytes_per_sample_);
    out.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const unsigned char* p = raw.data() + i * static_cast<std::size_t>(bytes_per_sample_);
        if (is_float_) {
            const std::uint32_t bits = le32(p);
            std::memcpy(&out[i], &bits, sizeof(float));
        } else {
            // The cast to a signed type must come before the division: 0x8000 becomes -32768 and
            // so -1.0, while 0x7FFF gives just under 1.0.
            out[i] = static_cast<float>(static_cast<std::int16_t>(le16(p))) / 32768.0f;
        }
    }
    return out;
}

MixLevel WaveRecording::level(std::int64_t first, std::int64_t last) const {
    return level_of(read(first, last), channels_, sample_rate_);
}

double WaveRecording::to_db(double amplitude) {
    // Written as a negation so that NaN, like zero and negative input, gives the silence level.
    if (!(amplitude > 0.0)) return kSilenceDb;
    // An amplitude of 0.5 gives about -6.02 dB; 0.0000001 would give -140 and is raised to -120.
    return std::max(kSilenceDb, 20.0 * std::log10(amplitude));
}

MixLevel WaveRecording::level_of(const std::vector<float>& samples, int channels, int sample_rate) {
    MixLevel level;
    double sum = 0.0;
    float peak = 0.0f;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
    }
    // The mean runs over the samples of all channels together, not channel by channel.
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
    level.rms_db = to_db(rms);
    level.peak_db = to_db(peak);
    // 96000 samples in 2 channels at 48000 Hz last 1 second; with no valid format the length stays
    // 0.
    if (channels > 0 && sample_rate > 0)
        level.seconds = static_cast<double>(samples.size()) / channels / sample_rate;
    return level;
}

}  // namespace zv
