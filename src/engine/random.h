#pragma once

#include <cstdint>
#include <random>

namespace zv {

// The game's one random source, seeded from the command line so runs repeat.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // min <= n < max; returns min when the range is empty.
    int range(int min, int max);
    // min <= x <= max.
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace zv
