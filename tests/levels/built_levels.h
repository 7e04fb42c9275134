#pragma once

// The generated levels as the game runs them, for the tests that load them: the build list, and
// a fresh headless engine over the project's assets and the build's generated scenes.

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "state/cross_scene_flags.h"

namespace zv::built_levels {

// The scene names by build index; "" where the list holds something else.
inline std::vector<std::string> build_list() {
    std::ifstream in(std::string(ZORVANT_ASSET_DIR) + "/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& s : list.at("scenes"))
        names.push_back(s.is_string() ? s.get<std::string>() : "");
    return names;
}

// As at a start of the game: no flag left over from an earlier test.
inline std::unique_ptr<Engine> fresh_engine() {
    reset_cross_scene_flags();
    AppOptions options;
    options.headless = true;
    options.asset_dir = ZORVANT_ASSET_DIR;
    options.generated_dir = ZORVANT_GENERATED_DIR;
    return make_engine(options);
}

}  // namespace zv::built_levels
