/*
 * Looks up a quality level's row in a constant table and scales its draw distance by the player's
 * bias.
 */
#include "render/quality_profile.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
// Kept in step with the table in the header.
constexpr QualityProfile kProfiles[] = {
    {"very low", 0, 0.0f, 0, 150.0f, 8, 0.08f, 150, 1, 0, 64},
    {"low", 512, 40.0f, 0, 220.0f, 12, 0.08f, 300, 1, 0, 128},
    {"medium", 1024, 60.0f, 0, 320.0f, 16, 0.08f, 600, 2, 1024, 128},
    {"high", 1024, 80.0f, 0, 350.0f, 20, 0.08f, 1000, 2, 1024, 256},
    {"very high", 2048, 110.0f, 2, 650.0f, 28, 0.08f, 2000, 3, 1024, 512},
    {"ultra", 2048, 150.0f, 4, 900.0f, 36, 0.13f, 4000, 3, 1024, 1024},
};
}  // namespace

// The level is the row index, so the clamp must match the table's six rows.
const QualityProfile& quality_profile(int level) { return kProfiles[std::clamp(level, 0, 5)]; }

// At level 3 a bias of 2 gives 350 * 1.414, about 495 m.
float quality_draw_distance(const QualityProfile& profile, float lod_bias) {
    return profile.draw_distance * std::sqrt(std::clamp(lod_bias, 0.1f, 10.0f));
}

}  // namespace zv
