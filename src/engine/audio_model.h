#pragma once

// The audio model: which sounds play, where in their clips they are, and how loud the backend
// should make them. Headless it is the whole of audio; windowed, the OpenAL backend reads it each
// frame (sources(), point_voices(), effective_volume()) and fills the spectrum hook.
//
// Sources advance in end_frame by the unscaled frame time times their pitch. The global pause
// (the pause menu) stops every source and voice from advancing and makes them silent, while each
// keeps reporting is_playing() as a paused device voice does, so unpausing resumes each sound
// where it was without game code having to remember which were playing.
//
// A clip not in the library is logged once by name and plays as silence of length 0: a
// non-looping play of it ends at the next frame's end. So does a clip the backend could not decode
// (its fault is kept in the library, and clip_playable() says no), so a player of tracks skips it
// rather than waiting out the silence.

#include <cstddef>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip_library.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace zv {

class TypeRegistry;

// The window a spectrum is taken under: Hamming for the radio's bars, Blackman-Harris (lower side
// lobes, wider peaks) for the development plot.
enum class SpectrumWindow { Hamming, BlackmanHarris };

class AudioModel final : public EngineSystem {
  public:
    static constexpr std::size_t kSpectrumSize = 512;
    using SpectrumHook = std::function<void(const AudioSource&, std::span<float>, SpectrumWindow)>;

    // Reads <asset_dir>/audio/clips.json when there is one.
    explicit AudioModel(Engine& engine);

    AudioClipLibrary& clips() { return clips_; }
    const AudioClipLibrary& clips() const { return clips_; }
    // The clip's length in seconds; 0 (logged the first time) for a clip the library lacks.
    double clip_length(const std::string& clip);
    // In the library, with sound to play: neither unknown, nor of no length, nor broken.
    bool clip_playable(std::string_view clip) const;
    // The backend found that `clip` cannot be played (its file stopped decoding): it is marked
    // broken, every source playing it stops, and one line says so.
    void clip_failed(const std::string& clip, const std::string& why);

    float master_volume() const { return master_volume_; }
    void set_master_volume(float volume);
    bool paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }

    // A one-shot at a world position that belongs to no source and ends by itself (or with the
    // scene).
    void play_clip_at_point(const std::string& clip, const Vec3& position, float volume = 1.0f);
    const std::vector<AudioVoice>& point_voices() const { return point_voices_; }

    // Gain the backend gives a source: volume * master * (0 muted) * (0 globally paused).
    float effective_volume(const AudioSource& source) const;
    // The same for a voice: of its source (nullptr for an at-point voice) times its own volume.
    float effective_volume(const AudioVoice& voice, const AudioSource* source) const;

    // Frequency magnitudes of what the source plays now, low to high, into `out` (usually
    // kSpectrumSize values). Headless: zeros; the backend installs the hook that computes them.
    void spectrum(const AudioSource& source, std::span<float> out,
                  SpectrumWindow window = SpectrumWindow::Hamming) const;
    void set_spectrum_hook(SpectrumHook hook) { spectrum_hook_ = std::move(hook); }

    // An output that writes its mix into a wave file says so here: the file, and the engine's
    // real time at its first sample, so a script can find a moment of the game in the file.
    struct Recording {
        std::string path;
        double started_at = 0.0;
        int sample_rate = 0;
    };
    const Recording& recording() const { return recording_; }
    void set_recording(Recording recording) { recording_ = std::move(recording); }

    // Every live source, in the order they became live.
    const std::vector<AudioSource*>& sources() const { return sources_; }
    void attach(AudioSource& source);
    void detach(AudioSource& source);

    void end_frame(Engine& engine) override;
    void scene_unloading(Engine& engine) override;

  private:
    Engine& engine_;
    AudioClipLibrary clips_;
    std::set<std::string, std::less<>> reported_unknown_;
    float master_volume_ = 1.0f;
    bool paused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioVoice> point_voices_;
    SpectrumHook spectrum_hook_;
    Recording recording_;
};

// The audio component types by their scene-data names.
void register_audio_types(TypeRegistry& registry);

}  // namespace zv
