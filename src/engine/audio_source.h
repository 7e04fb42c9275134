#pragma once

// A sound on an object: one clip it plays, pauses and stops, plus any number of one-shots laid over
// it. The audio model advances it at the end of each frame by the unscaled frame time times its
// pitch (sounds do not slow down with the game's time scale; the pause menu sets the model's
// global pause instead). A clip that is not looping stops playing when it reaches its end.
//
//   volume 0..1, pitch (playback speed, 1 normal; below 0 reads as 0), mute (silent but still
//   advancing, so unmuting resumes in step), loop, play_on_awake (plays whenever the source
//   becomes enabled), spatial with min_distance / max_distance for the backend's attenuation.
//
// A source plays only while it is live; disabling it (or its object) stops it.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class AudioModel;

// One playing sound the backend mixes: a source's one-shot or a clip played at a point.
struct AudioVoice {
    std::string clip;
    double time = 0.0;    // seconds into the clip
    double length = 0.0;  // seconds
    float volume = 1.0f;
    Vec3 position{0.0f};  // at-point voices; a source's one-shots sound where the source is
};

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool play_on_awake = true;
    bool spatial = false;
    float min_distance = 1.0f;
    float max_distance = 500.0f;

    // From the start of `clip`; nothing happens without a clip or while the source is not live.
    void play();
    void pause();
    void unpause();
    // Also ends the one-shots.
    void stop();
    // Playing and not paused by pause(). The model's global pause leaves it true, as on a device.
    bool is_playing() const { return playing_ && !paused_; }
    bool paused() const { return playing_ && paused_; }
    // Seconds into the clip.
    double time() const { return time_; }
    void set_time(double seconds);
    // Length of the clip it plays, 0 before the first play.
    double length() const { return length_; }

    // Lays `clip_name` over whatever the source plays; ends by itself.
    void play_one_shot(const std::string& clip_name, float volume_scale = 1.0f);
    const std::vector<AudioVoice>& one_shots() const { return one_shots_; }

    void on_enable() override;
    void on_disable() override;

  private:
    friend class AudioModel;
    AudioModel* model() const;
    void advance(double seconds);

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    double length_ = 0.0;
    std::vector<AudioVoice> one_shots_;
};

}  // namespace zv
