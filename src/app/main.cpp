// zorvant: the game. Windowed by default; --headless runs the game with nothing rendered, for the
// automation console (--script), tests and level validation.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/app_setup.h"
#include "app/console.h"
#include "app/run_state.h"
#include "app/windowed.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace {

// Reads "1920x1080" as two integers around an 'x' or 'X'. Each side must be 1 to 16384 and nothing
// may follow, so "1920x1080p" and "0x600" fail. On failure out is left as it was.
bool parse_screen(const std::string& text, zv::Resolution& out) {
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [x, ec] = std::from_chars(text.data(), end, w);
    // The test for the end comes before *x is read, so "1920" alone does not read past the text.
    if (ec != std::errc() || x == end || (*x != 'x' && *x != 'X')) return false;
    auto [last, ec2] = std::from_chars(x + 1, end, h);
    if (ec2 != std::errc() || last != end || w <= 0 || h <= 0 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

// The first scene: --scene, else build index 0.
bool load_first_scene(zv::Engine& engine, const std::string& scene) {
    // Only a scene named on the command line needs this, and it comes before the load; build index
    // 0 is loaded without it.
    if (!scene.empty()) zv::enter_first_scene_as_the_menu_would(engine, scene);
    bool queued = scene.empty() ? engine.scenes().load(0) : engine.scenes().load(scene);
    if (!queued) {
        std::cerr << "zorvant: no scene "
                  << (scene.empty() ? std::string("at build index 0") : scene) << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Parses the options, builds the engine, then takes one of three ways: a console script, a plain
// headless run or a window. Unusable sizes, an unreadable script or a missing first scene return 2
// at once, before preferences are saved.
int main(int argc, char** argv) {
    CLI::App cli{"Zorvant, a truck-driving game"};
    zv::AppOptions options;
    std::string screen = "1920x1080";
    std::string screenshot;
    // Negative means --frames was not given, which keeps it apart from an explicit 0.
    int frames = -1;
    bool fullscreen = false;
    std::string window;
    cli.add_flag("--headless", options.headless, "run without a window (automation, tests)");
    cli.add_option("--script", options.script,
                   "run a console script (FILE, or - for standard input)");
    cli.add_option("--seed", options.seed, "seed of the random source");
    cli.add_option("--prefs", options.prefs_path, "the preference file to use");
    cli.add_option("--screen", screen, "native screen size WxH (headless)");
    cli.add_option("--dt", options.dt, "frame time in seconds (headless)")
        ->check(CLI::Range(1e-4, 1.0));
    cli.add_option("--scene", options.scene, "start in this scene");
    cli.add_option("--assets", options.asset_dir, "the assets folder");
    cli.add_flag("--audio", options.audio,
                 "headless: run the sound output too, mixed in step with the frames");
    cli.add_option("--record", options.record_path,
                   "write the sound mix into this wave file (OpenAL Soft's wave writer) instead of "
                   "playing it");
    cli.add_option("--frames", frames, "run this many frames, then quit");
    cli.add_option("--screenshot", screenshot, "write a PNG after --frames frames, then quit");
    cli.add_flag("--fullscreen", fullscreen, "start full screen");
    cli.add_option("--window", window, "the window's size WxH (windowed; a phone's screen, say)");
    // The macro returns from main by itself after --help or a bad option, so nothing below runs
    // then.
    CLI11_PARSE(cli, argc, argv);
    if (!parse_screen(screen, options.screen)) {
        std::cerr << "zorvant: --screen wants WIDTHxHEIGHT, got " << screen << "\n";
        return 2;
    }
    // Stays 0 by 0 when --window is absent. parse_screen never accepts a zero, so run_windowed
    // can't get this pair from a typed size.
    zv::Resolution window_size{0, 0};
    if (!window.empty() && !parse_screen(window, window_size)) {
        std::cerr << "zorvant: --window wants WIDTHxHEIGHT, got " << window << "\n";
        return 2;
    }

    // This must come before make_engine, which receives the options with headless and script
    // already settled.
    if (!options.headless && !zv::window_available()) {
        std::cerr << "zorvant: " << zv::window_unavailable_reason()
                  << "; running headless instead\n";
        options.headless = true;
        // Only a start with no script, scene or frame count gets the demo script; anything the
        // user did ask for is kept.
        if (options.script.empty() && options.scene.empty() && frames < 0)
            options.script = zv::default_asset_dir() + "/demo/headless_demo.zvs";
    }

    auto engine = zv::make_engine(options);

    int code = 0;
    if (options.headless) {
        if (!options.script.empty()) {
            zv::Console console(*engine, std::cout, std::cerr);
            // "-" reads the script from standard input, so commands can be piped in.
            if (options.script == "-") {
                code = console.run(std::cin);
            } else {
                std::ifstream in(options.script);
                if (!in) {
                    std::cerr << "zorvant: cannot read script " << options.script << "\n";
                    return 2;
                }
                code = console.run(in);
            }
        } else {
            engine->log().set_sink([](std::string_view line) { std::cerr << line << "\n"; });
            if (!load_first_scene(*engine, options.scene)) return 2;
            // With no script to end the run, it stops after 600 frames unless --frames says
            // otherwise; --frames 0 runs none.
            engine->run_frames(frames < 0 ? 600 : frames);
        }
    } else {
        engine->log().set_sink([](std::string_view line) { std::cerr << line << "\n"; });
        if (!load_first_scene(*engine, options.scene)) return 2;
        // The script is passed along too, so --script is not limited to headless runs.
        code = zv::run_windowed(*engine, {fullscreen, frames, screenshot, options.script,
                                          window_size.width, window_size.height});
    }
    // A clean quit saves.
    engine->prefs().save();
    // The result of the script or the windowed run; it stays 0 for a plain headless run.
    return code;
}
