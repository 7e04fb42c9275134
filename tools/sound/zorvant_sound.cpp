// zorvant_sound: makes the game's sounds and music at build time and the manifest that names them.
//
//   zorvant_sound --out DIR            every clip into DIR, then DIR/clips.json
//   zorvant_sound --out DIR NAME...    just those clips (no manifest), to listen to one while
//                                      tuning
//   zorvant_sound --list               names, files and lengths
//
// Clips are made in parallel, each from its own seed, so the output is the same however many
// threads there are. The manifest is written last: a run cut short leaves none, and the build
// runs the tool again. Each clip's entry keeps a fingerprint of what it was made from (the
// sources of its kind, its recipe); a clip whose fingerprint and file are unchanged since the last
// run is kept rather than made again, so rebuilding after a change to one kind of clip is quick.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_file.h"
#include "sound/sound_catalogue.h"
#include "sound_fingerprints.h"

namespace {

struct Made {
    double seconds = 0.0;
    std::string error;
    bool kept = false;  // the last run's file
};

// FNV-1a: a stable hash, the same on every machine.
std::string fingerprint(const zv::CatalogueEntry& entry) {
    const std::string what =
        std::string(entry.is_music() ? zv::kMusicFingerprint : zv::kEffectsFingerprint) + "|" +
        entry.recipe + "|" + entry.file;
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : what) h = (h ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// The last run's entry for `entry` when its file is still there and was made from the same.
const nlohmann::json* reusable(const nlohmann::json& last, const zv::CatalogueEntry& entry,
                               const std::filesystem::path& dir) {
    if (!last.is_object() || !last.contains(entry.name)) return nullptr;
    const nlohmann::json& old = last[entry.name];
    if (!old.is_object() || old.value("fingerprint", "") != fingerprint(entry) ||
        old.value("file", "") != entry.file || !old.contains("length") ||
        !old["length"].is_number())
        return nullptr;
    std::error_code ec;
    if (std::filesystem::file_size(dir / entry.file, ec) == 0 || ec) return nullptr;
    return &old;
}

Made make(const zv::CatalogueEntry& entry, const std::filesystem::path& dir) {
    zv::SoundBuffer sound = entry.render();
    for (float s : sound.samples())
        if (!std::isfinite(s)) return {0.0, "the synthesis went wrong (a sample is not a number)"};
    const bool ogg = entry.file.ends_with(".ogg");
    zv::SoundFile file;
    std::string path = (dir / entry.file).string();
    std::string tmp = path + ".part";
    std::string err =
        file.open_write(tmp, ogg ? zv::SoundFile::Format::OggVorbis : zv::SoundFile::Format::Wav16,
                        1, sound.rate(), 0.4);
    if (!err.empty()) return {0.0, err};
    if (!file.write(sound.samples().data(), static_cast<std::int64_t>(sound.size())))
        return {0.0, "cannot write " + tmp};
    file.close();
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) return {0.0, "cannot write " + path + ": " + ec.message()};
    return {sound.seconds(), ""};
}

nlohmann::json manifest_entry(const zv::CatalogueEntry& entry, double seconds) {
    nlohmann::json j{
        {"length", seconds}, {"file", entry.file}, {"fingerprint", fingerprint(entry)}};
    if (entry.loop) j["loop"] = true;
    if (!entry.station.empty()) j["station"] = entry.station;
    if (!entry.title.empty()) j["title"] = entry.title;
    return j;
}

int list() {
    for (const zv::CatalogueEntry& e : zv::SoundCatalogue::entries()) {
        double seconds = e.length ? e.length() : e.render().seconds();
        std::printf("%-16s %-24s %8.3f s%s%s%s\n", e.name.c_str(), e.file.c_str(), seconds,
                    e.loop ? "  loop" : "", e.station.empty() ? "" : "  ", e.station.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--list") return list();
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!arg.starts_with("--")) {
            only.push_back(arg);
        } else {
            std::fprintf(stderr, "usage: zorvant_sound --out DIR [NAME...] | --list\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "zorvant_sound: --out DIR is needed\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    std::vector<const zv::CatalogueEntry*> todo;
    for (const zv::CatalogueEntry& e : zv::SoundCatalogue::entries())
        if (only.empty() || std::find(only.begin(), only.end(), e.name) != only.end())
            todo.push_back(&e);
    if (todo.size() != (only.empty() ? zv::SoundCatalogue::entries().size() : only.size())) {
        std::fprintf(stderr,
                     "zorvant_sound: no such clip among those asked for; --list shows them\n");
        return 2;
    }

    // What the last run made, for the clips that have not changed since.
    nlohmann::json last;
    if (only.empty()) {
        std::ifstream previous(out / "clips.json");
        if (previous) last = nlohmann::json::parse(previous, nullptr, false);
    }
    std::vector<Made> made(todo.size());
    for (std::size_t i = 0; i < todo.size(); ++i)
        if (const nlohmann::json* old = reusable(last, *todo[i], out))
            made[i] = {(*old)["length"].get<double>(), "", true};
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++)
            if (!made[i].kept) made[i] = make(*todo[i], out);
    };
    const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                             static_cast<unsigned>(todo.size())));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    int failed = 0;
    nlohmann::json manifest = nlohmann::json::object();
    for (std::size_t i = 0; i < todo.size(); ++i) {
        if (!made[i].error.empty()) {
            std::fprintf(stderr, "zorvant_sound: %s: %s\n", todo[i]->name.c_str(),
                         made[i].error.c_str());
            ++failed;
            continue;
        }
        manifest[todo[i]->name] = manifest_entry(*todo[i], made[i].seconds);
    }
    if (failed) return 1;
    const auto kept = std::count_if(made.begin(), made.end(), [](const Made& m) { return m.kept; });
    std::printf("zorvant_sound: %zu made, %zu kept from the last run\n",
                todo.size() - static_cast<std::size_t>(kept), static_cast<std::size_t>(kept));
    if (!only.empty()) return 0;
    std::filesystem::path manifest_path = out / "clips.json";
    std::ofstream file(manifest_path.string() + ".part");
    file << manifest.dump(2) << "\n";
    file.close();
    std::filesystem::rename(manifest_path.string() + ".part", manifest_path, ec);
    if (!file || ec) {
        std::fprintf(stderr, "zorvant_sound: cannot write %s\n", manifest_path.c_str());
        return 1;
    }
    return 0;
}
