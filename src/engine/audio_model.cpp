/*
 * Holds the clip library, the attached sources and the one-shot voices played at a point. Sources
 * are kept as raw pointers between attach and detach, and end_frame moves them and the voices
 * forward in unscaled time, so slowed game time does not slow sound. Volumes are worked out on
 * request from the source, voice, master volume and pause state. A clip that fails is marked in
 * the library, which later lookups see.
 */
#include "engine/audio_model.h"

#include <algorithm>
#include <filesystem>

#include "engine/reflection.h"

namespace zv {

namespace {
constexpr double kEndEpsilon = 1e-9;  // as the sources' own
}

AudioModel::AudioModel(Engine& engine) : engine_(engine) {
    const std::string& assets = engine.config().asset_dir;
    if (assets.empty()) return;
    std::string manifest = assets + "/audio/clips.json";
    std::error_code ec;
    // A missing manifest is accepted silently, and the error_code form keeps a file system error
    // from throwing.
    if (!std::filesystem::exists(manifest, ec)) return;
    if (std::string err = clips_.load_manifest_file(manifest); !err.empty())
        engine.log().write(err);
}

double AudioModel::clip_length(const std::string& clip) {
    if (const AudioClip* c = clips_.find(clip)) return c->length;
    // insert reports true only for a name not seen before, so each unknown clip is logged once
    // however often it is asked for.
    if (reported_unknown_.insert(clip).second)
        engine_.log().write("unknown audio clip '" + clip + "': it plays as silence");
    return 0.0;
}

// Only asks: unlike clip_length, it logs nothing for an unknown name. A clip of length 0 counts as
// not playable.
bool AudioModel::clip_playable(std::string_view clip) const {
    const AudioClip* c = clips_.find(clip);
    return c && c->fault.empty() && c->length > 0.0;
}

void AudioModel::clip_failed(const std::string& clip, const std::string& why) {
    const AudioClip* known = clips_.find(clip);
    if (known && !known->fault.empty()) return;  // said once already
    // The clip is marked before its sources are stopped, so a lookup made from then on already
    // finds it broken.
    clips_.mark_broken(clip, why);
    engine_.log().write("audio clip '" + clip + "' " + why + ": it is skipped from now on");
    // Paused sources are stopped as well, so none is left waiting to resume a clip that cannot
    // play.
    for (AudioSource* s : sources_)
        if (s->clip == clip && (s->is_playing() || s->paused())) s->stop();
}

void AudioModel::set_master_volume(float volume) {
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioModel::play_clip_at_point(const std::string& clip, const Vec3& position, float volume) {
    if (clip.empty()) return;
    AudioVoice voice;
    voice.clip = clip;
    // The length is fixed when the voice starts. An unknown clip gives 0, so the next end_frame
    // that is not paused removes the voice.
    voice.length = clip_length(clip);
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    voice.position = position;
    point_voices_.push_back(std::move(voice));
}

float AudioModel::effective_volume(const AudioSource& source) const {
    if (source.mute || paused_) return 0.0f;
    // The source's volume is limited here, at the time of use, because scene data can set the
    // field directly.
    return std::clamp(source.volume, 0.0f, 1.0f) * master_volume_;
}

float AudioModel::effective_volume(const AudioVoice& voice, const AudioSource* source) const {
    // A voice without a source takes the master volume alone. With a source at 0.8, a master of
    // 0.5 and a voice at 0.5, the result is 0.2.
    float base = source ? effective_volume(*source) : (paused_ ? 0.0f : master_volume_);
    return base * voice.volume;
}

void AudioModel::spectrum(const AudioSource& source, std::span<float> out,
                          SpectrumWindow window) const {
    // Clearing first means the caller reads zeros, not old values, when no hook is set.
    std::fill(out.begin(), out.end(), 0.0f);
    if (spectrum_hook_) spectrum_hook_(source, out, window);
}

void AudioModel::attach(AudioSource& source) {
    // A source listed twice would be advanced twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

// Must run before the source is destroyed, or the list would keep a dangling pointer. Detaching a
// source that is not listed does nothing.
void AudioModel::detach(AudioSource& source) { std::erase(sources_, &source); }

void AudioModel::end_frame(Engine& engine) {
    // While paused, neither sources nor voices move on, so they continue from the same place
    // afterwards.
    if (paused_) return;
    double dt = engine.time().unscaled_delta();
    // advance must not attach or detach sources, since changing the list would invalidate this
    // loop.
    for (AudioSource* s : sources_) s->advance(dt);
    for (AudioVoice& v : point_voices_) v.time += dt;
    // The small allowance absorbs rounding: ten steps of 0.1 add up to slightly less than 1, yet a
    // 1-second voice should end on the tenth.
    std::erase_if(point_voices_,
                  [](const AudioVoice& v) { return v.time + kEndEpsilon >= v.length; });
}

void AudioModel::scene_unloading(Engine&) {
    // At-point sounds belong to the scene they were played in.
    point_voices_.clear();
}

// Fields become settable by name, and the four operations can be called by name.
void register_audio_types(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("spatial", &AudioSource::spatial)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unpause);
}

}  // namespace zv
