/*
 * Runs the game in a window by hanging the window's work on the engine's render hook, so play()
 * has only to call the engine's frame. Each pass of the hook draws and swaps if needed, sleeps,
 * reads events and then sets the time step the following frame will use. Events leave their mark
 * in shared flags: picture_lost_ forces a redraw, and closed_ ends both play() and the hook's
 * work. Sizes reach the display settings, the interface and the input translator through
 * sync_size() alone.
 */
#include "app/windowed_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "input/sdl_input.h"
#include "render/gl_window.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace zv {

namespace {

// A stall of 0.5 s is passed on as 0.1 s, so game time then falls behind the wall clock.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 0.1;

// The counter's starting point is arbitrary, so only differences between two readings mean
// anything.
double now_seconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

}  // namespace

WindowedLoop::WindowedLoop(Engine& engine, GlWindow& window, Renderer& renderer, SdlInput& input,
                           bool automated)
    : engine_(engine), window_(window), renderer_(renderer), input_(input), automated_(automated) {
    // Taken before the first frame, because next_frame_time() overwrites frame_time.
    fixed_dt_ = engine_.time().frame_time;
    const char* report = std::getenv("ZORVANT_STARTUP_LOG");
    // Unset, empty or starting with 0 leaves the report off.
    report_startup_ = report && *report && *report != '0';
    // Counting from the present value keeps pages requested before this loop existed from being
    // opened now.
    urls_opened_ = engine_.app().urls_opened;
    last_frame_start_ = deadline_ = now_seconds();
    sync_size();
    engine_.set_render_hook([this](Engine&) { after_frame(); });
    engine_.scenes().set_release_after_freeing(release_freed_memory);
}

WindowedLoop::~WindowedLoop() {
    // The render hook holds this object's pointer, so it must be gone before the object is.
    engine_.set_render_hook(nullptr);
    engine_.scenes().set_release_after_freeing(nullptr);
}

void WindowedLoop::sync_size() {
    int w = 0, h = 0, pw = 0, ph = 0;
    window_.drawable_size(w, h);
    window_.size_in_points(pw, ph);
    input_.set_window(w, h, pw, ph);
    // A size of zero keeps the last good one. The input translator was told above in any case,
    // since the size in points can change while the pixels do not.
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    picture_lost_ = true;
    width_ = w;
    height_ = h;
    DisplaySettings& d = engine_.display();
    // The render scale holds across a resize: the scene keeps its share of the window's pixels.
    Resolution old_native = d.native;
    // With a native size of 1280 x 720 and a resolution of 960 x 540, a window grown to 1920 x
    // 1080 gets 1440 x 810. With no native size yet, the scene takes the window's full size.
    if (old_native.width > 0 && old_native.height > 0) {
        d.resolution.width =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(d.resolution.width) * w /
                                                     old_native.width)));
        d.resolution.height =
            std::max(1, static_cast<int>(std::lround(static_cast<double>(d.resolution.height) * h /
                                                     old_native.height)));
    } else {
        d.resolution = {w, h};
    }
    d.native = {w, h};
    engine_.system<UiModel>().set_screen_size(w, h);
}

void WindowedLoop::play(int frames) {
    for (int i = 0; (frames < 0 || i < frames) && !closed_ && !engine_.app().quit_requested; ++i)
        engine_.frame();
}

void WindowedLoop::apply_settings() {
    DisplaySettings& d = engine_.display();
    if (d.fullscreen != window_.fullscreen()) {
        window_.set_fullscreen(d.fullscreen);
        // Reads back what the window really did; a refused switch would otherwise be tried again
        // every frame.
        d.fullscreen = window_.fullscreen();
        sync_size();
    }
    window_.set_swap_interval(automated_ ? 0 : std::clamp(d.vsync, 0, 2));
}

bool WindowedLoop::screenshot_now(const std::string& path) {
    if (closed_ || width_ <= 0) {
        engine_.log().write("screenshot: no window to take " + path + " from");
        return false;
    }
    renderer_.render(engine_, width_, height_, 0.0f, true);
    // Read before the swap, as the back buffer's contents are undefined after it.
    bool ok = save_screenshot(path, width_, height_, engine_.log());
    window_.swap();
    return ok;
}

void WindowedLoop::after_frame() {
    if (closed_) return;
    apply_settings();
    // A minimized window skips only the drawing; events are still polled, so it can be restored.
    bool drawable = width_ > 0 && height_ > 0 && !window_.minimized();
    // A frame that looks as the one on screen is neither drawn nor swapped: the picture stands.
    if (drawable && renderer_.render(engine_, width_, height_,
                                     static_cast<float>(engine_.time().delta()), picture_lost_)) {
        window_.swap();
        // Cleared only after a swap, so a redraw requested while minimized waits until it can be
        // drawn.
        picture_lost_ = false;
        if (!first_picture_shown_ && report_startup_)
            engine_.log().write("startup: first picture shown");
        first_picture_shown_ = true;
    } else if (drawable && first_picture_shown_ && !settled_) {
        settled_ = true;
        if (report_startup_) engine_.log().write("startup: the picture settled");
    }
    // A scene load (or the game asking) frees much at once: given back to the system after the
    // frame is shown, not kept for draws that will never need that much.
    // A level's parsed file is freed on a worker, which gives the memory back itself when done.
    const int loads = engine_.scenes().loads_done(), reclaims = engine_.reclaim_requests();
    if (loads != loads_seen_ || reclaims != reclaims_seen_) {
        loads_seen_ = loads;
        reclaims_seen_ = reclaims;
        if (!engine_.scenes().freeing()) release_freed_memory();
    }
    const AppServices& app = engine_.app();
    // Comparing the count, not the address, notices the same page requested twice.
    if (app.urls_opened != urls_opened_) {
        urls_opened_ = app.urls_opened;
        if (SDL_OpenURL(app.last_opened_url.c_str()) != 0)
            engine_.log().write("web: cannot open " + app.last_opened_url + ": " + SDL_GetError());
    }
    // Polling after the sleep gives the next frame the freshest input, and measuring last counts
    // the sleep in its time.
    pace();
    poll_events();
    next_frame_time();
}

void WindowedLoop::pace() {
    if (automated_) return;
    int fps = engine_.display().target_fps;
    double period = 1.0 / std::clamp(fps > 0 ? fps : 60, 10, 240);
    // The deadline advances by whole periods, not from the moment of waking, so oversleeping by 2
    // ms shortens the next wait by 2 ms.
    deadline_ += period;
    double now = now_seconds();
    // Fallen more than a frame behind: start counting again from now instead of racing to catch up.
    if (now > deadline_ + period) deadline_ = now;
    double wait = deadline_ - now;
    // Asleep until the frame is due: a busy wait would keep a core at work for nothing.
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Empties the whole queue and applies the size once at the end, however many resize events came
// in.
void WindowedLoop::poll_events() {
    SDL_Event e;
    bool resized = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closed_ = true;
                engine_.app().quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closed_ = true;
                    engine_.app().quit();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    resized = true;
                    picture_lost_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // Uncovered or shown again: what the window showed may be gone.
                    picture_lost_ = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Key releases go to another window once focus is lost, so held keys would
                    // stay down.
                    input_.release_all();
                }
                break;
            case SDL_KEYDOWN:
                // Repeats are excluded, or holding F11 would keep flipping the mode. The setting
                // is changed along with the window, so the next apply_settings() does not undo it.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    engine_.display().fullscreen = !window_.fullscreen();
                    apply_settings();
                    resized = true;
                    picture_lost_ = true;
                    break;
                }
                input_.handle(e);
                break;
            default:
                input_.handle(e);
                break;
        }
    }
    if (resized) sync_size();
}

void WindowedLoop::next_frame_time() {
    double now = now_seconds();
    double measured = now - last_frame_start_;
    last_frame_start_ = now;
    engine_.time().frame_time =
        automated_ ? fixed_dt_ : std::clamp(measured, kShortestFrame, kLongestFrame);
}

}  // namespace zv
