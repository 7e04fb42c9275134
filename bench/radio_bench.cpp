// The radio's share of a level's frame: the radio, its equaliser (a 512-band spectrum of the
// streamed track) and the development plot's spectrum, on the main thread, in a level with the
// autopilot driving and the music mixed by the loopback device. Target: at most 0.1 ms a frame
// together. Measured around the components' own calls, once a frame, as the engine makes them;
// Level_1 for the 30 s before its finish, free ride for a minute.
//
//   bench_radio                           the radio, equaliser and spectrum plot (plot hidden)
//   bench_radio --benchmark_filter=Plot   the same with the debug plot shown

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "delivery/autopilot.h"
#include "engine/audio_source.h"
#include "engine/debug_lines.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "radio/music_spectrum_one.h"
#include "radio/music_visulisation.h"
#include "radio/radio_manager.h"

namespace {

using namespace zv;

struct RadioRig {
    explicit RadioRig(const char* level) {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        options.audio = true;  // the loopback device: streaming and spectra for real
        engine = make_engine(options);
        enter_first_scene_as_the_menu_would(*engine, level);
        engine->scenes().load(level);
        engine->run_frames(3);
        Object* radio_object = engine->scene().find("Radio");
        if (!radio_object) return;
        radio = radio_object->get_component<RadioManager>();
        equaliser = radio_object->get_component<MusicVisulisation>();
        plot = radio_object->get_component<MusicSpectrumOne>();
        engine->system<Autopilot>().set_enabled(true);
        radio->OPEN_RADIO();
        for (int i = 0; i < 240 && !(radio->audio && radio->audio->is_playing()); ++i)
            engine->frame();
    }
    bool ready() const {
        return radio && equaliser && plot && radio->audio && radio->audio->is_playing();
    }

    std::unique_ptr<Engine> engine;
    RadioManager* radio = nullptr;
    MusicVisulisation* equaliser = nullptr;
    MusicSpectrumOne* plot = nullptr;
};

void measure(benchmark::State& state, const char* level, bool plot_shown) {
    RadioRig rig(level);
    if (!rig.ready()) {
        state.SkipWithError("no playing radio in the level (is the sound output built?)");
        return;
    }
    rig.engine->system<DebugLines>().set_shown(plot_shown);
    for (auto _ : state) {
        rig.engine->frame();
        const auto t0 = std::chrono::steady_clock::now();
        rig.radio->late_update();
        rig.equaliser->late_update();
        rig.plot->update();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["playing"] = rig.radio->audio->is_playing() ? 1 : 0;
}

void BM_RadioAndSpectrumPerFrame(benchmark::State& state, const char* level) {
    measure(state, level, false);
}
void BM_RadioAndSpectrumPerFramePlotShown(benchmark::State& state, const char* level) {
    measure(state, level, true);
}

BENCHMARK_CAPTURE(BM_RadioAndSpectrumPerFrame, Level_1, "Level_1")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1800);
BENCHMARK_CAPTURE(BM_RadioAndSpectrumPerFrame, FREE_MODE, "FREE_MODE")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);
BENCHMARK_CAPTURE(BM_RadioAndSpectrumPerFramePlotShown, FREE_MODE, "FREE_MODE")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3600);

}  // namespace
