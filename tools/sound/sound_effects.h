#pragma once

// The game's sound effects, each made from scratch from a seed. One-shots end on silence; the
// engine and the ambience are loops, rendered round so their ends meet without a click.

#include <cstdint>

#include "sound/sound_buffer.h"

namespace zv {

class SoundEffects {
  public:
    static constexpr int kRate = 44100;          // effects: crisp transients
    static constexpr int kAmbienceRate = 22050;  // wind and birds need no more

    // A six-cylinder diesel at idle, two seconds round: the truck raises its pitch with revs.
    static SoundBuffer engine(std::uint64_t seed);
    static SoundBuffer click(std::uint64_t seed);
    static SoundBuffer locked_level(std::uint64_t seed);
    static SoundBuffer fence_hit(std::uint64_t seed);
    static SoundBuffer time_out_warning(std::uint64_t seed);
    static SoundBuffer finish(std::uint64_t seed);
    static SoundBuffer game_over(std::uint64_t seed);
    static SoundBuffer horn(std::uint64_t seed);
    // Wind in the grass with birds now and then, a loop.
    static SoundBuffer ambience(std::uint64_t seed);
};

}  // namespace zv
