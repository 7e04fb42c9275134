#pragma once

// A small room for the music and the jingles: parallel damped combs into series all-passes (the
// classic Schroeder layout). Tuned by ear for size, not modelled on any real space.

#include <vector>

#include "sound/sound_buffer.h"

namespace zv {

class Reverb {
  public:
    // `size` 0..1 sets the comb feedback (tail length); `damping` 0..1 darkens the tail.
    Reverb(int sample_rate, float size, float damping);

    // The wet signal only, for `buffer` as the input (round a loop when the buffer is circular).
    SoundBuffer wet(const SoundBuffer& buffer);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    float step(float in);

    std::vector<Comb> combs_;
    std::vector<AllPass> allpasses_;
    float feedback_;
    float damping_;
};

}  // namespace zv
