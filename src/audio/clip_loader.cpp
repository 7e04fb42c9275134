#include "audio/clip_loader.h"

#include <filesystem>

#include "audio/sound_file.h"
#include "engine/audio_clip_library.h"

namespace zv {

namespace {

// The output plays mono and stereo; anything wider is folded to mono.
void fold_to_mono(DecodedSound& sound) {
    if (sound.channels <= 2) return;
    std::vector<float> mono(static_cast<std::size_t>(sound.frames()));
    for (std::size_t f = 0; f < mono.size(); ++f) {
        float sum = 0.0f;
        for (int c = 0; c < sound.channels; ++c) sum += sound.samples[f * sound.channels + c];
        mono[f] = sum / static_cast<float>(sound.channels);
    }
    sound.samples = std::move(mono);
    sound.channels = 1;
}

}  // namespace

std::string ClipLoader::resolve(const std::string& file) const {
    std::error_code ec;
    std::filesystem::path p(file);
    if (p.is_absolute()) return std::filesystem::exists(p, ec) ? file : "";
    for (const std::string& folder : folders_) {
        std::filesystem::path candidate = std::filesystem::path(folder) / p;
        if (std::filesystem::exists(candidate, ec)) return candidate.string();
    }
    return "";
}

std::vector<std::string> ClipLoader::load(AudioClipLibrary& library) {
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, std::string>> wanted;  // name, file
    for (const auto& [name, clip] : library.all())
        if (!clip.file.empty() && clip.samples.empty() && clip.fault.empty() &&
            !streamed_.contains(name))
            wanted.emplace_back(name, clip.file);

    for (const auto& entry : wanted) {
        // Plain names, not a structured binding: the lambda below captures them, which clang
        // before 16 does not allow for bindings.
        const std::string& name = entry.first;
        const std::string& file = entry.second;
        // The clip keeps no length it cannot fill: a play of it ends at once, and a player of
        // tracks passes over it.
        auto fail = [&](const std::string& why) {
            library.mark_broken(name, why);
            problems.push_back("audio clip '" + name + "': " + why + "; it is skipped");
        };
        std::string path = resolve(file);
        if (path.empty()) {
            fail("its file " + file + " is in no audio folder");
            continue;
        }
        SoundFile sound;
        if (std::string err = sound.open_read(path); !err.empty()) {
            fail(err);
            continue;
        }
        double seconds = static_cast<double>(sound.frames()) / sound.sample_rate();
        if (seconds > kStreamLongerThan && sound.channels() <= 2) {
            streamed_[name] =
                StreamedClip{path, sound.channels(), sound.sample_rate(), sound.frames()};
            library.add(name, seconds);
            continue;
        }
        sound.close();
        DecodedSound decoded;
        if (std::string err = SoundFile::decode(path, decoded); !err.empty()) {
            fail(err);
            continue;
        }
        fold_to_mono(decoded);
        library.add_samples(name, decoded.channels, decoded.sample_rate,
                            std::move(decoded.samples));
    }
    return problems;
}

const StreamedClip* ClipLoader::streamed(std::string_view name) const {
    auto it = streamed_.find(name);
    return it == streamed_.end() ? nullptr : &it->second;
}

}  // namespace zv
