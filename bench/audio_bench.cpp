// Targets: a frame of 32 playing sources and their one-shots, mix included, well under a
// millisecond; a 512-bin spectrum in tens of microseconds, so the radio's bars may ask every
// frame; one track's synthesis under half a second, so the build's sounds take a second or two.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio/openal_output.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "sound/song_composer.h"
#include "sound/song_renderer.h"
#include "sound/sound_effects.h"

namespace {

// Phase comes from the sample index in double precision, so rounding error does not build up over
// a long tone. The length is cut to whole samples: 0.1 s at 44100 Hz gives 4410.
std::vector<float> sine(double hz, int rate, double seconds) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * static_cast<float>(
                          std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

// Holds an engine with two clips and an output for the benchmarks to share. `audio` refers into
// `engine`, so `engine` has to stay declared above it: members are initialised in declaration
// order.
struct Rig {
    Rig() : engine(zv::EngineConfig{}, nullptr), audio(engine.system<zv::AudioModel>()) {
        // 220 Hz for 2 s is exactly 440 periods, so the end of the loop meets its start without a
        // jump.
        audio.clips().add_samples("Loop", 1, 44100, sine(220.0, 44100, 2.0));
        audio.clips().add_samples("Blip", 1, 44100, sine(880.0, 44100, 0.1));
        zv::OpenAlOptions options;
        options.loopback = true;
        output = &zv::OpenAlOutput::install(engine, options);
        // Failure is only recorded here; each benchmark checks `ok` before it creates a source.
        ok = output->open();
    }
    zv::AudioSource* source(int i) {
        zv::AudioSource* s = engine.scene()
                                 .create_object("Source" + std::to_string(i))
                                 ->add_component<zv::AudioSource>();
        s->clip = "Loop";
        s->loop = true;
        // Even indices are spatial and odd ones are not, so a run with 32 sources mixes 16 of
        // each.
        s->spatial = i % 2 == 0;
        s->object().set_position(zv::Vec3(static_cast<float>(i), 0.0f, 5.0f));
        s->play();
        return s;
    }
    zv::Engine engine;
    zv::AudioModel& audio;
    zv::OpenAlOutput* output = nullptr;
    bool ok = false;
};

void BM_OutputFrame(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) return state.SkipWithError("no loopback device");
    std::vector<zv::AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) sources.push_back(rig.source(i));
    int frame = 0;
    for (auto _ : state) {
        // Every tenth frame starts one blip on top of the loops. With 32 sources the index goes
        // 10, 20, 30, 8, 18 and so on, always even, so the blips land on spatial sources. The
        // modulo needs at least one source.
        if (++frame % 10 == 0)
            sources[static_cast<std::size_t>(frame) % sources.size()]->play_one_shot("Blip");
        rig.engine.frame();
    }
}
BENCHMARK(BM_OutputFrame)->Arg(1)->Arg(32);

void BM_Spectrum(benchmark::State& state) {
    Rig rig;
    if (!rig.ok) return state.SkipWithError("no loopback device");
    zv::AudioSource* radio = rig.source(0);
    // Gets the source playing before timing starts. The timed loop runs no frames, so it measures
    // the spectrum call without the mixing.
    rig.engine.run_frames(10);
    std::array<float, zv::AudioModel::kSpectrumSize> bins{};
    for (auto _ : state) {
        rig.audio.spectrum(*radio, bins);
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(BM_Spectrum);

// Composing and rendering are timed together; taking the RMS gives a single result that depends on
// the rendered samples.
void BM_RenderTrack(benchmark::State& state) {
    const auto genre = static_cast<zv::Genre>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            zv::SongRenderer::render(zv::SongComposer::compose(genre, 201)).rms());
}
BENCHMARK(BM_RenderTrack)
    ->Arg(static_cast<int>(zv::Genre::ElectroHouse))
    ->Arg(static_cast<int>(zv::Genre::Rock))
    ->Arg(static_cast<int>(zv::Genre::Breaks))
    ->Arg(static_cast<int>(zv::Genre::Menu))
    ->Unit(benchmark::kMillisecond);

// One iteration makes all four sounds, so the reported time is their sum, not the cost of one
// effect.
void BM_RenderEffects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(zv::SoundEffects::engine(11).rms());
        benchmark::DoNotOptimize(zv::SoundEffects::fence_hit(14).rms());
        benchmark::DoNotOptimize(zv::SoundEffects::finish(16).rms());
        benchmark::DoNotOptimize(zv::SoundEffects::ambience(19).rms());
    }
}
BENCHMARK(BM_RenderEffects)->Unit(benchmark::kMillisecond);

}  // namespace
