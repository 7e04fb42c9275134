#pragma once

// Level music: random tracks of one list played back to back by the audio player on its own
// object (the parking scene's music, and wherever scene data puts it). The T key skips to another
// track. While the level is paused the player is muted, not paused, so its track goes on silently;
// the level controller flips pause_music when it pauses and resumes.
//
// Once the level is over (lost or finished, a parking run included) the music stays stopped: the
// result's own music is played in its place, and the music player would otherwise start a track
// again on the very next frame. And while the scene's in-cab radio plays, the level music is
// muted too (its track goes on): the player hears one music at a time, the one they chose.
//
// Scene fields: songs (clip names). Tracks that cannot be played are passed over.

#include <string>
#include <vector>

#include "engine/component.h"
#include "state/cross_scene_flags.h"

namespace zv {

class AudioSource;

class MusicManagerS : public Component {
  public:
    static void bind(TypeRegistry& registry);

    std::vector<std::string> songs;

    void start() override;
    void update() override;

    bool level_over() const { return level_over_; }

  private:
    AudioSource* player() const;
    bool radio_playing() const;
    void play_random(AudioSource& player);

    bool level_over_ = false;
    bool reported_empty_ = false;
    std::vector<ObjectHandle>
        radios_;  // objects carrying a RadioManager, found when the scene starts
};

}  // namespace zv
