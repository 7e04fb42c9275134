/*
 * Holds the build list and turns load requests into scenes. load() and reload() only queue a
 * request; carry_out_pending() later runs the queue, so the current scene is not replaced in the
 * midst of the code that asked. Scene data is looked for in memory, then in the cache of parsed
 * files, then in a prefetch on another thread, and last read from disk on the spot. After a load,
 * large parsed files leave the cache and are freed on a worker.
 */
#include "engine/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/scene_loader.h"

namespace zv {

namespace {
bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Plain char can be negative for bytes above 127, and tolower() is undefined for
               // such values, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    // wait() needs a future that has a task, and freeing_ has none until the first large scene is
    // let go.
    if (freeing_.valid()) freeing_.wait();
}

bool SceneManager::load_build_list() {
    std::string path = engine_.config().asset_dir + "/build.json";
    std::ifstream in(path);
    if (!in) {
        engine_.log().write("no build list at " + path);
        return false;
    }
    try {
        auto j = nlohmann::json::parse(in);
        // Filled apart from build_list_, so a malformed file leaves the old list in place. An
        // entry that is not a string becomes "" and keeps its slot, so later scenes keep their
        // index: in ["A", 5, "B"], B is still 2. Lookups and loads refuse the empty name.
        std::vector<std::string> names;
        for (auto& entry : j.at("scenes"))
            names.push_back(entry.is_string() ? entry.get<std::string>() : "");
        build_list_ = std::move(names);
        return true;
    } catch (const nlohmann::json::exception& e) {
        engine_.log().write("build list " + path + " is malformed: " + e.what());
        return false;
    }
}

void SceneManager::set_build_list(std::vector<std::string> names) {
    build_list_ = std::move(names);
}

void SceneManager::add_scene(const std::string& name, nlohmann::json data) {
    // Adding a name again replaces its data but keeps its build index. Data held here is used
    // ahead of a file of that name.
    in_memory_[name] = std::move(data);
    if (index_of(name) < 0) build_list_.push_back(name);
}

int SceneManager::index_of(std::string_view name) const {
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < build_list_.size(); ++i)
        if (same_name(build_list_[i], name)) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::name_at(int index) const {
    if (index < 0 || index >= static_cast<int>(build_list_.size())) return "";
    return build_list_[index];
}

bool SceneManager::load(std::string_view name, Mode mode) {
    int index = index_of(name);
    if (index < 0) {
        engine_.log().write("no scene named " + std::string(name) + " in the build list");
        return false;
    }
    pending_.push_back({index, mode});
    return true;
}

bool SceneManager::load(int index, Mode mode) {
    // name_at() returns "" both for an index out of range and for a blank slot, so this one test
    // refuses both.
    if (name_at(index).empty()) {
        engine_.log().write("no scene at build index " + std::to_string(index));
        return false;
    }
    pending_.push_back({index, mode});
    return true;
}

void SceneManager::reload() {
    // A scene with a negative build index has no list entry to load again, so the call does
    // nothing.
    if (current_index() >= 0) pending_.push_back({current_index(), Mode::Replace});
}

int SceneManager::current_index() const { return engine_.scene().build_index(); }
const std::string& SceneManager::current_name() const { return engine_.scene().name(); }

bool SceneManager::can_load(std::string_view name) const {
    const int index = index_of(name);
    if (index < 0) return false;
    const std::string& listed = build_list_[index];
    if (in_memory_.count(listed) || file_cache_.count(listed)) return true;
    // Only opening the file is tried; whether its JSON parses is found out at the load.
    return std::ifstream(scene_file(listed)).good();
}

std::string SceneManager::scene_file(const std::string& name) const {
    std::string path = engine_.config().find_asset("scenes/" + name + ".json");
    // The plain path is returned even when nothing was found, so that the error from parse_file()
    // can name a file.
    if (path.empty()) path = engine_.config().asset_dir + "/scenes/" + name + ".json";
    return path;
}

// Uses no members, which lets prefetch() run it on another thread. A missing or malformed file
// comes back as text in error with data left unset, not as an exception.
SceneManager::Parsed SceneManager::parse_file(const std::string& path) {
    Parsed out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "scene file " + path + " is missing";
        return out;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.bytes = text.size();
    try {
        out.data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        out.error = "scene file " + path + " is not valid JSON: " + e.what();
    }
    return out;
}

void SceneManager::prefetch(std::string_view name) {
    const int index = index_of(name);
    if (index < 0) return;
    const std::string& listed = build_list_[index];
    if (listed.empty() || in_memory_.count(listed) || file_cache_.count(listed) ||
        prefetching_.count(listed))
        return;
    // The launch policy is given because the default one may put the parsing off until get(), and
    // nothing would be gained. The path is worked out here, on the calling thread, so the worker
    // needs only its own copy.
    prefetching_.emplace(listed, std::async(std::launch::async, parse_file, scene_file(listed)));
}

// The pointer leads into in_memory_ or file_cache_ and holds until that entry is replaced or
// erased. This is why carry_out_pending() calls forget_large_scenes() only after its last request.
const nlohmann::json* SceneManager::data_for(int index) {
    const std::string& name = build_list_[index];
    if (auto it = in_memory_.find(name); it != in_memory_.end()) return &it->second;
    if (auto it = file_cache_.find(name); it != file_cache_.end()) return &it->second;
    Parsed parsed;
    if (auto it = prefetching_.find(name); it != prefetching_.end()) {
        // Waits if the worker is still parsing. get() can be called once per future, so the entry
        // is erased right after.
        parsed = it->second.get();
        prefetching_.erase(it);
    } else {
        parsed = parse_file(scene_file(name));
    }
    // A failure is not cached, so the next load of this scene reads the file again.
    if (!parsed.data) {
        last_error_ = parsed.error;
        return nullptr;
    }
    file_bytes_[name] = parsed.bytes;
    return &(file_cache_[name] = std::move(*parsed.data));
}

// The wait of zero seconds asks whether the worker is done without blocking.
bool SceneManager::freeing() const {
    return freeing_.valid() &&
           freeing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void SceneManager::forget_large_scenes() {
    std::vector<nlohmann::json> large;
    for (auto it = file_cache_.begin(); it != file_cache_.end();) {
        // The size of the file's text stands for the size of its tree. A file of exactly
        // kKeepParsedBytes stays cached.
        if (file_bytes_[it->first] > kKeepParsedBytes) {
            // Moved out first, so that erase() has only an emptied value to destroy and the tree
            // is left for the worker.
            large.push_back(std::move(it->second));
            it = file_cache_.erase(it);
        } else {
            ++it;
        }
    }
    // A level's parsed tree is a few hundred thousand small allocations: freed on a worker, so
    // the load frame does not spend its time on it. The previous worker is done long since (a
    // level is not loaded twice in a frame); waiting for it keeps one at a time.
    if (!large.empty()) {
        if (freeing_.valid()) freeing_.wait();
        // The worker owns the trees and a copy of the function, so it touches no members. The
        // function is called only after the trees are gone.
        freeing_ = std::async(std::launch::async, [trees = std::move(large),
                                                   release = release_after_freeing_]() mutable {
            trees.clear();
            if (release) release();
        });
    }
    // Parsed ahead for a load that went elsewhere: let go as well (after the worker is done).
    for (auto it = prefetching_.begin(); it != prefetching_.end();) {
        // The destructor of a future from std::async waits for its task, so erasing one still
        // parsing would stall the frame. It stays, and a later load of that scene can use it.
        if (it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            it = prefetching_.erase(it);
        else
            ++it;
    }
}

void SceneManager::carry_out_pending() {
    std::vector<Request> requests;
    // Taken out before the loop because code run by a load may call load() and add to pending_
    // while the requests are walked.
    requests.swap(pending_);
    const bool loading = !requests.empty();
    for (const Request& r : requests) carry_out(r);
    // Scenes added by the awake steps of what was just loaded join it now, before anything of it
    // starts. A bounded number of rounds, so a scene that adds itself cannot hang the frame; any
    // other load asked for meanwhile waits for the next frame's end.
    constexpr int kMaxAddRounds = 8;
    for (int round = 0; round < kMaxAddRounds && !requests.empty(); ++round) {
        requests.clear();
        // Stops at the first Replace, which keeps the order of requests. With Additive, Replace,
        // Additive waiting, only the first is taken and the other two stay queued.
        while (!pending_.empty() && pending_.front().mode == Mode::Additive) {
            requests.push_back(pending_.front());
            pending_.erase(pending_.begin());
        }
        for (const Request& r : requests) carry_out(r);
    }
    if (loading) forget_large_scenes();
}

void SceneManager::carry_out(const Request& r) {
    last_error_.clear();
    // A copy, so that it holds even if add_scene() is called during the load and makes build_list_
    // move its strings.
    const std::string name = build_list_[r.index];
    // Fetched before the scene is replaced, so a missing or unparsable file leaves the current
    // scene running.
    const nlohmann::json* data = data_for(r.index);
    if (!data) {
        engine_.log().write(last_error_);
        return;
    }
    if (r.mode == Mode::Replace)
        engine_.replace_scene(std::make_unique<Scene>(engine_, name, r.index));
    // Opened after the replacement and outside the try, so that it covers the new scene's objects
    // and the handler can still abandon it.
    Engine::Batch batch(engine_);
    try {
        if (!data->is_object() || !data->contains("objects"))
            throw SceneDataError(name + ": a scene file needs an \"objects\" list");
        SceneLoader(engine_).build(data->at("objects"), nullptr, name + ".json");
    } catch (const SceneDataError& e) {
        last_error_ = e.what();
        engine_.log().write(last_error_);
        batch.abandon();
    }
    ++loads_done_;
}

}  // namespace zv
