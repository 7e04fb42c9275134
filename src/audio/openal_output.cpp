#include "audio/openal_output.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/camera.h"
#include "engine/scene.h"

namespace zv {

namespace {

// Model times agree with what was predicted from the last frame to rounding; beyond this the game
// moved the sound (play() again, set_time) and the voice follows.
constexpr double kJump = 1e-6;  // seconds
// A real device plays by its own clock; past this the voice is moved back in step with the model.
constexpr double kDrift = 0.2;  // seconds
// How often the listener looks again for the game camera, in frames, should the scene change it.
constexpr std::uint64_t kListenerRefind = 30;
// What OpenAL Soft calls its null output, which plays to nowhere.
constexpr const char* kNullDevice = "No Output";
// Recording: a frame this late for the wall clock counts as late; this far behind, the clock is
// let go of and taken up again from now, rather than racing to catch up.
constexpr double kLate = 1.0 / 30.0;  // seconds
constexpr double kGiveUp = 1.0;       // seconds

double wall_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The shortest way from `a` to `b` on a clip of `length` that loops (straight when it does not).
double time_gap(double a, double b, double length, bool loop) {
    double d = b - a;
    if (loop && length > 0.0) d -= length * std::round(d / length);
    return std::abs(d);
}

// Where the sound was when this frame's step began.
double step_start(double time, double step, double length, bool loop) {
    double t = time - step;
    if (t >= 0.0) return t;
    return loop && length > 0.0 ? t + length * std::ceil(-t / length) : 0.0;
}

VoicePlacement placement_of(const AudioSource& source) {
    VoicePlacement p;
    p.spatial = source.spatial;
    if (source.spatial) p.position = source.object().position();
    p.min_distance = source.min_distance;
    p.max_distance = source.max_distance;
    return p;
}

// Deferred updates make a frame's changes reach the mixer together: a sound started and placed in
// one frame is never heard for a moment at the wrong place or gain.
void defer_updates(bool defer) {
    static const bool available = alIsExtensionPresent("AL_SOFT_deferred_updates");
    if (!available) return;
    static auto begin =
        reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
    static auto end =
        reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
    if (defer && begin) begin();
    if (!defer && end) end();
}

}  // namespace

OpenAlOutput::OpenAlOutput(Engine& engine, OpenAlOptions options)
    : engine_(engine),
      model_(engine.system<AudioModel>()),
      options_(std::move(options)),
      loader_(options_.clip_folders) {
    if (!options_.record_path.empty()) prepare_recording();
}

OpenAlOutput::~OpenAlOutput() {
    // Voices let go of their buffers before the buffers go, and both before the context.
    device_.make_current();
    tracks_.clear();
    point_shots_.clear();
    for (auto& [name, made] : buffers_)
        if (made.buffer) retired_buffers_.push_back(made.buffer);
    if (!retired_buffers_.empty())
        alDeleteBuffers(static_cast<ALsizei>(retired_buffers_.size()), retired_buffers_.data());
    buffers_.clear();
    // The model may already be gone (systems are destroyed with the engine), so its spectrum hook
    // is not touched here; it calls into nothing once the engine is being destroyed.
    device_.close();  // the wave writer fills in its header as it closes
    if (!record_config_.empty()) {
        std::error_code ec;
        std::filesystem::remove(record_config_, ec);
    }
}

// OpenAL Soft reads its settings once, when it first opens a device; the wave writer's settings
// must be in place by then. ALSOFT_CONF names the file, so a player's own OpenAL settings stay as
// they are for every other run.
void OpenAlOutput::prepare_recording() {
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(options_.record_path, ec);
    if (ec) file = options_.record_path;
    options_.record_path = file.string();
    record_config_ = (std::filesystem::temp_directory_path(ec) /
                      ("zorvant-record-" + std::to_string(::getpid()) + ".conf"))
                         .string();
    std::ofstream conf(record_config_);
    conf << "# Written by zorvant --record: OpenAL Soft's wave writer instead of a sound device.\n"
         << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = float32\n"
         << "frequency = " << options_.record_rate << "\n"
         << "[wave]\nfile = " << options_.record_path << "\n";
    conf.close();
    if (!conf) {
        record_config_.clear();
        return;  // open_device says why nothing is recorded
    }
    ::setenv("ALSOFT_CONF", record_config_.c_str(), 1);
}

std::string OpenAlOutput::open_device() {
    if (options_.loopback) return device_.open_loopback(options_.loopback_rate);
    if (!options_.record_path.empty()) {
        if (record_config_.empty())
            return "the settings for recording into " + options_.record_path +
                   " cannot be written, so nothing is recorded";
        if (!device_.open_output("").empty())
            return "the recording " + options_.record_path + " cannot be written";
        return "";
    }
    std::string err = device_.open_output(options_.device);
    if (err.empty() && device_.name() == kNullDevice) {
        device_.close();
        return "OpenAL found no sound device, only its null output";
    }
    return err;
}

OpenAlOutput& OpenAlOutput::install(Engine& engine, OpenAlOptions options) {
    return engine.add_system(std::make_unique<OpenAlOutput>(engine, std::move(options)));
}

bool OpenAlOutput::open() {
    if (opened_) return device_.is_open();
    opened_ = true;
    if (std::string err = open_device(); !err.empty()) {
        engine_.log().write(err + ": the game runs silent");
        return false;
    }
    if (!options_.record_path.empty()) {
        wall_origin_ = wall_seconds();
        model_.set_recording(
            {options_.record_path, engine_.time().real_time, device_.sample_rate()});
        engine_.log().write("recording the sound into " + options_.record_path);
    }
    for (const std::string& problem : loader_.load(model_.clips())) engine_.log().write(problem);
    model_.set_spectrum_hook([this](const AudioSource& source, std::span<float> out,
                                    SpectrumWindow window) { spectrum(source, out, window); });
    return true;
}

unsigned OpenAlOutput::al_source(const AudioSource& source) const {
    auto it = tracks_.find(&source);
    return it == tracks_.end() || !it->second.voice ? 0 : it->second.voice->source();
}

// Once a frame, after the model's own end_frame:
//   1. the listener moves to the game camera
//   2. every live source: its voice started, moved, paused or stopped as the model says, then its
//      one-shots; sources gone from the model lose their voices
//   3. the clips played at a point
//   4. loopback only: this frame's sound is mixed
void OpenAlOutput::end_frame(Engine& engine) {
    if (!open()) return;
    device_.make_current();
    const double dt = engine.time().unscaled_delta();
    defer_updates(true);

    place_listener();

    const std::uint64_t frame = engine.time().frame;
    for (const AudioSource* source : model_.sources()) {
        SourceTrack& track = tracks_[source];
        track.seen = frame;
        sync_source(*source, track, dt);
    }
    // Sources gone from the model (disabled, destroyed) lose their voices, which stop as they go.
    std::erase_if(tracks_, [frame](const auto& entry) { return entry.second.seen != frame; });

    const double step = model_.paused() ? 0.0 : dt;
    VoicePlacement at_point;
    at_point.spatial = true;
    sync_shots(point_shots_, model_.point_voices(), step, nullptr, at_point, 1.0f, model_.paused());

    defer_updates(false);
    if (device_.is_loopback()) mix(dt);
    if (!options_.record_path.empty()) keep_to_wall_clock();
}

// Waits until the wall clock has caught up with the game's real time since the first sample, so a
// second of the game is a second of the recording.
void OpenAlOutput::keep_to_wall_clock() {
    const AudioModel::Recording& rec = model_.recording();
    const double due = wall_origin_ + (engine_.time().real_time - rec.started_at);
    const double now = wall_seconds();
    if (now > due + kGiveUp) {
        // Fallen far behind (a debugger, a stalled disk): the game's moments map to the file
        // again from here.
        ++late_frames_;
        AudioModel::Recording moved = rec;
        moved.started_at -= now - due;
        model_.set_recording(std::move(moved));
        return;
    }
    if (now > due + kLate) ++late_frames_;
    if (due > now) std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

void OpenAlOutput::scene_unloading(Engine&) {
    // The scene's sources are going; their sounds end with it, as the model's do.
    device_.make_current();
    tracks_.clear();
    point_shots_.clear();
}

void OpenAlOutput::sync_source(const AudioSource& source, SourceTrack& track, double dt) {
    const bool paused = model_.paused() || source.paused();
    const double step = paused ? 0.0 : dt * std::max(0.0f, source.pitch);
    const bool playing = source.is_playing() || source.paused();
    const double length = source.length();

    if (!playing) {
        track.voice.reset();
        track.playing = false;
    } else {
        const bool in_step =
            track.playing && track.clip == source.clip &&
            time_gap(track.time + step, source.time(), length, source.loop) < kJump;
        const double from = step_start(source.time(), step, length, source.loop);
        if (!in_step) {
            track.voice = start_voice(source.clip, from, source.loop, paused);
        } else if (track.voice) {
            track.voice->set_loop(source.loop);
            track.voice->set_paused(paused);
            if (!device_.is_loopback() && !paused && !track.voice->finished() &&
                time_gap(track.voice->position(), from, length, source.loop) > kDrift)
                track.voice->seek(from);
        }
        track.clip = source.clip;
        track.playing = true;
        track.time = source.time();
    }

    const VoicePlacement placement = placement_of(source);
    if (track.voice) {
        const int dry_before = track.voice->underruns();
        track.voice->update();
        underruns_ += track.voice->underruns() - dry_before;
        if (track.voice->stream_failed()) {
            // The model stops every source playing it; this one loses its voice next frame.
            char at[32];
            std::snprintf(at, sizeof at, "%.1f", track.voice->failed_at());
            model_.clip_failed(source.clip, std::string("stopped decoding at ") + at + " s");
        }
        track.voice->set_gain(model_.effective_volume(source));
        track.voice->set_pitch(source.pitch);
        track.voice->place(placement);
    }
    // A source's one-shots keep to its pitch and its pause, as the model advances them.
    sync_shots(track.shots, source.one_shots(), step, &source, placement, source.pitch, paused);
}

// The model keeps its one-shots in the order they were played and only ever drops finished ones,
// so walking both lists together pairs each with its voice: a voice whose shot is gone is dropped,
// and shots past the end of the voices are new.
void OpenAlOutput::sync_shots(std::vector<ShotTrack>& tracks, const std::vector<AudioVoice>& voices,
                              double step, const AudioSource* source,
                              const VoicePlacement& placement, float pitch, bool paused) {
    std::vector<ShotTrack> kept;
    kept.reserve(voices.size());
    std::size_t next = 0;
    for (const AudioVoice& shot : voices) {
        auto same = [&](const ShotTrack& t) {
            return t.clip == shot.clip && std::abs(t.time + step - shot.time) < kJump;
        };
        while (next < tracks.size() && !same(tracks[next])) ++next;  // those in between have ended
        ShotTrack track;
        if (next < tracks.size()) {
            track = std::move(tracks[next++]);
        } else {
            track.clip = shot.clip;
            track.voice = start_voice(shot.clip, step_start(shot.time, step, shot.length, false),
                                      false, paused);
        }
        track.time = shot.time;
        if (track.voice) {
            track.voice->set_paused(paused);
            track.voice->set_gain(model_.effective_volume(shot, source));
            track.voice->set_pitch(pitch);
            VoicePlacement p = placement;
            if (!source) p.position = shot.position;
            track.voice->place(p);
        }
        kept.push_back(std::move(track));
    }
    tracks = std::move(kept);
}

std::unique_ptr<AlVoice> OpenAlOutput::start_voice(const std::string& clip_name, double seconds,
                                                   bool loop, bool paused) {
    const AudioClip* clip = model_.clips().find(clip_name);
    const StreamedClip* streamed = loader_.streamed(clip_name);
    if (!clip || (clip->samples.empty() && !streamed)) return nullptr;  // a length alone: silence
    auto voice = std::make_unique<AlVoice>();
    if (!voice->valid()) {
        report_no_voice();
        return nullptr;
    }
    if (streamed) {
        SoundFile file;
        if (std::string err = file.open_read(streamed->path); !err.empty()) {
            engine_.log().write(err);
            return nullptr;
        }
        voice->start_stream(std::make_unique<AlStream>(std::move(file), loop), seconds, loop,
                            paused);
    } else {
        unsigned buffer = buffer_for(*clip);
        if (!buffer) return nullptr;
        voice->start_buffer(buffer, clip->sample_rate, seconds, loop, paused);
    }
    return voice;
}

unsigned OpenAlOutput::buffer_for(const AudioClip& clip) {
    ClipBuffer& made = buffers_[clip.name];
    if (made.samples == clip.samples.data() && made.size == clip.samples.size()) return made.buffer;
    if (made.buffer) retired_buffers_.push_back(made.buffer);
    made = ClipBuffer{0, clip.samples.data(), clip.samples.size()};
    if (clip.channels < 1 || clip.channels > 2 || clip.sample_rate <= 0) {
        engine_.log().write("audio clip '" + clip.name + "' has " + std::to_string(clip.channels) +
                            " channels; only mono and stereo play");
        return 0;
    }
    std::vector<std::int16_t> pcm(clip.samples.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(
            std::lrint(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip.sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        engine_.log().write("audio clip '" + clip.name + "' could not be handed to OpenAL");
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    made.buffer = buffer;
    return buffer;
}

void OpenAlOutput::place_listener() {
    const std::uint64_t frame = engine_.time().frame;
    Object* camera = listener_.get();
    if (!camera || !camera->active() || frame >= listener_found_frame_ + kListenerRefind) {
        camera = find_listener_object();
        listener_ = ObjectHandle(camera);
        listener_found_frame_ = frame;
    }
    Vec3 position(0.0f), forward(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    if (camera) {
        position = camera->position();
        forward = camera->forward();
        up = camera->up();
    }
    // The world has +X on the right of a camera looking along +Z; OpenAL is right-handed, so every
    // position and direction goes to it mirrored in X (sources too) and left and right come out
    // as they are on screen.
    const ALfloat orientation[6] = {-forward.x, forward.y, forward.z, -up.x, up.y, up.z};
    alListener3f(AL_POSITION, -position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

// The game camera: the object "MainCameraGame" when the scene has one, else the live camera that
// draws to the screen with the lowest depth.
Object* OpenAlOutput::find_listener_object() {
    Scene& scene = engine_.scene();
    if (Object* named = scene.find("MainCameraGame")) return named;
    Camera* best = nullptr;
    for (const auto& object : scene.objects()) {
        if (object->destroyed() || !object->active()) continue;
        for (const auto& component : object->components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera && camera->live() && camera->target.empty() &&
                (!best || camera->depth < best->depth))
                best = camera;
        }
    }
    return best ? &best->object() : nullptr;
}

SpectrumAnalyzer& OpenAlOutput::analyzer(std::size_t bins, SpectrumWindow window) {
    for (auto& a : analyzers_)
        if (a->bins() == bins && a->window_kind() == window) return *a;
    return *analyzers_.emplace_back(std::make_unique<SpectrumAnalyzer>(bins, window));
}

// What the source plays now, as heard: a paused or muted source shows nothing, and the bars follow
// the source's own volume but not the master volume, as a radio's meter would.
void OpenAlOutput::spectrum(const AudioSource& source, std::span<float> out,
                            SpectrumWindow window) {
    auto it = tracks_.find(&source);
    if (it == tracks_.end() || !it->second.voice || out.empty()) return;
    if (source.mute || !source.is_playing() || model_.paused()) return;
    device_.make_current();
    SpectrumAnalyzer& fft = analyzer(out.size(), window);
    const AlVoice& voice = *it->second.voice;
    const AudioClip* clip = model_.clips().find(it->second.clip);
    std::span<const float> samples;
    int channels = 0;
    if (clip) {
        samples = clip->samples;
        channels = clip->channels;
    }
    // The bands are the mix's (bin k at k * mix rate / window size), as a spectrum of what comes
    // out of the speakers is, whatever rate the clip was made at: the clip's samples covering the
    // window's length of time are stretched over it.
    const double mix_rate = device_.sample_rate() > 0 ? device_.sample_rate() : voice.sample_rate();
    const double ratio = voice.sample_rate() > 0 ? voice.sample_rate() / mix_rate : 1.0;
    const std::size_t n = fft.window_size();
    const auto taken = static_cast<std::size_t>(std::ceil(static_cast<double>(n) * ratio)) + 1;
    clip_window_.resize(std::max<std::size_t>(taken, 2));
    if (!voice.window(samples, channels, clip_window_, source.time())) return;
    window_.resize(n);
    const double centre = static_cast<double>(clip_window_.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = centre + (static_cast<double>(i) - static_cast<double>(n / 2)) * ratio;
        const auto k = static_cast<std::size_t>(
            std::clamp(std::floor(at), 0.0, static_cast<double>(clip_window_.size() - 2)));
        const float f = static_cast<float>(std::clamp(at - static_cast<double>(k), 0.0, 1.0));
        window_[i] = clip_window_[k] + (clip_window_[k + 1] - clip_window_[k]) * f;
    }
    fft.analyze(window_, out);
    const float volume = std::clamp(source.volume, 0.0f, 1.0f);
    for (float& v : out) v *= volume;
}

void OpenAlOutput::mix(double dt) {
    const double frames = dt * device_.sample_rate() + mix_carry_;
    const auto whole = static_cast<int>(std::floor(frames));
    mix_carry_ = frames - whole;
    device_.render(whole, mix_);
}

void OpenAlOutput::report_no_voice() {
    if (reported_no_voice_) return;
    reported_no_voice_ = true;
    engine_.log().write("OpenAL has no more voices to give: some sounds are not heard");
}

}  // namespace zv
