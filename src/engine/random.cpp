/*
 * Draws uniform ints and floats, advancing one shared engine.
 */
#include "engine/random.h"

namespace zv {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Both bounds are inclusive here, so range(0, 3) gives 0 to 2.
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(engine_);
}

}  // namespace zv
