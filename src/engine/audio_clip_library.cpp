/*
 * Stores clips in a map by name and fills it from code, from decoded samples or from a JSON
 * manifest. An empty fault marks a clip as playable: the two add methods clear it and mark_broken
 * sets it. The manifest loaders report errors as text, with an empty string for success.
 */
#include "engine/audio_clip_library.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace zv {

void AudioClipLibrary::add(std::string name, double length) {
    AudioClip& clip = clips_[name];
    clip.name = std::move(name);
    // Negative lengths become 0, and so does NaN, since it fails the comparison.
    clip.length = length > 0.0 ? length : 0.0;
    clip.fault.clear();
}

void AudioClipLibrary::add_samples(std::string name, int channels, int sample_rate,
                                   std::vector<float> samples) {
    AudioClip& clip = clips_[name];
    clip.name = std::move(name);
    clip.channels = channels;
    clip.sample_rate = sample_rate;
    clip.samples = std::move(samples);
    clip.fault.clear();
    // The checks also prevent a division by zero. The samples are interleaved, so 88200 of them in
    // 2 channels make 44100 frames, which at 44100 per second last 1 second.
    clip.length = channels > 0 && sample_rate > 0
                      ? static_cast<double>(clip.samples.size() / channels) / sample_rate
                      : 0.0;
}

void AudioClipLibrary::mark_broken(const std::string& name, std::string why) {
    AudioClip& clip = clips_[name];
    clip.name = name;
    clip.length = 0.0;
    clip.samples.clear();
    // An empty reason is replaced, because an empty fault would make the clip count as playable.
    clip.fault = why.empty() ? "it cannot be played" : std::move(why);
}

const AudioClip* AudioClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    // The pointer stays valid while other clips are added, since a std::map does not move its
    // entries.
    return it == clips_.end() ? nullptr : &it->second;
}

std::string AudioClipLibrary::load_manifest(const nlohmann::json& manifest) {
    if (!manifest.is_object()) return "the manifest must map clip names to lengths";
    // Read everything first, so a fault half-way leaves the library as it was.
    std::vector<AudioClip> read;
    for (auto& [name, entry] : manifest.items()) {
        AudioClip clip;
        clip.name = name;
        // A plain number is the length itself; an object redirects this pointer to its "length"
        // entry.
        const nlohmann::json* length = &entry;
        if (entry.is_object()) {
            auto it = entry.find("length");
            if (it == entry.end()) return "clip '" + name + "' needs a \"length\"";
            length = &*it;
            if (auto f = entry.find("file"); f != entry.end()) {
                if (!f->is_string()) return "clip '" + name + "': \"file\" must be a string";
                clip.file = f->get<std::string>();
            }
        }
        // The type is tested first because get<double> throws on a value such as a string.
        if (!length->is_number() || length->get<double>() < 0.0)
            return "clip '" + name + "': the length must be a number of seconds, 0 or more";
        clip.length = length->get<double>();
        read.push_back(std::move(clip));
    }
    for (AudioClip& clip : read) {
        std::string name = clip.name;
        // The whole entry is replaced, so samples or a fault stored earlier under this name are
        // dropped.
        clips_[name] = std::move(clip);
    }
    return "";
}

std::string AudioClipLibrary::load_manifest_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "audio manifest " + path + " cannot be read";
    // The false argument makes a syntax error return a discarded value instead of throwing.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return "audio manifest " + path + " is not valid JSON";
    std::string err = load_manifest(j);
    return err.empty() ? err : "audio manifest " + path + ": " + err;
}

}  // namespace zv
