#include "render/gl_window.h"

#include <epoxy/gl.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log.h"

namespace zv {

namespace {

struct Availability {
    bool ok = false;
    std::string reason;
};

Availability probe_display() {
    Availability a;
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        a.reason = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return a;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        a.reason = std::string("SDL video could not start: ") + SDL_GetError();
        return a;
    }
    // Left started: the window that follows would start it again, and connecting to the display
    // twice is a good part of a start-up's first tenth of a second.
    a.ok = true;
    return a;
}

// A software rasteriser (and some phone drivers) allocates the shaded vertices of every draw call
// and frees them straight after. With the C library's default, adaptive thresholds those blocks
// go back to the system at each free and come back as fresh zeroed pages at the next draw: a few
// thousand page faults a frame, a third of the frame time on llvmpipe. Fixed thresholds keep freed
// memory in the heap for the next draw, for a few megabytes more resident memory.
void keep_freed_memory_for_reuse() {
#if defined(__GLIBC__)
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

}  // namespace

void release_freed_memory() {
#if defined(__GLIBC__)
    // Every arena, the worker threads' too (a scene file parsed ahead lands in one of those).
    malloc_trim(0);
#endif
}

bool GlWindow::available(std::string* reason) {
    static const Availability answer = probe_display();
    if (reason) *reason = answer.reason;
    return answer.ok;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::open(const WindowConfig& config, std::string* error) {
    keep_freed_memory_for_reuse();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    video_started_ = true;
    // The scene is drawn into its own targets with their own depth; the window needs colour only.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
#ifdef __ANDROID__
    const bool try_desktop_first = false;
#else
    const char* gles_first = std::getenv("ZORVANT_GLES");
    const bool try_desktop_first = !(gles_first && *gles_first && *gles_first != '0');
#endif
    for (int attempt = 0; attempt < 2 && !context_; ++attempt) {
        bool gles = (attempt == 0) != try_desktop_first;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (!window_) continue;
        if (!create_context(gles)) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!context_) {
        if (error) *error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return false;
    }
    log_.write(std::string("render: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
               " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (config.fullscreen) set_fullscreen(true);
    return true;
}

bool GlWindow::create_context(bool gles) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return false;
    }
    gles_ = gles;
    return true;
}

void GlWindow::set_fullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    // Desktop full screen keeps the monitor's own mode: no mode switch, no flicker, and the scene's
    // render scale does the work a lower mode would.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_.write(std::string("render: full screen refused: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
}

void GlWindow::set_swap_interval(int interval) {
    if (interval == swap_interval_) return;
    swap_interval_ = interval;
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval != 0)
        log_.write("render: the driver refuses vertical sync " + std::to_string(interval) +
                   "; running without");
}

void GlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlWindow::drawable_size(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::size_in_points(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

bool GlWindow::minimized() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED);
}

std::uint32_t GlWindow::id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

}  // namespace zv
