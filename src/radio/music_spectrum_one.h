#pragma once

// A development aid: every frame it plots the spectrum of its own object's audio player (256
// bands, Blackman-Harris window) as four debug line plots, linear and logarithmic on either axis
// (red: band by band; cyan: the log of each band; green: against the log of the band's number;
// yellow: log against log). Debug lines are drawn only when a developer shows them (the automation
// console's `debuglines on`); players never see the plot and it costs them nothing but the
// spectrum.
//
// Fields: audio (its own object's player), spectrum (256 values).

#include <vector>

#include "engine/component.h"

namespace zv {

class AudioSource;

class MusicSpectrumOne : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr std::size_t kSpectrumSize = 256;

    Ref<AudioSource> audio;
    std::vector<float> spectrum = std::vector<float>(kSpectrumSize, 0.0f);

    void start() override;
    void update() override;
};

}  // namespace zv
