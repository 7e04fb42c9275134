#pragma once

// Wiring of one run of the game: the engine with its store, physics, systems and every component
// type, for windowed play, headless scripts and tests alike.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display_settings.h"

namespace zv {

class Engine;

struct AppOptions {
    bool headless = false;
    std::string script;  // "" none, "-" standard input
    std::uint64_t seed = 1;
    std::string prefs_path;  // "" the default place (windowed) or memory (headless)
    Resolution screen{1920, 1080};
    double dt = 1.0 / 60.0;
    std::string scene;          // start here instead of build index 0
    std::string asset_dir;      // "" the built-in default
    std::string generated_dir;  // "" the built-in default
    bool physics = true;
    bool audio = false;  // headless: run the sound output too (mixed into memory, no device)
    // "" plays the sound; else the wave file OpenAL Soft's wave writer records the mix into, in
    // place of the sound device (headless too, then held to the wall clock).
    std::string record_path;
};

// The folder the game's assets are read from when none is given.
std::string default_asset_dir();
// Where the build put the generated content (level scenes, sounds).
std::string default_generated_dir();
std::unique_ptr<Engine> make_engine(const AppOptions& options);

}  // namespace zv
