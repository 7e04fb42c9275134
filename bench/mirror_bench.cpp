// The live side mirrors' cost. Target: the cab view with both mirrors live costs at most 25 % more
// frame time than the chase view, at the first-run quality, on the software rasteriser (llvmpipe
// here). Each benchmark drives a level with the autopilot at 1280 x 720 and switches between the
// chase view (view 0), the cab view with its live mirrors (view 1) and the cab view with the
// mirror cameras held off, in interleaved blocks of frames, so the three see the same stretch of
// road and the same load on a shared machine. Reported: the median frame of each (the engine's
// step, the render, the swap and waiting for the GPU) and the ratios to the chase view.
//
//   xvfb-run -a build/bench/bench_mirrors

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "cameras/smooth_camera_c.h"
#include "cameras/smooth_camera_c1_pelk.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "platform/cab_view.h"
#include "platform/camera_rig.h"
#include "platform/truck_camera.h"
#include "render/gl_window.h"
#include "render/renderer.h"
#include "state/cross_scene_flags.h"

namespace {

using namespace zv;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBlocks = 10;
constexpr int kBlockFrames = 60;
// Frames at the start of each block left out: the camera swings into its view, pictures are made.
constexpr int kSettleFrames = 20;

enum Condition { kChase, kCabLive, kCabMirrorsOff, kConditions };

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct LevelRun {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Renderer> renderer;
    CameraRig* rig = nullptr;

    bool start(const char* level, std::string* why) {
        if (!GlWindow::available(why)) return false;
        reset_run_state();
        AppOptions options;
        options.headless = true;
        options.screen = {kWidth, kHeight};
        engine = make_engine(options);
        // Through the menu, which writes and applies the first-run settings, as for a new player.
        engine->scenes().load("Menu");
        engine->run_frames(3);
        flags::Menu_zv.DostavkaSeasonsMode = true;
        engine->scenes().load(level);
        engine->run_frames(3);
        rig = CameraRig::of_scene(engine->scene());
        if (engine->scenes().current_name() != level || !rig) {
            *why = std::string(level) + " is not in this build or has no camera rig";
            return false;
        }
        engine->system<Autopilot>().set_enabled(true);
        window = std::make_unique<GlWindow>(engine->log());
        WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        if (!window->open(config, why)) return false;
        window->set_swap_interval(0);
        renderer =
            std::make_unique<Renderer>(window->gles(), engine->log(), engine->config().asset_dir);
        return true;
    }
    double frame() {
        auto start = std::chrono::steady_clock::now();
        engine->frame();
        int w = 0, h = 0;
        window->drawable_size(w, h);
        renderer->render(*engine, w, h, static_cast<float>(engine->time().delta()));
        window->swap();
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
    // The first view of the rig's cycle: the chase view behind the truck.
    bool at_chase_view() const {
        if (dynamic_cast<SmoothCameraC*>(rig)) return flags::SmoothCameraC.CAMERA_MODE1 == 0;
        if (auto* cab = dynamic_cast<SmoothCameraC1_PELK*>(rig)) return cab->CAMERA_MODE1 == 0;
        if (auto* truck = dynamic_cast<TruckCamera*>(rig)) return truck->view == TruckCamera::TPS;
        return !rig->in_cab_view();
    }
    // Steps the rig's cycle, as the camera button does, into the cab view or to the chase view.
    void into(bool cab) {
        for (int press = 0; press < 12 && (cab ? !rig->in_cab_view() : !at_chase_view()); ++press)
            rig->next_camera_view();
    }
    void mirrors_held_off(bool off) {
        CabView* cab = CabView::of_truck(engine->scene().find("Kamaz"));
        if (!cab) return;
        for (Object* camera : cab->mirror_cameras)
            if (camera) camera->set_active(!off && rig->in_cab_view());
    }
};

void mirrors_side_by_side(benchmark::State& state, const char* level) {
    std::string why;
    LevelRun run;
    if (!run.start(level, &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) run.frame();  // under way, caches warm
    std::vector<double> times[kConditions];
    for (auto _ : state) {
        for (int block = 0; block < kBlocks; ++block) {
            for (int c = 0; c < kConditions; ++c) {
                run.into(c != kChase);
                for (int f = 0; f < kBlockFrames; ++f) {
                    run.mirrors_held_off(c == kCabMirrorsOff);
                    double ms = run.frame();
                    if (f >= kSettleFrames) times[c].push_back(ms);
                }
            }
        }
    }
    // Where each condition's frame goes, from a few more frames with the GPU waited for after each
    // step (slower, so apart from the timed ones).
    const char* kNames[kConditions] = {"chase", "cab_mirrors", "cab_no_mirrors"};
    run.renderer->set_profiling(true);
    for (int c = 0; c < kConditions; ++c) {
        run.into(c != kChase);
        RenderStats sum;
        constexpr int kProfiled = 30;
        for (int f = 0; f < kSettleFrames + kProfiled; ++f) {
            run.mirrors_held_off(c == kCabMirrorsOff);
            run.frame();
            if (f < kSettleFrames) continue;
            const RenderStats& p = run.renderer->stats();
            for (int k = 0; k < RenderStats::kSteps; ++k) sum.ms[k] += p.ms[k] / kProfiled;
            sum.scene_triangles = p.scene_triangles;
            sum.mirror_pictures = p.mirror_pictures;
        }
        const std::string n = kNames[c];
        state.counters[n + ".gather"] = sum.ms[RenderStats::kGather];
        state.counters[n + ".shadow"] = sum.ms[RenderStats::kShadows];
        state.counters[n + ".mirrors"] = sum.ms[RenderStats::kPictures];
        state.counters[n + ".scene"] = sum.ms[RenderStats::kScene];
        state.counters[n + ".post_ui"] = sum.ms[RenderStats::kPost] + sum.ms[RenderStats::kUi];
        state.counters[n + ".triangles"] = static_cast<double>(sum.scene_triangles);
        state.counters[n + ".pictures"] = sum.mirror_pictures;
    }
    run.renderer->set_profiling(false);
    const double chase = median(times[kChase]), live = median(times[kCabLive]),
                 off = median(times[kCabMirrorsOff]);
    state.counters["chase_ms"] = chase;
    state.counters["cab_mirrors_ms"] = live;
    state.counters["cab_no_mirrors_ms"] = off;
    state.counters["cab_mirrors_vs_chase"] = live / chase;
    state.counters["mirrors_vs_cab"] = live / off;
}

BENCHMARK_CAPTURE(mirrors_side_by_side, Level_1_chase_camera, "Level_1")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(mirrors_side_by_side, Level_8_cab_camera, "Level_8")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(mirrors_side_by_side, Level_15_truck_camera, "Level_15")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
