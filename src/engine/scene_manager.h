#pragma once

// The build list (assets/build.json: {"scenes": ["Start", "Level_1", null, ...]}, a scene's build
// index being its position; null keeps the index of a scene that does not exist yet) and scene
// loading. Loads asked for during a frame are carried out at its end, in the order asked.
//
// A Replace load ends the running scene and makes the new one current. An Additive load builds the
// scene's objects into the running one: they are found by name like its own, and the next Replace
// load (a reload included) tears both down together. The current scene's name and build index stay
// the host's, so reloading the current scene reloads the host alone, which adds its parts again.
// Scenes added while a scene is being loaded (from its awake steps) are merged in the same step,
// so the whole composed scene exists before any of it starts.
//
// Scene files are parsed once and the parsed data kept for the next load (a return to the menu,
// a restart), except for large ones (the levels: a parsed level holds several times its file in
// memory), which are let go once loaded, on a worker thread (freeing a level's parsed tree takes
// longer than a frame has). prefetch() parses a scene's file on a worker thread
// ahead of its load (the menu does while its loading panel shows), so the load frame does not.

#include <functional>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Engine;

class SceneManager {
  public:
    enum class Mode { Replace, Additive };

    explicit SceneManager(Engine& engine);
    // Waits for the worker that frees parsed scenes.
    ~SceneManager();

    // Reads assets/build.json; false (and a log line) when it is missing or malformed.
    bool load_build_list();
    void set_build_list(std::vector<std::string> names);
    const std::vector<std::string>& build_list() const { return build_list_; }
    // Scene data kept in memory instead of a file (tests, tools); added to the build list when
    // it is not in it.
    void add_scene(const std::string& name, nlohmann::json data);

    // Build index of a scene name, matched without regard to letter case; -1 when not in the list.
    int index_of(std::string_view name) const;
    std::string name_at(int index) const;

    // The build list names the scene and its data can be found (in memory or as a file); nothing
    // is read or logged. A load of such a scene can still fail on bad scene data.
    bool can_load(std::string_view name) const;

    // Starts parsing the scene's file on a worker thread, if it is a file not parsed yet; its load
    // then takes the parsed data (waiting for it if need be). Nothing is logged here.
    void prefetch(std::string_view name);

    // Queue a load; false when there is no such scene (logged), nothing queued.
    bool load(std::string_view name, Mode mode = Mode::Replace);
    bool load(int index, Mode mode = Mode::Replace);
    void reload();
    bool has_pending() const { return !pending_.empty(); }

    int current_index() const;
    const std::string& current_name() const;

    // End of frame: the queued loads happen now.
    void carry_out_pending();
    // The last load's fault ("" when it went well); bad scene data leaves an empty scene.
    const std::string& last_error() const { return last_error_; }
    int loads_done() const { return loads_done_; }
    // Parsed scenes let go are still being freed on the worker.
    bool freeing() const;
    // Run on that worker once it has freed them (the window gives the memory back to the system
    // there: what one thread frees, only a trim that follows it on that thread gets back in
    // full). Must be safe to call from any thread.
    void set_release_after_freeing(std::function<void()> release) {
        release_after_freeing_ = std::move(release);
    }

  private:
    struct Request {
        int index;
        Mode mode;
    };
    const nlohmann::json* data_for(int index);
    std::string scene_file(const std::string& name) const;
    void carry_out(const Request& r);

    // Files larger than this are not kept parsed once their scene is loaded.
    static constexpr std::size_t kKeepParsedBytes = 512 * 1024;
    struct Parsed {
        std::optional<nlohmann::json> data;
        std::string error;
        std::size_t bytes = 0;
    };
    static Parsed parse_file(const std::string& path);
    void forget_large_scenes();

    Engine& engine_;
    std::vector<std::string> build_list_;
    std::map<std::string, nlohmann::json> in_memory_;
    std::map<std::string, nlohmann::json> file_cache_;
    std::map<std::string, std::size_t> file_bytes_;
    std::map<std::string, std::future<Parsed>> prefetching_;
    // The worker freeing the parsed data of the scenes let go last; one at a time.
    std::future<void> freeing_;
    std::function<void()> release_after_freeing_;
    std::vector<Request> pending_;
    std::string last_error_;
    int loads_done_ = 0;
};

}  // namespace zv
