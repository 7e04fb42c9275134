/*
 * Wraps one libsndfile handle, which the object owns alone: a move hands it over, and closing or
 * destroying the object releases it. Opening for reading or writing first closes whatever was
 * open, and stores the new handle and its layout only once that has succeeded, so a failed open
 * leaves the object closed. Reads, seeks and writes then count in frames, one sample per channel,
 * and do nothing without a handle. Decoding a whole file does its work through a local object,
 * whose destructor closes the file on each return.
 */
#include "audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <utility>

namespace zv {

namespace {
SNDFILE* handle(void* file) { return static_cast<SNDFILE*>(file); }
}  // namespace

SoundFile::~SoundFile() { close(); }

SoundFile::SoundFile(SoundFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      channels_(other.channels_),
      sample_rate_(other.sample_rate_),
      frames_(other.frames_) {}

SoundFile& SoundFile::operator=(SoundFile&& other) noexcept {
    // Without this test a self-move would close the very handle it is about to keep.
    if (this != &other) {
        close();
        // The source is left with no handle, so its destructor cannot close the file a second
        // time.
        file_ = std::exchange(other.file_, nullptr);
        channels_ = other.channels_;
        sample_rate_ = other.sample_rate_;
        frames_ = other.frames_;
    }
    return *this;
}

void SoundFile::close() {
    if (file_) sf_close(handle(file_));
    file_ = nullptr;
}

std::string SoundFile::open_read(const std::string& path) {
    close();
    // libsndfile wants the format field zero when it opens a file to read, and fills the struct in
    // itself.
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    // There is no handle to ask after a failed open; a null one gives the error of that attempt.
    if (!f) return "sound file " + path + " cannot be read: " + sf_strerror(nullptr);
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(f);
        return "sound file " + path + " has no samples";
    }
    file_ = f;
    channels_ = info.channels;
    sample_rate_ = info.samplerate;
    frames_ = info.frames;
    return "";
}

std::string SoundFile::open_write(const std::string& path, Format format, int channels,
                                  int sample_rate, double quality) {
    close();
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sample_rate;
    switch (format) {
        case Format::Wav16:
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            break;
        case Format::OggVorbis:
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            break;
        case Format::Flac16:
            info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
            break;
    }
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return "sound file " + path + " cannot be written: " + sf_strerror(nullptr);
    if (format == Format::OggVorbis)
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Floats past full scale wrap around in integer formats unless libsndfile clips them.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    file_ = f;
    channels_ = channels;
    sample_rate_ = sample_rate;
    frames_ = 0;
    return "";
}

std::int64_t SoundFile::read(float* out, std::int64_t frames) {
    if (!file_ || frames <= 0) return 0;
    return sf_readf_float(handle(file_), out, frames);
}

bool SoundFile::seek(std::int64_t frame) {
    return file_ && sf_seek(handle(file_), frame, SEEK_SET) == frame;
}

bool SoundFile::write(const float* samples, std::int64_t frames) {
    if (!file_) return false;
    // In pieces: encoders (Vorbis) take a whole call's frames into one analysis buffer.
    constexpr std::int64_t kPiece = 8192;
    for (std::int64_t done = 0; done < frames;) {
        // 20000 frames go out as 8192, 8192 and 3616.
        std::int64_t n = std::min(kPiece, frames - done);
        sf_count_t written = sf_writef_float(handle(file_), samples + done * channels_, n);
        frames_ += written;
        done += written;
        // The frames of a short write are already in frames_, so the count stays at what was
        // accepted.
        if (written != n) return false;
    }
    return true;
}

std::string SoundFile::decode(const std::string& path, DecodedSound& out) {
    SoundFile file;
    if (std::string err = file.open_read(path); !err.empty()) return err;
    out.channels = file.channels();
    out.sample_rate = file.sample_rate();
    out.samples.assign(static_cast<std::size_t>(file.frames()) * file.channels(), 0.0f);
    std::int64_t got = file.read(out.samples.data(), file.frames());
    // Some encoders promise a frame or two more than they hold; keep what is there.
    out.samples.resize(static_cast<std::size_t>(got) * file.channels());
    // A file that declares no frames is no error: it yields empty samples.
    if (got == 0 && file.frames() > 0) return "sound file " + path + " cannot be decoded";
    return "";
}

}  // namespace zv
