#include "app/app_setup.h"

#include <cstdlib>
#include <filesystem>

#include "app/audio_output.h"
#include "app/game_types.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/json_file_preference_store.h"
#include "engine/save_folder_lock.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "physics/bullet_physics.h"

#ifndef ZORVANT_ASSET_DIR
#define ZORVANT_ASSET_DIR "assets"
#endif

#ifndef ZORVANT_GENERATED_DIR
#define ZORVANT_GENERATED_DIR "generated"
#endif

namespace zv {

std::string default_generated_dir() {
    if (const char* env = std::getenv("ZORVANT_GENERATED"); env && *env) return env;
    return ZORVANT_GENERATED_DIR;
}

std::string default_asset_dir() {
    if (const char* env = std::getenv("ZORVANT_ASSETS"); env && *env) return env;
    return ZORVANT_ASSET_DIR;
}

namespace {

// The sounds the build synthesised, so their lengths are known headless too. A clip of the same
// name in assets/audio/clips.json, written by hand, wins.
void load_generated_clips(Engine& engine) {
    const EngineConfig& config = engine.config();
    if (config.generated_dir.empty()) return;
    std::error_code ec;
    std::string generated = config.generated_dir + "/audio/clips.json";
    if (!std::filesystem::exists(generated, ec)) return;
    AudioClipLibrary& clips = engine.system<AudioModel>().clips();
    if (std::string err = clips.load_manifest_file(generated); !err.empty()) {
        engine.log().write(err);
        return;
    }
    std::string own = config.asset_dir + "/audio/clips.json";
    if (std::filesystem::exists(own, ec)) clips.load_manifest_file(own);
}

}  // namespace

std::unique_ptr<Engine> make_engine(const AppOptions& options) {
    EngineConfig config;
    config.asset_dir = options.asset_dir.empty() ? default_asset_dir() : options.asset_dir;
    config.generated_dir =
        options.generated_dir.empty() ? default_generated_dir() : options.generated_dir;
    config.frame_time = options.dt;
    config.seed = options.seed;

    // Physics warnings (bad shape data in a scene) go to the engine's log, which exists only once
    // the engine does; the sink reaches it through this slot.
    auto log_slot = std::make_shared<Log*>(nullptr);
    std::unique_ptr<PhysicsBackend> physics;
    if (options.physics)
        physics = std::make_unique<BulletPhysics>([log_slot](std::string_view line) {
            if (*log_slot) (*log_slot)->write(line);
        });
    auto engine = std::make_unique<Engine>(config, nullptr, std::move(physics));
    *log_slot = &engine->log();
    // Headless runs without --prefs keep the store in memory, so tests and bots never touch the
    // player's own save.
    if (!options.prefs_path.empty() || !options.headless) {
        std::filesystem::path path = options.prefs_path.empty()
                                         ? JsonFilePreferenceStore::default_path()
                                         : std::filesystem::path(options.prefs_path);
        // One game owns a save at a time; a second one started on it reads it and never saves.
        auto lock = std::make_unique<SaveFolderLock>(SaveFolderLock::acquire(path));
        engine->set_prefs(
            std::make_unique<JsonFilePreferenceStore>(path, engine->log(), std::move(lock)));
    }
    engine->display().native = options.screen;
    engine->display().resolution = options.screen;
    engine->system<UiModel>().set_screen_size(options.screen.width, options.screen.height);
    load_generated_clips(*engine);
    // The order of these two is the order of the systems they add (after the engine's own), which
    // is the order their frame hooks run in: the sound output after the audio model it plays, then
    // the platform's and the game's (docs/ARCHITECTURE.md, "Engine systems").
    install_audio_output(*engine, options);
    register_game_types(*engine);
    engine->scenes().load_build_list();
    return engine;
}

}  // namespace zv
