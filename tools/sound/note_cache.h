#pragma once

// Each distinct note rendered once. A track repeats the same stab, chug, bass note and pad chord
// hundreds of times; rendering each (patch, pitch, length) once and mixing copies, scaled by
// velocity, makes the music several times quicker to build, and sounds as a sampler would. The
// voice is linear in velocity, so a scaled copy is exactly the note played at that velocity.

#include <cstdint>
#include <map>
#include <vector>

#include "sound/sound_buffer.h"
#include "sound/synth_voice.h"

namespace zv {

class NoteCache {
  public:
    explicit NoteCache(std::uint64_t seed) : seed_(seed) {}

    void play(SoundBuffer& out, double at, double length, double frequency, float velocity,
              const Patch& patch);
    std::size_t size() const { return notes_.size(); }

  private:
    const std::vector<float>& note(int rate, double length, double frequency, const Patch& patch);

    std::uint64_t seed_;
    std::map<std::vector<double>, std::vector<float>> notes_;
};

}  // namespace zv
