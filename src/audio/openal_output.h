#pragma once

// The audio model made audible through OpenAL Soft. Each frame, after the model has advanced, it
// brings OpenAL in line with the model: a voice per playing source (at its object when spatial,
// on the listener otherwise) and per one-shot, the listener on the game camera, gains from the
// model's effective volume (master volume, mute and the global pause folded in), pitch, looping,
// and the pause state. It also answers the model's spectrum hook, in bands of the mix's rate (a
// spectrum of what the speakers play, whatever rate each clip was made at).
//
// The model is the clock. A voice starts where the model says the sound was at the start of this
// frame's step, so a sound started in an update is heard from its first sample; after that OpenAL
// plays on by itself, and is only moved when the model's time jumps (set_time, a restart) or when
// a real device has drifted a good way from it.
//
// The device opens on the first frame, when the app's log reaches the player: a machine without
// a sound device (or one that only has OpenAL's null output) says so in one line and the game runs
// silent. On the loopback device (tests, headless runs) each frame mixes exactly its frame time of
// sound, so what OpenAL plays stays in step with the model to the sample.
//
// Recording: OpenAL Soft's wave writer takes the place of the sound device, chosen by a config
// file named in ALSOFT_CONF that the output writes before OpenAL first reads its settings. The
// writer mixes by the wall clock, so while it records the frames are held to the wall clock too
// (a headless run would otherwise race ahead of what is being written).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/al_voice.h"
#include "audio/clip_loader.h"
#include "audio/openal_device.h"
#include "audio/spectrum_analyzer.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace zv {

struct OpenAlOptions {
    std::string device;     // "" the system's default output
    bool loopback = false;  // mix into memory in step with the frames, no sound card needed
    int loopback_rate = 44100;
    std::vector<std::string> clip_folders;  // where the manifests' files are, looked in in order
    std::string record_path;  // "" plays to the device; else the wave file the mix is written to
    int record_rate = 44100;
};

class OpenAlOutput final : public EngineSystem {
  public:
    OpenAlOutput(Engine& engine, OpenAlOptions options);
    ~OpenAlOutput() override;

    // Adds the output to `engine`; it opens its device on the first frame.
    static OpenAlOutput& install(Engine& engine, OpenAlOptions options);

    // Opens the device and loads the clips now rather than on the first frame; false (logged once)
    // when there is no device, and the game runs silent.
    bool open();
    bool silent() const { return opened_ && !device_.is_open(); }
    const OpenAlDevice& device() const { return device_; }
    const ClipLoader& loader() const { return loader_; }

    // The OpenAL source that plays `source`'s clip; 0 when it plays none.
    unsigned al_source(const AudioSource& source) const;
    // Loopback: the stereo mix of the last frame, interleaved.
    const std::vector<float>& last_mix() const { return mix_; }
    // Times a streamed clip's queue ran dry, each an audible break in the music.
    int stream_underruns() const { return underruns_; }
    // Recording: frames that came too late for the wall clock by more than a frame.
    int late_frames() const { return late_frames_; }

    void end_frame(Engine& engine) override;
    void scene_unloading(Engine& engine) override;

  private:
    struct ShotTrack {
        std::string clip;
        double time = 0.0;
        std::unique_ptr<AlVoice> voice;
    };
    struct SourceTrack {
        std::string clip;
        bool playing = false;
        double time = 0.0;
        std::unique_ptr<AlVoice> voice;
        std::vector<ShotTrack> shots;
        std::uint64_t seen = 0;  // the frame it was last among the model's sources
    };

    void place_listener();
    Object* find_listener_object();
    void sync_source(const AudioSource& source, SourceTrack& track, double dt);
    void sync_shots(std::vector<ShotTrack>& tracks, const std::vector<AudioVoice>& voices,
                    double step, const AudioSource* source, const VoicePlacement& placement,
                    float pitch, bool paused);
    // A voice playing `clip` from `seconds`; nullptr when the clip has no sound.
    std::unique_ptr<AlVoice> start_voice(const std::string& clip, double seconds, bool loop,
                                         bool paused);
    unsigned buffer_for(const AudioClip& clip);
    void spectrum(const AudioSource& source, std::span<float> out, SpectrumWindow window);
    SpectrumAnalyzer& analyzer(std::size_t bins, SpectrumWindow window);
    void mix(double dt);
    void report_no_voice();
    void prepare_recording();
    std::string open_device();
    void keep_to_wall_clock();

    Engine& engine_;
    AudioModel& model_;
    OpenAlOptions options_;
    OpenAlDevice device_;
    ClipLoader loader_;
    bool opened_ = false;
    bool reported_no_voice_ = false;
    std::unordered_map<const AudioSource*, SourceTrack> tracks_;
    std::vector<ShotTrack> point_shots_;
    // A clip's buffer, with what it was made from: a clip given new samples gets a new buffer.
    struct ClipBuffer {
        unsigned buffer = 0;
        const float* samples = nullptr;
        std::size_t size = 0;
    };
    std::unordered_map<std::string, ClipBuffer> buffers_;
    std::vector<unsigned> retired_buffers_;  // replaced, perhaps still playing; freed at the end
    ObjectHandle listener_;
    std::uint64_t listener_found_frame_ = 0;
    std::vector<std::unique_ptr<SpectrumAnalyzer>> analyzers_;
    std::vector<float> window_;
    std::vector<float> clip_window_;
    int underruns_ = 0;
    // Recording.
    std::string record_config_;  // the ALSOFT_CONF file written for the wave writer
    double wall_origin_ = 0.0;   // wall-clock seconds at the first mixed sample
    int late_frames_ = 0;
    double mix_carry_ = 0.0;
    std::vector<float> mix_;
};

}  // namespace zv
