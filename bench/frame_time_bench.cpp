// Frame times as a player sees them: a level in a 1280 x 720 window, the game's own window loop
// (render, swap, events), the autopilot driving, the player's settings at a quality level. Each
// level and quality runs in a fresh process (so memory and start-up are its own) and prints one
// row: the median, 95th and 99th percentile and the longest frame, how many frames took longer
// than 33 ms, and figures that do not depend on how busy the machine is (triangles and draw calls
// of each pass, CPU time and page faults a frame), the frame that loaded the level and the one
// after it (wall and main-thread CPU), resident memory at the end. Goals: p99 at most 16.7 ms and
// no frame over 33 ms at quality 5, p99 at most 11 ms at quality 3; the load frame within 120 ms.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_frame_time
//       [--levels Level_1,Level_24,FREE_MODE] [--qualities 5,3] [--frames 900] [--warmup 120]
//       [--size 1280x720]
//
// A frame is the time from one frame's start to the next one's, as the window loop runs it.

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "app/windowed_loop.h"
#include "delivery/autopilot.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/scene_manager.h"
#include "input/sdl_input.h"
#include "render/gl_window.h"
#include "render/renderer.h"
#include "state/key_catalogue.h"

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

struct Options {
    std::vector<std::string> levels{"Level_1", "Level_24", "FREE_MODE"};
    std::vector<int> qualities{5, 3};
    int frames = 900;
    int warmup = 120;
    // The window; a tiny one leaves the fill out, so an instruction count (callgrind) sees the
    // work that is done per object and per triangle on the main thread.
    int width = 1280;
    int height = 720;
};

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

double ms_since(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Usage {
    double cpu_ms = 0.0;
    double main_ms = 0.0;  // of the main thread alone: the part no other core can take
    long minor_faults = 0;
};

double cpu_ms(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

Usage usage_now() {
    rusage all{}, main{};
    getrusage(RUSAGE_SELF, &all);
    getrusage(RUSAGE_THREAD, &main);
    return {cpu_ms(all), cpu_ms(main), all.ru_minflt};
}

// VmRSS or VmHWM of this process, in MiB.
double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0.0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    std::size_t i = std::min(v.size() - 1,
                             static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// The measured frames, a function of their own so that an instruction count (valgrind's callgrind
// with --toggle-collect=*measured_frames*) can leave start-up and warm-up out.
__attribute__((noinline)) void measured_frames(WindowedLoop& loop, const Renderer& renderer,
                                               int frames, std::vector<double>& times,
                                               long (&sums)[4]) {
    for (int i = 0; i < frames && !loop.closed(); ++i) {
        auto f = Clock::now();
        loop.play(1);
        times.push_back(ms_since(f));
        const RenderStats& s = renderer.stats();
        sums[0] += s.scene_triangles;
        sums[1] += s.shadow_triangles;
        sums[2] += s.scene_draw_calls;
        sums[3] += s.shadow_draw_calls;
    }
}

// One level at one quality, in this process; prints its row.
int run_one(const std::string& level, int quality, const Options& opt) {
    reset_run_state();
    AppOptions app;
    app.headless = true;  // the store stays in memory; the window is opened here
    app.screen = {opt.width, opt.height};
    auto engine = make_engine(app);
    GlWindow window(engine->log());
    WindowConfig config;
    config.width = opt.width;
    config.height = opt.height;
    std::string why;
    if (!window.open(config, &why)) {
        std::fprintf(stderr, "bench_frame_time: %s\n", why.c_str());
        return 2;
    }
    SdlInput input(engine->system<InputModel>(), engine->log());
    Renderer renderer(window.gles(), engine->log(), engine->config().asset_dir);
    WindowedLoop loop(*engine, window, renderer, input, true);

    // Through the menu, in the window, which writes the first-run settings and applies them (the
    // view distance among them) as it does for a player; then this run's quality and effects.
    engine->scenes().load("Menu");
    loop.play(30);
    PreferenceStore& prefs = engine->prefs();
    key::QUALITYSET.write(prefs, quality);
    key::Quality_graphicsss.write(prefs, quality);
    key::LIGHT_SUN_SHADWOSSS.write(prefs, 1);
    key::POSTEFFECTS_ON.write(prefs, 1);
    key::POST_EFFECTS_BLOOM_ON.write(prefs, 1);
    enter_first_scene_as_the_menu_would(*engine, level);
    // As the menu does: the level's file is parsed while the loading panel shows for a second (a
    // delivery level's button) or while the player picks a mode (free ride, the mountain).
    engine->scenes().prefetch(level);
    loop.play(60);
    // The load frame: the frame at whose end the level replaces the menu, drawn with the level.
    engine->scenes().load(level);
    Usage load_start = usage_now();
    auto t = Clock::now();
    loop.play(1);
    double load_ms = ms_since(t);
    // The frame after: the level's components start in it and its first whole picture is drawn
    // (the shadows, the lit shader's variants), so a player sees it as part of the load.
    Usage next_start = usage_now();
    t = Clock::now();
    loop.play(1);
    double next_ms = ms_since(t);
    Usage next_end = usage_now();
    const double load_cpu = next_start.main_ms - load_start.main_ms;
    const double next_cpu = next_end.main_ms - next_start.main_ms;
    if (engine->scenes().current_name() != level) {
        std::fprintf(stderr, "bench_frame_time: %s is not in this build\n", level.c_str());
        return 2;
    }
    engine->system<Autopilot>().set_enabled(true);
    loop.play(opt.warmup);

    std::vector<double> times;
    times.reserve(opt.frames);
    long sums[4] = {0, 0, 0, 0};
    Usage before = usage_now();
    auto start = Clock::now();
    measured_frames(loop, renderer, opt.frames, times, sums);
    const long triangles = sums[0], shadow_triangles = sums[1], draws = sums[2],
               shadow_draws = sums[3];
    double wall_ms = ms_since(start);
    Usage after = usage_now();
    // Where a frame goes, from a few more frames that wait for the GPU after each step.
    renderer.set_profiling(true);
    RenderStats steps;
    constexpr int kProfiled = 30;
    for (int i = 0; i < kProfiled; ++i) {
        loop.play(1);
        const RenderStats& s = renderer.stats();
        for (int k = 0; k < RenderStats::kSteps; ++k) {
            steps.ms[k] += s.ms[k] / kProfiled;
            steps.cpu_ms[k] += s.cpu_ms[k] / kProfiled;
            steps.fragments[k] += s.fragments[k] / kProfiled;
        }
    }
    renderer.set_profiling(false);

    const int n = std::max<int>(1, static_cast<int>(times.size()));
    int over = static_cast<int>(
        std::count_if(times.begin(), times.end(), [](double ms) { return ms > 33.0; }));
    std::printf(
        "%-10s %2d %5d %7.1f %7.1f %7.1f %7.1f %6d | %8ld %7ld %5ld %5ld | %7.1f %6.1f %7ld | "
        "%7.1f %6.1f %6.1f | %6.1f | %7.1f %7.1f %7.1f\n",
        level.c_str(), quality, n, percentile(times, 0.5), percentile(times, 0.95),
        percentile(times, 0.99), *std::max_element(times.begin(), times.end()), over, triangles / n,
        shadow_triangles / n, draws / n, shadow_draws / n, (after.cpu_ms - before.cpu_ms) / n,
        (after.main_ms - before.main_ms) / n, (after.minor_faults - before.minor_faults) / n,
        load_ms, status_mib("VmRSS:"), status_mib("VmHWM:"), wall_ms / n, load_cpu, next_ms,
        next_cpu);
    static const char* kStepNames[RenderStats::kSteps] = {"gather", "shadow", "mirror",
                                                          "scene",  "post",   "ui"};
    std::printf("%13s", "steps:");
    for (int k = 0; k < RenderStats::kSteps; ++k)
        std::printf("  %s %.1f/%.1f ms %.2f Mfrag", kStepNames[k], steps.ms[k], steps.cpu_ms[k],
                    static_cast<double>(steps.fragments[k]) / 1e6);
    std::printf("\n");
    // Of the resident memory: what the process allocated (the driver's textures and buffers among
    // it, on a software renderer) and the pages of its libraries (the shader compiler's code).
    // Of the allocated part: what malloc has handed out and not had back (our objects, and on a
    // software renderer the driver's textures, buffers, compiled shaders and binned triangles), the
    // blocks large enough to be mapped on their own (a big shadow map), and what it holds
    // freed without giving it back (resident where it was touched; malloc_trim returns it). The
    // rest of the allocated part is the libraries' relocated data and the threads' stacks.
    const struct mallinfo2 heap = mallinfo2();
    const double in_use = static_cast<double>(heap.uordblks) / (1024.0 * 1024.0);
    const double kept_free = static_cast<double>(heap.fordblks) / (1024.0 * 1024.0);
    const double mapped = static_cast<double>(heap.hblkhd) / (1024.0 * 1024.0);
    std::printf(
        "%13s  allocated %.1f MiB (malloc in use %.1f + mapped blocks %.1f, kept free %.1f), "
        "libraries and files %.1f MiB\n",
        "memory:", status_mib("RssAnon:"), in_use, mapped, kept_free,
        status_mib("RssFile:") + status_mib("RssShmem:"));
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string one_level;
    int one_quality = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--levels")
            opt.levels = split(argv[++i]);
        else if (a == "--qualities") {
            opt.qualities.clear();
            for (const std::string& q : split(argv[++i]))
                opt.qualities.push_back(std::atoi(q.c_str()));
        } else if (a == "--frames")
            opt.frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup")
            opt.warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--size")
            std::sscanf(argv[++i], "%dx%d", &opt.width, &opt.height);
        else if (a == "--one") {
            one_level = argv[++i];
            if (i + 1 < argc) one_quality = std::atoi(argv[++i]);
        }
    }
    if (!one_level.empty()) return run_one(one_level, one_quality, opt);
    if (!GlWindow::available()) {
        std::fprintf(stderr, "bench_frame_time: no display (run it under xvfb-run)\n");
        return 2;
    }
    std::printf(
        "# %d frames after %d warm-up frames, %d x %d, the autopilot driving; times in ms\n",
        opt.frames, opt.warmup, opt.width, opt.height);
    std::printf(
        "%-10s %2s %5s %7s %7s %7s %7s %6s | %8s %7s %5s %5s | %7s %6s %7s | %7s %6s %6s | %6s | "
        "%7s %7s %7s\n",
        "level", "q", "frames", "median", "p95", "p99", "max", ">33ms", "tris", "shadow", "draws",
        "sdraw", "cpu_ms", "main", "faults", "load_ms", "rss", "peak", "mean", "ld_main", "next_ms",
        "nx_main");
    std::printf(
        "# tris, draws: a frame's triangles and draw calls, shadow and sdraw the shadow map's part "
        "of them;\n"
        "# cpu_ms: CPU time of every thread a frame, main: of the main thread; faults: page faults "
        "a\n"
        "# frame; load_ms: the frame that loaded the level; rss, peak: resident memory at the end, "
        "MiB;\n"
        "# ld_main: the load frame's main-thread CPU ms; next_ms, nx_main: the frame after it "
        "(the\n"
        "# level's components start, its first whole picture), wall and main-thread CPU ms;\n"
        "# steps: wall/main-thread CPU ms and fragments shaded of each step, the GPU waited for "
        "after each\n");
    std::fflush(stdout);
    int worst = 0;
    for (int quality : opt.qualities)
        for (const std::string& level : opt.levels) {
            pid_t child = fork();
            if (child == 0) {
                std::vector<std::string> args = {
                    argv[0],    "--one",
                    level,      std::to_string(quality),
                    "--frames", std::to_string(opt.frames),
                    "--warmup", std::to_string(opt.warmup),
                    "--size",   std::to_string(opt.width) + "x" + std::to_string(opt.height)};
                std::vector<char*> raw;
                for (std::string& s : args) raw.push_back(s.data());
                raw.push_back(nullptr);
                execv("/proc/self/exe", raw.data());
                std::_Exit(127);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) worst = 1;
        }
    return worst;
}
