#pragma once

// Seeded 2D gradient noise and its fractal sums, for rolling ground and colour variation.

#include <array>
#include <cstdint>

namespace zvl {

class Noise {
  public:
    explicit Noise(std::uint64_t seed);
    // About -1..1, smooth, one feature per unit.
    double gradient(double x, double y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; about -1..1.
    double fbm(double x, double y, int octaves) const;
    // Sharp crests where the plain noise crosses zero; 0..1.
    double ridged(double x, double y, int octaves) const;

  private:
    std::array<std::uint8_t, 512> perm_{};
};

}  // namespace zvl
