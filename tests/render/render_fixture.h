#pragma once

// A fresh run of the game with a real window and renderer, for tests that look at pixels. Without a
// display (no DISPLAY, or SDL's video cannot start) every such test is skipped, not failed; CI runs
// them under Xvfb with Mesa's software rasteriser.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/ui_model.h"
#include "render/gl_window.h"
#include "render/renderer.h"

namespace zv {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luma() const { return (r * 2126 + g * 7152 + b * 722) / 10000; }
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top
    Rgb at(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    void SetUp() override {
        std::string why;
        if (!GlWindow::available(&why)) GTEST_SKIP() << "no display here: " << why;
        AppOptions options;
        options.headless = true;
        options.physics = false;
        options.asset_dir = ZORVANT_ASSET_DIR;
#ifdef ZORVANT_GENERATED_DIR
        options.generated_dir = ZORVANT_GENERATED_DIR;
#endif
        options.screen = {window_width, window_height};
        engine = make_engine(options);
        window = std::make_unique<GlWindow>(engine->log());
        WindowConfig config;
        config.width = window_width;
        config.height = window_height;
        ASSERT_TRUE(window->open(config, &why)) << why;
        window->set_swap_interval(0);
        window->drawable_size(width, height);
        engine->display().native = engine->display().resolution = {width, height};
        engine->system<UiModel>().set_screen_size(width, height);
        renderer =
            std::make_unique<Renderer>(window->gles(), engine->log(), engine->config().asset_dir);
    }

    Object* object(const std::string& name, Vec3 at, Vec3 scale = Vec3(1.0f),
                   Vec3 degrees = Vec3(0.0f)) {
        Object* o = engine->scene().create_object(name);
        o->set_local_position(at);
        o->set_local_scale(scale);
        o->set_local_rotation(euler_degrees(degrees));
        return o;
    }
    Camera* camera(Vec3 at = Vec3(0.0f), Vec3 degrees = Vec3(0.0f)) {
        return object("Camera", at, Vec3(1.0f), degrees)->add_component<Camera>();
    }
    // An unlit-looking white box: emission saturates it whatever the light.
    MeshRenderer* glowing_box(Vec3 at, Vec3 scale = Vec3(1.0f), Color color = Color(1.0f)) {
        auto* r = object("Glow", at, scale)->add_component<MeshRenderer>();
        r->color = color;
        r->emission = 4.0f;
        return r;
    }

    // Runs frames, every one drawn whether it changed or not (so a test sees each frame's
    // figures), and returns the window's picture after the last one.
    Picture frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine->frame();
            renderer->render(*engine, width, height, static_cast<float>(engine->time().delta()),
                             true);
        }
        return read();
    }
    Picture read() const {
        Picture p;
        p.width = width;
        p.height = height;
        p.rgb.resize(static_cast<std::size_t>(width) * height * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // RGBA: the read format GLES contexts are sure to take.
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                std::copy_n(&rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4], 3,
                            &p.rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
        return p;
    }

    // The window a fixture asks for (set before SetUp runs, in the fixture's constructor).
    int window_width = kWidth;
    int window_height = kHeight;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    int width = 0;
    int height = 0;
};

// Pixels of a rectangle that differ from `background` by more than `threshold` in any channel.
inline int ink(const Picture& p, int x0, int y0, int x1, int y1, Rgb background,
               int threshold = 40) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
            Rgb c = p.at(x, y);
            if (std::abs(c.r - background.r) > threshold ||
                std::abs(c.g - background.g) > threshold ||
                std::abs(c.b - background.b) > threshold)
                ++n;
        }
    return n;
}

// The centre of the pixels brighter than `level` in every channel; false when there are none.
inline bool bright_centre(const Picture& p, int level, float& cx, float& cy) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Rgb c = p.at(x, y);
            if (c.r > level && c.g > level && c.b > level) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    if (!n) return false;
    cx = static_cast<float>(sx / n);
    cy = static_cast<float>(sy / n);
    return true;
}

}  // namespace zv
