// Scene files as a modder or a damaged download may leave them. Loading one either builds the
// scene or fails with one message naming the file, and then the scene runs a frame; nothing may
// end the game.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app_setup.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/text_utf8.h"

namespace {

zv::Engine& engine() {
    static std::unique_ptr<zv::Engine> e = [] {
        zv::AppOptions options;
        options.headless = true;
        auto made = zv::make_engine(options);
        made->scenes().add_scene("Empty", nlohmann::json::parse(R"({"objects": []})"));
        return made;
    }();
    return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json scene;
    try {
        scene = nlohmann::json::parse(reinterpret_cast<const char*>(data),
                                      reinterpret_cast<const char*>(data) + size);
    } catch (const nlohmann::json::exception&) {
        return 0;  // not JSON: the scene manager reports that itself, before any loading
    }
    zv::Engine& game = engine();
    game.app().quit_requested = false;
    game.scenes().add_scene("Fuzz", std::move(scene));
    game.scenes().load("Fuzz");
    game.frame();  // the load, and awake
    const std::string error = game.scenes().last_error();
    if (!error.empty() && (error.find("Fuzz") == std::string::npos || !zv::is_valid_utf8(error))) {
        std::fprintf(stderr, "scene fuzz: the message does not name the file: %s\n",
                     zv::escape_invalid_utf8(error).c_str());
        std::abort();
    }
    game.frame();  // start and a first update
    game.scenes().load("Empty");
    game.frame();
    return 0;
}
