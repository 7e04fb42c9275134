// Music streaming never starves: two minutes of free ride (a level with no finish to end the
// drive) with the autopilot driving and the radio playing, the mix recorded by OpenAL Soft's wave
// writer in real time, then the recording read back against the tracks the radio played. Every
// other sound is muted, so the recording is the radio alone. A gap is a frame's stretch of the
// recording that is silent where the track the radio was playing is not (a track's own quiet
// moments, its fade-in and its ending do not count). Target: no gap, no queue that ran dry.
//
// It takes two minutes of the wall clock (the wave writer mixes in real time); it is its own
// program because OpenAL reads the writer's settings once per process.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/app_setup.h"
#include "app/run_state.h"
#include "audio/openal_output.h"
#include "audio/sound_file.h"
#include "audio/wave_recording.h"
#include "delivery/autopilot.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "radio/radio_manager.h"

namespace {

using namespace zv;

constexpr double kPlaySeconds = 120.0;
// A track's first second and last four (its fade and tail) are left out of the comparison.
constexpr double kSkipStart = 1.0;
constexpr double kSkipEnd = 4.0;
// Solid music around a moment (within the recording's timing slack), and what counts as silence.
constexpr double kSlack = 0.1;  // seconds either side
constexpr double kMusicAboveDb = -45.0;
constexpr double kSilentBelowDb = -70.0;

struct Moment {
    double real_time = 0.0;
    std::string clip;  // "" when the radio plays nothing
    double track_time = 0.0;
};

double db_of(const float* s, std::size_t n) {
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
    return WaveRecording::to_db(n ? std::sqrt(sum / static_cast<double>(n)) : 0.0);
}

// OpenAL reads the writer's settings once a process, so every run records into the same file.
std::filesystem::path recording_file() {
    return std::filesystem::temp_directory_path() /
           ("zorvant_radio_gaps_" + std::to_string(::getpid()) + ".wav");
}

// Plays `seconds` of free ride with the radio on, changing station every `change_every` seconds;
// `silence_at` > 0 mutes the radio for half a second there (the measure's own proof that it sees a
// gap when there is one).
void record_and_compare(benchmark::State& state, double seconds, double change_every,
                        double silence_at) {
    const auto wav = recording_file();
    for (auto _ : state) {
        reset_run_state();
        AppOptions options;
        options.headless = true;
        options.record_path = wav.string();
        auto engine = make_engine(options);
        enter_first_scene_as_the_menu_would(*engine, "FREE_MODE");
        engine->scenes().load("FREE_MODE");
        engine->run_frames(3);
        Object* radio_object = engine->scene().find("Radio");
        auto* output = engine->find_system<OpenAlOutput>();
        if (!radio_object || !output || output->silent()) {
            state.SkipWithError("no radio or no recording in this build");
            return;
        }
        auto* radio = radio_object->get_component<RadioManager>();
        engine->system<Autopilot>().set_enabled(true);
        radio->OPEN_RADIO();

        std::vector<Moment> moments;
        const auto start = std::chrono::steady_clock::now();
        const double dt = engine->time().frame_time;
        const int frames = static_cast<int>(seconds / dt);
        const int change = static_cast<int>(change_every / dt);
        for (int f = 0; f < frames; ++f) {
            // The radio alone is heard.
            const double t = f * dt;
            const bool hush = silence_at > 0.0 && t >= silence_at && t < silence_at + 0.5;
            for (AudioSource* s : engine->system<AudioModel>().sources())
                s->mute = s != radio->audio || hush;
            if (change > 0 && f > 0 && f % change == 0) radio->NEXT_TRACK_RADIO();
            engine->frame();
            Moment m;
            m.real_time = engine->time().real_time;
            if (radio->audio->is_playing()) {
                m.clip = radio->audio->clip;
                m.track_time = radio->audio->time();
            }
            moments.push_back(m);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const AudioModel::Recording rec = engine->system<AudioModel>().recording();
        const int underruns = output->stream_underruns();
        const int late = output->late_frames();
        std::map<std::string, DecodedSound> tracks;
        for (const Moment& m : moments)
            if (!m.clip.empty() && !tracks.contains(m.clip))
                if (const StreamedClip* c = output->loader().streamed(m.clip))
                    SoundFile::decode(c->path, tracks[m.clip]);
        engine.reset();  // the writer closes its file

        WaveRecording file;
        if (std::string err = file.open(wav.string()); !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        const std::vector<float> mix = file.read(0, file.frames());
        const double rate = file.sample_rate();
        int compared = 0, gaps = 0;
        double previous_end = 0.0;
        for (const Moment& m : moments) {
            const double frame_start = previous_end;
            previous_end = m.real_time;
            auto it = tracks.find(m.clip);
            if (m.clip.empty() || it == tracks.end()) continue;
            const DecodedSound& track = it->second;
            if (m.track_time < kSkipStart || m.track_time > track.seconds() - kSkipEnd) continue;
            // The track around this moment: solid music all through the slack either side?
            bool solid = true;
            for (double t = m.track_time - kSlack; t <= m.track_time + kSlack && solid; t += 0.02) {
                const auto at = static_cast<std::size_t>(t * track.sample_rate) * track.channels;
                const std::size_t n =
                    static_cast<std::size_t>(0.02 * track.sample_rate) * track.channels;
                if (at + n > track.samples.size()) break;
                solid = db_of(track.samples.data() + at, n) > kMusicAboveDb;
            }
            if (!solid) continue;
            const auto first = static_cast<std::size_t>((frame_start - rec.started_at) * rate) * 2;
            const auto last = static_cast<std::size_t>((m.real_time - rec.started_at) * rate) * 2;
            if (last > mix.size() || last <= first) continue;
            ++compared;
            if (db_of(mix.data() + first, last - first) < kSilentBelowDb) ++gaps;
        }
        const double recorded = static_cast<double>(file.frames()) / rate;
        std::filesystem::remove(wav);
        state.SetIterationTime(wall);
        state.counters["frames_compared"] = compared;
        state.counters["gaps"] = gaps;
        state.counters["underruns"] = underruns;
        state.counters["late_frames"] = late;
        state.counters["tracks"] = static_cast<double>(tracks.size());
        state.counters["recorded_s"] = recorded;
    }
}

void BM_TwoMinutesOfRadioWithoutAGap(benchmark::State& state) {
    record_and_compare(state, kPlaySeconds, 40.0, 0.0);
}
// Twenty seconds with the radio silenced for half a second: about 30 frames must count as gaps.
void BM_AGapIsSeenWhenThereIsOne(benchmark::State& state) {
    record_and_compare(state, 20.0, 0.0, 10.0);
}

BENCHMARK(BM_AGapIsSeenWhenThereIsOne)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_TwoMinutesOfRadioWithoutAGap)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
