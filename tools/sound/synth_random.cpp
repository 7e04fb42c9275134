/*
 * Random draws all come from next(), which moves the state on one step, so adding or reordering
 * calls changes what later ones get.
 */
#include "sound/synth_random.h"

namespace zv {

std::uint64_t SynthRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SynthRandom::uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is just
    // under 1.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double SynthRandom::range(double low, double high) { return low + (high - low) * uniform(); }

float SynthRandom::bipolar() { return static_cast<float>(2.0 * uniform() - 1.0); }

bool SynthRandom::chance(double probability) { return uniform() < probability; }

// A count of 0 returns 0 without taking a draw.
std::size_t SynthRandom::index(std::size_t count) {
    return count == 0 ? 0 : static_cast<std::size_t>(next() % count);
}

SynthRandom SynthRandom::fork(std::uint64_t salt) {
    return SynthRandom(next() ^ (salt * 0xD1B54A32D192ED03ull));
}

}  // namespace zv
