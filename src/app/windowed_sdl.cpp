#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "app/console.h"
#include "app/windowed.h"
#include "app/windowed_loop.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "input/sdl_input.h"
#include "render/gl_window.h"
#include "render/icon_atlas.h"
#include "render/renderer.h"

namespace zv {

namespace {

// Frames a --screenshot run draws when --frames does not say: a second at 60 fps, long enough for
// the scene to settle and panels to finish appearing.
constexpr int kScreenshotFrames = 60;

WindowConfig window_config(bool fullscreen, int width, int height) {
    WindowConfig c;
    c.fullscreen = fullscreen;
    // The size asked for (a phone's screen, to see the layout there), as it is.
    if (width > 0 && height > 0) {
        c.width = width;
        c.height = height;
        return c;
    }
    // 1280 x 720, or 90 % of a smaller desktop.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        float fit = std::min({1.0f, static_cast<float>(mode.w) * 0.9f / static_cast<float>(c.width),
                              static_cast<float>(mode.h) * 0.9f / static_cast<float>(c.height)});
        c.width = static_cast<int>(static_cast<float>(c.width) * fit);
        c.height = static_cast<int>(static_cast<float>(c.height) * fit);
    }
    return c;
}

int run_script(Engine& engine, WindowedLoop& loop, const std::string& script) {
    Console console(engine, std::cout, std::cerr);
    console.add_command("screenshot", [&loop](Console&, const std::vector<std::string>& args) {
        if (args.size() != 1) throw ExprError("usage: screenshot FILE");
        if (!loop.screenshot_now(args[0]))
            throw ConsoleFailure("screenshot " + args[0] + " was not written");
    });
    if (script == "-") return console.run(std::cin);
    std::ifstream in(script);
    if (!in) {
        std::cerr << "zorvant: cannot read script " << script << "\n";
        return 2;
    }
    return console.run(in);
}

}  // namespace

bool window_available() { return GlWindow::available(); }

std::string window_unavailable_reason() {
    std::string reason;
    GlWindow::available(&reason);
    return reason;
}

int run_windowed(Engine& engine, const WindowedOptions& options) {
    // The interface's icons take tens of milliseconds to paint, on every core: painted while the
    // window and its GL context are being made, which is mostly waiting on one core.
    IconAtlas::paint_ahead();
    GlWindow window(engine.log());
    std::string error;
    // Video is started around the desktop query so the window can be fitted to the screen.
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    WindowConfig config = window_config(options.fullscreen || engine.display().fullscreen,
                                        options.window_width, options.window_height);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!window.open(config, &error)) {
        std::cerr << "zorvant: " << error << "\n";
        return 2;
    }
    engine.display().fullscreen = window.fullscreen();
    // Pads and tilt are welcome but not needed: without them the game plays on keys and touch.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine.log().write(std::string("input: no game controller support: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
        engine.log().write(std::string("input: no sensors: ") + SDL_GetError());

    SdlInput input(engine.system<InputModel>(), engine.log());
    input.open_sensors();
    Renderer renderer(window.gles(), engine.log(), engine.config().asset_dir);
    bool automated = options.frames >= 0 || !options.screenshot.empty() || !options.script.empty();
    WindowedLoop loop(engine, window, renderer, input, automated);

    int code = 0;
    if (!options.script.empty()) {
        code = run_script(engine, loop, options.script);
    } else if (!options.screenshot.empty()) {
        loop.play(options.frames >= 0 ? options.frames : kScreenshotFrames);
        code = loop.screenshot_now(options.screenshot) ? 0 : 1;
    } else {
        loop.play(options.frames);
    }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return code;
}

}  // namespace zv
