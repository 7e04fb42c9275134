/*
 * Shuffles the values 0..255 by a seed and reads smooth 2D noise from the result. The constructor
 * fills the table once and the queries only read it. Both fractal sums are weighted averages of
 * gradient() at rising frequencies.
 */
#include "noise.h"

#include <cmath>

#include "common.h"

namespace zvl {

Noise::Noise(std::uint64_t seed) {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    Rng rng(seed ^ 0xA5A5A5A5ull);
    for (int i = 255; i > 0; --i) {
        int j = static_cast<int>(rng.next() % static_cast<std::uint64_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // The second copy saves wrapping in gradient(), whose largest index is 255 + 255 + 1 = 511,
    // the last entry.
    for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

namespace {

double fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

double grad(std::uint8_t hash, double x, double y) {
    // Eight directions around the circle.
    static constexpr double kDirs[8][2] = {{1, 0},
                                           {-1, 0},
                                           {0, 1},
                                           {0, -1},
                                           {0.7071, 0.7071},
                                           {-0.7071, 0.7071},
                                           {0.7071, -0.7071},
                                           {-0.7071, -0.7071}};
    const double* d = kDirs[hash & 7];
    return d[0] * x + d[1] * y;
}

}  // namespace

double Noise::gradient(double x, double y) const {
    double fx = std::floor(x), fy = std::floor(y);
    // The mask also wraps negative cells, -1 to 255, so the pattern repeats every 256 units.
    int ix = static_cast<int>(fx) & 255, iy = static_cast<int>(fy) & 255;
    double dx = x - fx, dy = y - fy;
    double u = fade(dx), v = fade(dy);
    std::uint8_t aa = perm_[perm_[ix] + iy], ab = perm_[perm_[ix] + iy + 1];
    std::uint8_t ba = perm_[perm_[ix + 1] + iy], bb = perm_[perm_[ix + 1] + iy + 1];
    double x1 = lerp(grad(aa, dx, dy), grad(ba, dx - 1, dy), u);
    double x2 = lerp(grad(ab, dx, dy - 1), grad(bb, dx - 1, dy - 1), u);
    // With unit directions the blend peaks near 0.71, at a cell's centre; 1.41 stretches that to
    // about 1.
    return lerp(x1, x2, v) * 1.41;
}

double Noise::fbm(double x, double y, int octaves) const {
    double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave is shifted so the layers do not line up at the origin.
        sum += amp * gradient(x * f + 17.3 * o, y * f - 9.1 * o);
        norm += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    // Dividing by the summed weights, 1 + 0.5 = 1.5 for two octaves, keeps the range steady. It
    // needs at least one octave, or norm is zero.
    return sum / norm;
}

double Noise::ridged(double x, double y, int octaves) const {
    double sum = 0.0, amp = 1.0, norm = 0.0, f = 1.0;
    for (int o = 0; o < octaves; ++o) {
        double n = 1.0 - std::fabs(gradient(x * f + 31.7 * o, y * f + 5.3 * o));
        // Squaring narrows the crests: 0.9 becomes 0.81, but 0.5 drops to 0.25.
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5;
        f *= 2.03;
    }
    return sum / norm;
}

}  // namespace zvl
