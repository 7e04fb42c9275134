#pragma once

// The game's window and its OpenGL context: 3.3 core on desktop, GLES 3.0 where only that exists
// (phones). ZORVANT_GLES=1 in the environment asks for GLES first on desktop too, so the phone's
// shader path can be tried on a desktop driver. Sizes are drawable pixels unless a name says points; on a high-density screen the two
// differ and pointer positions are scaled from points to pixels.

#include <SDL.h>

#include <cstdint>
#include <string>

namespace zv {

class Log;

// Gives the memory freed since the last call back to the system. The window keeps freed memory
// for reuse (a software rasteriser frees and takes back the same blocks every draw), so after a
// scene load, which frees the last scene and the parsed scene file at once, that memory would
// stay the process's for good.
void release_freed_memory();

struct WindowConfig {
    std::string title = "Zorvant";
    int width = 1280;  // points, windowed
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;
};

class GlWindow {
  public:
    // Whether a window can be opened here; without one, `reason` says why (no display, or SDL's
    // video could not start). The answer is worked out once per run.
    static bool available(std::string* reason = nullptr);

    explicit GlWindow(Log& log) : log_(log) {}
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and makes its context current; false with `error` set when it cannot.
    bool open(const WindowConfig& config, std::string* error);
    bool is_open() const { return window_ != nullptr; }
    // The context is OpenGL ES (shaders take the ES header).
    bool gles() const { return gles_; }

    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    // Swap interval: 0 free running, 1 every vertical blank, 2 every second one. A driver that
    // refuses is told once in the log and the game runs without.
    void set_swap_interval(int interval);
    void swap();

    void drawable_size(int& width, int& height) const;
    void size_in_points(int& width, int& height) const;
    bool minimized() const;
    std::uint32_t id() const;
    SDL_Window* sdl_window() const { return window_; }

  private:
    bool create_context(bool gles);

    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool video_started_ = false;
    int swap_interval_ = -100;  // none asked yet
};

}  // namespace zv
