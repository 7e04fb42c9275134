#pragma once

// The level the physics benchmarks build around the truck, in one place so that their figures
// compare: rolling hills on a height field, props scattered over the map away from the middle
// where the truck stands, and loose crates beside it. The random sequence is fixed, so every run
// builds the same level.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace zv::bench_level {

constexpr int kGroundSamples = 129;  // per side of the height field
constexpr float kGroundCell = 2.0f;  // m between samples

// Gentle rolling hills, a few metres high.
inline float ground_height(float x, float z) {
    return 1.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) + 0.5f * std::sin(z * 0.11f);
}

// The height field's samples, row by row, centred on the origin.
inline std::vector<float> ground_heights() {
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(kGroundSamples) * kGroundSamples);
    for (int r = 0; r < kGroundSamples; ++r) {
        for (int c = 0; c < kGroundSamples; ++c) {
            heights.push_back(
                ground_height(static_cast<float>(c - kGroundSamples / 2) * kGroundCell,
                              static_cast<float>(r - kGroundSamples / 2) * kGroundCell));
        }
    }
    return heights;
}

// A fixed sequence, so every run builds the same level.
struct Lcg {
    std::uint32_t state = 12345u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct Prop {
    glm::vec3 position;  // of its middle; it stands 0.2 m deep in the ground
    glm::vec3 size;      // m
    float turn;          // about the vertical, as a share of a whole turn
};

// Boxes of 0.6 to 2.6 m across and up to 4.6 m high over the whole map, none within 50 m of the
// middle.
inline std::vector<Prop> scattered_props(int count) {
    Lcg lcg;
    const float span = 0.45f * kGroundSamples * kGroundCell;
    std::vector<Prop> props;
    while (static_cast<int>(props.size()) < count) {
        const float x = (lcg.next() * 2.0f - 1.0f) * span;
        const float z = (lcg.next() * 2.0f - 1.0f) * span;
        const glm::vec3 size(0.6f + 2.0f * lcg.next(), 0.6f + 4.0f * lcg.next(),
                             0.6f + 2.0f * lcg.next());
        if (std::abs(x) < 50.0f && std::abs(z) < 50.0f) continue;
        props.push_back({{x, ground_height(x, z) + 0.5f * size.y - 0.2f, z}, size, lcg.next()});
    }
    return props;
}

// Where 20 loose crates are dropped from, a metre above the ground beside the truck.
inline std::vector<glm::vec3> crate_spots() {
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 20; ++i) {
        const float x = -36.0f + 6.0f * static_cast<float>(i % 5);
        const float z = -14.0f + 7.0f * static_cast<float>(i / 5);
        spots.emplace_back(x, ground_height(x, z) + 1.0f, z);
    }
    return spots;
}

}  // namespace zv::bench_level
