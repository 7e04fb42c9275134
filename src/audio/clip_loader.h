#pragma once

// Gives the clip library's file-backed clips their sound. Short clips (effects, loops) are decoded
// whole into the library, where the output and the spectrum read them; long ones (music) stay on
// disk and are streamed, and only their exact length goes into the library.
//
// A clip's file is looked for in each folder in turn (the generated sounds, then the hand-made
// assets); an absolute path is taken as it is.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class AudioClipLibrary;

struct StreamedClip {
    std::string path;
    int channels = 0;
    int sample_rate = 0;
    std::int64_t frames = 0;
};

class ClipLoader {
  public:
    // Longer than this, a clip streams: a few tracks decoded whole would cost tens of megabytes.
    static constexpr double kStreamLongerThan = 30.0;  // seconds

    explicit ClipLoader(std::vector<std::string> folders) : folders_(std::move(folders)) {}

    // Loads every clip of `library` that names a file and has no samples yet; one message for each
    // clip that could not be loaded, which is marked broken in the library (no length: a play of
    // it ends at once).
    std::vector<std::string> load(AudioClipLibrary& library);
    const StreamedClip* streamed(std::string_view name) const;
    // The path of `file` in the first folder that has it; "" when none does.
    std::string resolve(const std::string& file) const;

  private:
    std::vector<std::string> folders_;
    std::map<std::string, StreamedClip, std::less<>> streamed_;
};

}  // namespace zv
