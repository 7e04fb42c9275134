#pragma once

// What the settings drive in the engine. Headless, these are plain values the game sets and reads
// back; the window backend applies them when it renders.

#include <string>

namespace zv {

struct Resolution {
    int width = 1920;
    int height = 1080;
    bool operator==(const Resolution&) const = default;
};

struct DisplaySettings {
    // Graphics quality level 0 (very low) to 5 (ultra): shadow map size, anti-aliasing, draw
    // distance and detail; the renderer documents what each level means.
    int quality_level = 3;
    float lod_bias = 1.0f;  // level-of-detail bias: larger draws detail farther away
    int mip_limit = 0;      // textures skip this many top mip levels
    int anisotropic = 0;    // 0 off, 1 on where a texture asks, 2 forced on
    int vsync = 0;          // vertical sync count
    int target_fps = 60;
    Resolution resolution;  // size the 3D scene is rendered at
    Resolution native;      // the screen's own size
    bool fullscreen = false;
    bool shadows = true;  // the sun's shadows (hard) or none
};

// Services of the app that game code asks for: opening a web page and quitting.
struct AppServices {
    std::string last_opened_url;
    int urls_opened = 0;
    bool quit_requested = false;
    void open_url(const std::string& url) {
        last_opened_url = url;
        ++urls_opened;
    }
    void quit() { quit_requested = true; }
};

}  // namespace zv
