#include "app/sound_console.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "app/console.h"
#include "app/object_properties.h"
#include "audio/wave_recording.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/debug_lines.h"
#include "engine/engine.h"
#include "engine/ui_rect.h"

namespace zv {

using nlohmann::json;

namespace {

// Below this a stretch of the recording is silence; above the other, something is heard. Music
// through the radio at full volume reads about -20 dBFS, the engine at idle about -30.
constexpr double kSilentBelowDb = -60.0;
constexpr double kSoundAboveDb = -45.0;
// How long `record` waits for the wave writer, which mixes on its own thread, to have written the
// game's last frame.
constexpr double kWriterWait = 3.0;  // seconds of the wall clock
// The writer mixes a period of sound at a time (about 23 ms), and a frame's sound starts while the
// frame is still waiting for the wall clock, so a change the game makes may land a little either
// side of its moment in the file; a stretch is measured from this far past its mark to this far
// before its end, so only what was heard within it counts.
constexpr double kMixerSlack = 0.06;  // seconds

json level_json(const MixLevel& level) {
    auto rounded = [](double db) { return std::round(db * 10.0) / 10.0; };
    return json{{"peak", rounded(level.peak_db)},
                {"seconds", std::round(level.seconds * 1000.0) / 1000.0}};
}

// The stretches a script measures: from the last `record mark` to now.
struct Listening {
    WaveRecording file;
    bool opened = false;
    std::int64_t mark = 0;
    bool have_last = false;
    MixLevel last;  // the stretch measured last
    bool have_before = false;
    MixLevel before_mark;  // the last one measured before the current mark
};

// The frame of the recording the game has reached.
std::int64_t frames_now(Engine& engine, const AudioModel::Recording& rec) {
    const double seconds = engine.time().real_time - rec.started_at;
    return std::max<std::int64_t>(0, std::llround(seconds * rec.sample_rate));
}

WaveRecording& recording(Engine& engine, Listening& l) {
    const AudioModel::Recording& rec = engine.system<AudioModel>().recording();
    if (rec.path.empty())
        throw ExprError("nothing is being recorded: start the game with --record FILE.wav");
    if (!l.opened) {
        // The writer has its header out as soon as its device opens.
        std::string err = l.file.open(rec.path);
        if (!err.empty()) throw ExprError(err);
        l.opened = true;
    }
    return l.file;
}

MixLevel measure(Console& c, Listening& l) {
    Engine& engine = c.engine();
    WaveRecording& file = recording(engine, l);
    const std::int64_t end = frames_now(engine, engine.system<AudioModel>().recording());
    const auto give_up =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(kWriterWait);
    while (file.frames() < end && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (file.frames() < end)
        throw ConsoleFailure("the recording " + file.path() + " stopped growing");
    const auto slack = static_cast<std::int64_t>(kMixerSlack * file.sample_rate());
    const std::int64_t first = std::min(l.mark + slack, end);
    MixLevel level = file.level(first, std::max(first, end - slack));
    l.last = level;
    l.have_last = true;
    return level;
}

void record(Console& c, const std::vector<std::string>& a, Listening& l) {
    const char* usage = "usage: record mark | level | expect silent|sound | expect quieter DB";
    if (a.empty()) throw ExprError(usage);
    Engine& engine = c.engine();
    if (a[0] == "mark" && a.size() == 1) {
        recording(engine, l);
        l.before_mark = l.last;
        l.have_before = l.have_last;
        l.mark = frames_now(engine, engine.system<AudioModel>().recording());
        return;
    }
    if (a[0] == "level" && a.size() == 1) {
        MixLevel level = measure(c, l);
        c.print_value("record level", std::round(level.rms_db * 10.0) / 10.0, level_json(level));
        return;
    }
    if (a[0] != "expect" || a.size() < 2) throw ExprError(usage);
    const std::string& what = a[1];
    if ((what == "silent" || what == "sound") && a.size() == 2) {
        MixLevel level = measure(c, l);
        c.print_value("record expect " + what, std::round(level.rms_db * 10.0) / 10.0,
                      level_json(level));
        if (what == "silent" && level.rms_db >= kSilentBelowDb)
            throw ConsoleFailure("expected silence since the mark, heard " +
                                 std::to_string(level.rms_db) + " dBFS");
        if (what == "sound" && level.rms_db <= kSoundAboveDb)
            throw ConsoleFailure("expected sound since the mark, got " +
                                 std::to_string(level.rms_db) + " dBFS");
        return;
    }
    if (what == "quieter" && a.size() == 3) {
        double by = 0.0;
        try {
            by = std::stod(a[2]);
        } catch (const std::exception&) {
            throw ExprError("not a number of decibels: " + a[2]);
        }
        if (!l.have_before)
            throw ExprError("record expect quieter: no stretch was measured before the mark");
        MixLevel level = measure(c, l);
        const double drop = l.before_mark.rms_db - level.rms_db;
        c.print_value("record expect quieter", std::round(drop * 10.0) / 10.0, level_json(level));
        if (drop < by)
            throw ConsoleFailure("expected the stretch since the mark to be " + a[2] +
                                 " dB quieter than the one before, it is " + std::to_string(drop) +
                                 " dB quieter");
        return;
    }
    throw ExprError(usage);
}

}  // namespace

void add_sound_properties() {
    ObjectProperties::add("scale", [](Engine&, Object& o) -> std::optional<Place> {
        if (auto* rect = o.get_component<UiRect>()) return Place{Value::of(rect->scale), nullptr};
        return Place{Value::of(o.local_scale()), nullptr};
    });
    ObjectProperties::add("playing", [](Engine&, Object& o) -> std::optional<Place> {
        auto* source = o.get_component<AudioSource>();
        if (!source) return std::nullopt;
        return Place{Value::of(source->is_playing()), nullptr};
    });
    ObjectProperties::add_engine_value("engine.debug_lines", [](Engine& e) {
        auto* lines = e.find_system<DebugLines>();
        return Place{Value::of(static_cast<int>(lines ? lines->lines().size() : 0)), nullptr};
    });
    ObjectProperties::add_engine_value("engine.recording", [](Engine& e) {
        return Place{Value::of(e.system<AudioModel>().recording().path), nullptr};
    });
}

void add_sound_console(Console& console) {
    auto listening = std::make_shared<Listening>();
    console.add_command("record", [listening](Console& c, const std::vector<std::string>& a) {
        record(c, a, *listening);
    });
    console.add_command("debuglines", [](Console& c, const std::vector<std::string>& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off"))
            throw ExprError("usage: debuglines on|off");
        c.engine().system<DebugLines>().set_shown(a[0] == "on");
    });
}

}  // namespace zv
