#pragma once

// The sound tool's random source: splitmix64, so every clip comes out the same from the same seed
// on every machine and with any number of threads (each clip owns its own).

#include <cstddef>
#include <cstdint>

namespace zv {

class SynthRandom {
  public:
    explicit SynthRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double low, double high);  // [low, high)
    float bipolar();                        // [-1, 1): white noise
    bool chance(double probability);
    std::size_t index(std::size_t count);  // [0, count)
    // A new source for a part of the piece, so adding a part never shifts another's choices.
    SynthRandom fork(std::uint64_t salt);

  private:
    std::uint64_t state_;
};

}  // namespace zv
