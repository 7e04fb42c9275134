#pragma once

// Small shared pieces of the level generator: vectors, the error type for bad level descriptions,
// a seeded random source and the JSON number helpers that keep the generated scenes compact.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace zvl {

using V2 = glm::dvec2;
using V3 = glm::dvec3;
using Json = nlohmann::ordered_json;

constexpr double kPi = 3.14159265358979323846;

// A fault in a level description: the message names the file and the line.
class DescError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// splitmix64: small, fast and the same on every platform, so a seed always gives the same level.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int range_int(int a, int b_exclusive) {
        return a + static_cast<int>(uniform() * static_cast<double>(b_exclusive - a));
    }
    bool chance(double p) { return uniform() < p; }

  private:
    std::uint64_t state_;
};

// A number rounded to `decimals` places; whole numbers are written as integers.
inline Json num(double v, int decimals = 2) {
    double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    if (r == 0.0) return 0;  // no "-0"
    if (std::fabs(r) < 1e15 && r == std::floor(r)) return static_cast<std::int64_t>(r);
    return r;
}
inline Json vec(double x, double y, double z, int decimals = 2) {
    return Json::array({num(x, decimals), num(y, decimals), num(z, decimals)});
}
inline Json vec(const V3& v, int decimals = 2) { return vec(v.x, v.y, v.z, decimals); }
inline Json rgba(double r, double g, double b, double a = 1.0) {
    return Json::array({num(r), num(g), num(b), num(a)});
}

inline double clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }
inline double smoothstep(double a, double b, double x) {
    double t = clamp01((x - a) / (b - a));
    return t * t * (3.0 - 2.0 * t);
}
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
// The left of a direction on the ground, as the player sees it: facing +Z, left is -X (the game
// camera shows +X on the right).
inline V2 left_of(const V2& dir) { return V2(-dir.y, dir.x); }
// Heading in degrees of a direction on the ground (0 = +Z, 90 = +X), as the engine's yaw.
inline double yaw_of(const V2& dir) { return std::atan2(dir.x, dir.y) * 180.0 / kPi; }

}  // namespace zvl
