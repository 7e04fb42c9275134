// The renderer at 1280 x 720. Target: a frame (the engine's step, the render and the swap) at most
// 16.7 ms at quality 3 with shadows and bloom on llvmpipe; quality 0 for the floor; and the cold
// start from nothing to the first frame on screen.
//   BM_Level*        delivery levels as the player has them, the autopilot driving: the median
//                    frame, and where a frame goes (ms_* from extra frames that wait for the GPU
//                    after each step, so they add up to more than a frame)
//   BM_Frame*        the level-sized test scene (render_scene.h: ~300 meshes, the sun with
//                    shadows, dust, a mirror camera and a HUD), median of five runs each
//
//   bench_render                       the benchmarks
//   bench_render --screenshot FILE [--quality N] [--frames N] [--level NAME]
//                                      the test scene, or a level the autopilot drives, as a PNG

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "platform/post_effects.h"
#include "platform/sky.h"
#include "render/gl_window.h"
#include "render/renderer.h"
#include "render/screenshot.h"
#include "render_scene.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"

namespace {

using namespace zv;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A 1280 x 720 window without vertical sync and its renderer; a frame is the engine's step, the
// render, the swap and waiting for the GPU.
struct Screen {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;

    bool open(Engine& engine, std::string* why) {
        window = std::make_unique<GlWindow>(engine.log());
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        if (!window->open(config, why)) return false;
        window->set_swap_interval(0);
        renderer =
            std::make_unique<Renderer>(window->gles(), engine.log(), engine.config().asset_dir);
        return true;
    }
    void frame(Engine& engine) {
        engine.frame();
        int w = 0, h = 0;
        window->drawable_size(w, h);
        renderer->render(engine, w, h, static_cast<float>(engine.time().delta()));
        window->swap();
        glFinish();
    }
};

struct Rig {
    std::unique_ptr<Engine> engine;
    Screen screen;
    RenderScene scene;

    bool start(std::string* why) {
        AppOptions options;
        options.headless = true;
        options.physics = false;
        options.asset_dir = ZORVANT_ASSET_DIR;
        options.screen = {kWidth, kHeight};
        engine = make_engine(options);
        scene = build_render_scene(*engine);
        return screen.open(*engine, why);
    }
    void frame() { screen.frame(*engine); }
};

Rig* shared_rig(benchmark::State& state) {
    static std::unique_ptr<Rig> rig;
    static std::string failure;
    if (!rig && failure.empty()) {
        std::string why;
        if (!GlWindow::available(&why)) {
            failure = why;
        } else {
            rig = std::make_unique<Rig>();
            if (!rig->start(&why)) {
                failure = why;
                rig.reset();
            }
        }
    }
    if (!rig) state.SkipWithError(failure.c_str());
    return rig.get();
}

void frame_at(benchmark::State& state, int quality, bool bloom) {
    Rig* rig = shared_rig(state);
    if (!rig) return;
    rig->engine->display().quality_level = quality;
    rig->scene.post->bloom = bloom;
    rig->scene.post->color_grading = bloom;
    for (int i = 0; i < 10; ++i) rig->frame();  // targets and shadow map made, caches warm
    for (auto _ : state) rig->frame();
    const RenderStats& s = rig->screen.renderer->stats();
    state.counters["draw_calls"] = s.scene_draw_calls;
    state.counters["shadow_map"] = s.shadow_map_size;
    state.counters["msaa"] = s.msaa_samples;
    state.counters["meshes"] = rig->scene.meshes;
}

void BM_FrameQuality3Bloom(benchmark::State& state) { frame_at(state, 3, true); }
void BM_FrameQuality0(benchmark::State& state) { frame_at(state, 0, false); }
void BM_FrameQuality5Bloom(benchmark::State& state) { frame_at(state, 5, true); }

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    std::string why;
    if (!GlWindow::available(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        Rig rig;
        if (!rig.start(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        rig.frame();
    }
}

// A delivery level as the player has it: the level's own scene, truck, load, physics and HUD,
// the autopilot driving, the stored settings applied by the level (quality, sun shadows, colour
// grading and bloom).
struct LevelRig {
    std::unique_ptr<Engine> engine;
    Screen screen;

    bool start(const char* level, int quality, bool effects, std::string* why) {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        options.screen = {kWidth, kHeight};
        engine = make_engine(options);
        // Through the menu first, which writes the first-run settings and applies them (the view
        // distance's level-of-detail bias among them) as it does for a player; then this run's.
        engine->scenes().load("Menu");
        engine->run_frames(3);
        PreferenceStore& prefs = engine->prefs();
        key::QUALITYSET.write(prefs, quality);
        key::Quality_graphicsss.write(prefs, quality);
        key::LIGHT_SUN_SHADWOSSS.write(prefs, 1);
        key::POSTEFFECTS_ON.write(prefs, effects ? 1 : 0);
        key::POST_EFFECTS_BLOOM_ON.write(prefs, effects ? 1 : 0);
        flags::Menu_zv.DostavkaSeasonsMode = true;
        engine->scenes().load(level);
        engine->run_frames(3);
        if (engine->scenes().current_name() != level) {
            *why = std::string(level) + " is not in this build";
            return false;
        }
        engine->system<Autopilot>().set_enabled(true);
        return screen.open(*engine, why);
    }
    void frame() { screen.frame(*engine); }
};

void level_frame_at(benchmark::State& state, const char* level, int quality, bool effects) {
    std::string why;
    if (!GlWindow::available(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    LevelRig rig;
    if (!rig.start(level, quality, effects, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) rig.frame();  // under way, targets made, caches warm
    // The median frame, which a passing stall on a shared machine does not move.
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rig.frame();
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    const RenderStats& s = rig.screen.renderer->stats();
    // Where the frame goes, from a few more frames with the GPU waited for after each step.
    rig.screen.renderer->set_profiling(true);
    RenderStats sum;
    constexpr int kProfiled = 30;
    for (int i = 0; i < kProfiled; ++i) {
        rig.frame();
        for (int k = 0; k < RenderStats::kSteps; ++k)
            sum.ms[k] += rig.screen.renderer->stats().ms[k] / kProfiled;
    }
    rig.screen.renderer->set_profiling(false);
    state.counters["ms_gather"] = sum.ms[RenderStats::kGather];
    state.counters["ms_shadow"] = sum.ms[RenderStats::kShadows];
    state.counters["ms_mirror"] = sum.ms[RenderStats::kPictures];
    state.counters["ms_scene"] = sum.ms[RenderStats::kScene];
    state.counters["ms_post"] = sum.ms[RenderStats::kPost];
    state.counters["ms_ui"] = sum.ms[RenderStats::kUi];
    state.counters["triangles"] = static_cast<double>(s.scene_triangles);
    state.counters["target_w"] = s.scene_target.width;
    state.counters["msaa"] = s.msaa_samples;
    state.counters["draw_calls"] = s.scene_draw_calls;
    state.counters["shadow_map"] = s.shadow_map_size;
    state.counters["display"] = rig.engine->display().quality_level;
    state.counters["lod_bias"] = rig.engine->display().lod_bias;
}

void BM_LevelHigh(benchmark::State& state, const char* level) {
    level_frame_at(state, level, 3, true);
}
void BM_LevelVeryLow(benchmark::State& state, const char* level) {
    level_frame_at(state, level, 0, false);
}

BENCHMARK_CAPTURE(BM_LevelHigh, Level_1, "Level_1")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_LevelHigh, Level_14, "Level_14")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_LevelHigh, Level_22, "Level_22")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_LevelHigh, FREE_MODE, "FREE_MODE")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_LevelVeryLow, Level_1, "Level_1")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);
BENCHMARK_CAPTURE(BM_LevelVeryLow, Level_22, "Level_22")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

BENCHMARK(BM_FrameQuality3Bloom)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameQuality0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameQuality5Bloom)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A delivery level after `frames` frames of the autopilot, at `quality`.
int level_screenshot(const std::string& path, const std::string& level, int quality, int frames) {
    std::string why;
    LevelRig rig;
    if (!GlWindow::available(&why) || !rig.start(level.c_str(), quality, true, &why)) {
        std::fprintf(stderr, "bench_render: %s\n", why.c_str());
        return 2;
    }
    for (int i = 0; i < frames; ++i) rig.frame();
    rig.screen.renderer->render(*rig.engine, kWidth, kHeight, 0.0f);
    return save_screenshot(path, kWidth, kHeight, rig.engine->log()) ? 0 : 1;
}

int screenshot(int argc, char** argv) {
    std::string path, level;
    int quality = 3, frames = 30;
    float hour = -1.0f;
    bool front = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--front")) front = true;
        if (i + 1 >= argc) break;
        if (!std::strcmp(argv[i], "--screenshot"))
            path = argv[++i];
        else if (!std::strcmp(argv[i], "--hour"))
            hour = static_cast<float>(std::atof(argv[++i]));
        else if (!std::strcmp(argv[i], "--quality"))
            quality = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--frames"))
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--level"))
            level = argv[++i];
    }
    if (!level.empty()) return level_screenshot(path, level, quality, frames);
    Rig rig;
    std::string why;
    if (!GlWindow::available(&why) || !rig.start(&why)) {
        std::fprintf(stderr, "bench_render: %s\n", why.c_str());
        return 2;
    }
    rig.engine->log().set_sink([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    rig.engine->display().quality_level = quality;
    if (hour >= 0.0f) rig.engine->scene().find("Sky")->get_component<Sky>()->set_hour(hour);
    if (front) {
        // From ahead of the truck, looking back at it: headlights, the sun behind it.
        Object* rig_object = rig.engine->scene().find("MainCameraGame");
        rig_object->set_position(Vec3(0.5f, 2.2f, 16.0f));
        rig_object->set_rotation(euler_degrees(Vec3(0, 185, 0)));
    }
    for (int i = 0; i < frames; ++i) rig.frame();
    rig.screen.renderer->render(*rig.engine, kWidth, kHeight, 0.0f);
    return save_screenshot(path, kWidth, kHeight, rig.engine->log()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--screenshot")) return screenshot(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
