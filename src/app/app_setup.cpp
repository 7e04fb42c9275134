#include "app/app_setup.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_types.h"
#include "engine/engine.h"
#include "engine/json_file_preference_store.h"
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

std::unique_ptr<Engine> make_engine(const AppOptions& options) {
    EngineConfig config;
    config.asset_dir = options.asset_dir.empty() ? default_asset_dir() : options.asset_dir;
    config.generated_dir = options.generated_dir.empty() ? default_generated_dir() : options.generated_dir;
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
        std::filesystem::path path = options.prefs_path.empty() ? JsonFilePreferenceStore::default_path()
                                                                 : std::filesystem::path(options.prefs_path);
        engine->set_prefs(std::make_unique<JsonFilePreferenceStore>(path, engine->log()));
    }
    engine->display().native = options.screen;
    engine->display().resolution = options.screen;
    engine->system<UiModel>().set_screen_size(options.screen.width, options.screen.height);
    register_game_types(*engine);
    engine->scenes().load_build_list();
    return engine;
}

}  // namespace zv
