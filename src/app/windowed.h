#pragma once

// The windowed run: an SDL2 + OpenGL window (windowed_sdl.cpp) in a build with the backends. A
// build without them (windowed_none.cpp), or a machine with no display, reports that it has no
// window, and the app runs headless instead.

#include <string>

namespace zv {

class Engine;

struct WindowedOptions {
    bool fullscreen = false;
    int frames = -1;  // quit after this many frames; -1 plays until the window closes
    std::string screenshot;
    std::string script;
    int window_width = 0;  // the window's size in points; 0: 1280 x 720, or less on a small desktop
    int window_height = 0;
};

bool window_available();
std::string window_unavailable_reason();
int run_windowed(Engine& engine, const WindowedOptions& options);

}  // namespace zv
