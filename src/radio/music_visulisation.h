#pragma once

// The radio's equaliser: a row of bars beside the radio panel whose heights follow the lowest
// bands of what the radio plays. When the scene starts it makes `numberOfObjects` copies of the
// bar template, spaced along the row from the anchor RadioPiv (the screen's width / 4.5 /
// numberOfObjects apart), and collects every object tagged "VisualR" as the bars. After every
// frame's updates it reads the spectrum of its own object's audio player (512 bands, Hamming
// window) and sets bar i's height scale to band i times 16, so the bars move with the music and
// fall to rest (0) when it stops, is paused or is muted.
//
// Scene fields: RadioPiv (the anchor object, a UiRect), barTemplate (a template's name: one bar,
// tagged "VisualR"), numberOfObjects (5 unless the scene says otherwise).

#include <string>
#include <vector>

#include "engine/component.h"

namespace zv {

class AudioSource;

class MusicVisulisation : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr std::size_t kSpectrumSize = 512;
    static constexpr float kHeightPerBand = 16.0f;
    static constexpr const char* kBarTag = "VisualR";

    Ref<AudioSource> MusicTrack;
    ObjectHandle RadioPiv;
    std::string barTemplate;
    int numberOfObjects = 5;
    std::vector<ObjectHandle> cubes;
    std::vector<float> spectrum = std::vector<float>(kSpectrumSize, 0.0f);

    void start() override;
    void late_update() override;

  private:
    void make_bars();
};

}  // namespace zv
