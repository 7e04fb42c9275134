#pragma once

// The windowed run around the engine's frame. The engine's frame ends with the render hook, and
// everything the window does happens there, once per frame, in this order:
//   1. the display settings the game changed: full screen, vertical sync
//   2. render the frame (render/renderer.h) into the back buffer, unless it would look exactly as
//      the picture on screen (an idle menu): then nothing is drawn
//   3. swap, when something was drawn
//   4. memory freed by a scene load (or when the game asks) given back to the system; web pages
//      the game asked to open since the last frame (SDL_OpenURL)
//   5. pacing: sleep out the rest of the frame at the target rate (30 or 60), unless vertical
//      sync or an automated run (fixed frames, a script) sets the pace
//   6. window and input events for the next frame: close and quit, F11 full screen, resizes
//      (the new size goes to the display settings, the interface and the input translator),
//      focus loss (everything held is let go), exposure (the next frame is drawn whatever it
//      shows), then keys, pointers and pads into the input model
//   7. the next frame's time: measured while playing (held between 1 ms and 100 ms, so a stall
//      does not throw the truck), the fixed step in automated runs, so they match headless runs
// Because the hook does all of it, a console script that runs frames keeps the window alive too.

#include <string>

namespace zv {

class Engine;
class GlWindow;
class Renderer;
class SdlInput;

class WindowedLoop {
  public:
    WindowedLoop(Engine& engine, GlWindow& window, Renderer& renderer, SdlInput& input,
                 bool automated);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Frames until the window closes or the game quits; `frames` >= 0 stops after that many.
    void play(int frames);
    // Writes the window's picture now, between frames: the last frame's moment is drawn again
    // (particles held still) and read before it is shown.
    bool screenshot_now(const std::string& path);
    bool closed() const { return closed_; }
    // Window size changes go to the engine here (also called once at the start).
    void sync_size();

  private:
    void after_frame();
    void apply_settings();
    void pace();
    void poll_events();
    void next_frame_time();

    Engine& engine_;
    GlWindow& window_;
    Renderer& renderer_;
    SdlInput& input_;
    bool automated_;
    bool closed_ = false;
    bool picture_lost_ = true;  // the window's picture must be drawn again, changed or not
    // ZORVANT_STARTUP_LOG=1 logs when the first picture is shown and when the picture first
    // stands still (the start-up benchmark reads both).
    bool report_startup_ = false;
    bool first_picture_shown_ = false;
    bool settled_ = false;
    int urls_opened_ = 0;
    int loads_seen_ = -1;
    int reclaims_seen_ = -1;
    bool release_wanted_ = false;  // freed memory to give back once the load's freeing is done
    int width_ = 0;
    int height_ = 0;
    double deadline_ = 0.0;
    double last_frame_start_ = 0.0;
    double fixed_dt_ = 1.0 / 60.0;
};

}  // namespace zv
