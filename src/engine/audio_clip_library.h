#pragma once

// The clips the game can play, by name. Headless, a clip is a name and a length in seconds; the
// audio backend (or a test) adds decoded samples, which the output and the spectrum read.
//
// The manifest, assets/audio/clips.json, maps clip names to lengths in seconds, or to an object
// with the length and the file (under assets/audio/) the backend decodes:
//
//   {"Click": 0.12, "Horn": {"length": 1.4, "file": "horn.ogg"}}

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct AudioClip {
    std::string name;
    double length = 0.0;         // seconds
    std::string file;            // "" for a clip registered in code
    int channels = 0;            // 1 or 2 once samples are loaded
    int sample_rate = 0;         // samples per second per channel
    std::vector<float> samples;  // interleaved, -1..1
    // Why the clip cannot be played ("" while it can): its file is missing or does not decode.
    // Such a clip has no length, so a play of it ends at once instead of waiting out silence.
    std::string fault;
};

class AudioClipLibrary {
  public:
    // Registers or replaces a clip by its length alone.
    void add(std::string name, double length);
    // Gives a clip its samples (registering it when new); its length follows from them.
    void add_samples(std::string name, int channels, int sample_rate, std::vector<float> samples);

    const AudioClip* find(std::string_view name) const;
    // Marks a clip as one that cannot be played (registering it when new); its length becomes 0.
    void mark_broken(const std::string& name, std::string why);
    const std::map<std::string, AudioClip, std::less<>>& all() const { return clips_; }

    // Adds the manifest's clips; "" when read, else what is wrong (and nothing is added).
    std::string load_manifest(const nlohmann::json& manifest);
    std::string load_manifest_file(const std::string& path);

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace zv
