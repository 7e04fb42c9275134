#include "render/texture_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/math.h"

namespace zv {

namespace {

constexpr float kTau = 6.28318530718f;

struct Kind {
    const char* word;
    const char* kind;
};
constexpr Kind kKinds[] = {
    {"road", "road"},       {"asphalt", "asphalt"}, {"grass", "grass"},   {"wood", "wood"},
    {"plank", "wood"},      {"crate", "wood"},      {"metal", "metal"},   {"steel", "metal"},
    {"iron", "metal"},      {"dirt", "dirt"},       {"mud", "mud"},       {"sand", "sand"},
    {"gravel", "gravel"},   {"concrete", "concrete"}, {"stone", "concrete"}, {"rock", "concrete"},
    {"brick", "brick"},     {"snow", "snow"},       {"water", "water"},   {"tire", "tire"},
    {"tyre", "tire"},       {"glass", "glass"},     {"window", "glass"},  {"sky", "sky"},
    {"checker", "checker"}, {"white", "white"},
};

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, std::uint32_t seed) {
    auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
    return static_cast<float>(hash(wrap(x), wrap(y), seed) & 0xffffff) / 16777215.0f;
}

// Value noise over [0,1)^2 with `px` cells across and `py` down, tiling at the edges (unequal
// counts stretch it: brushed metal, grain).
float noise(float u, float v, int px, int py, std::uint32_t seed) {
    float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto at = [&](int cx, int cy) {
        auto wrap = [](int c, int period) { return static_cast<std::uint32_t>(((c % period) + period) % period); };
        return static_cast<float>(hash(wrap(cx, px), wrap(cy, py), seed) & 0xffffff) / 16777215.0f;
    };
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), fx), glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), fx), fy);
}

float noise(float u, float v, int period, std::uint32_t seed) { return noise(u, v, period, period, seed); }

float fbm(float u, float v, int period, std::uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise(u, v, period << o, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// One texel in 0..1 per channel.
using Painter = Vec4 (*)(float u, float v);

Vec4 asphalt(float u, float v) {
    float n = fbm(u, v, 8, 11);
    float grit = noise(u, v, 128, 12);
    float speck = hash(static_cast<std::uint32_t>(u * 256), static_cast<std::uint32_t>(v * 256), 13) % 100 < 2 ? 0.06f : 0.0f;
    float g = 0.21f + 0.07f * (n - 0.5f) + 0.05f * (grit - 0.5f) + speck;
    return {g, g, g * 1.04f, 1};
}

Vec4 road(float u, float v) {
    Vec4 c = asphalt(u, v);
    float wear = fbm(u, v, 16, 21);
    auto paint = [&](Vec3 colour) {
        float keep = glm::smoothstep(0.25f, 0.45f, wear);
        return Vec4(glm::mix(Vec3(c), colour, 0.35f + 0.6f * keep), 1.0f);
    };
    if ((u > 0.045f && u < 0.075f) || (u > 0.925f && u < 0.955f)) return paint({0.92f, 0.92f, 0.9f});
    if (u > 0.485f && u < 0.515f && v < 0.5f) return paint({0.95f, 0.82f, 0.3f});
    // Tyre tracks: the lanes' wheel paths are a shade darker and smoother.
    float track = std::exp(-std::pow((std::fmod(u, 0.5f) - 0.25f) / 0.08f, 2.0f));
    return Vec4(Vec3(c) * (1.0f - 0.12f * track), 1);
}

Vec4 grass(float u, float v) {
    float n = fbm(u, v, 4, 31);
    float patch = fbm(u, v, 8, 32);
    float blade = noise(u, v, 128, 48, 33);
    Vec3 a(0.20f, 0.38f, 0.11f), b(0.36f, 0.50f, 0.17f), dry(0.52f, 0.50f, 0.26f);
    Vec3 c = glm::mix(a, b, n);
    c = glm::mix(c, dry, glm::smoothstep(0.62f, 0.8f, patch) * 0.5f);
    c *= 0.8f + 0.4f * blade;
    return {c, 1};
}

Vec4 wood(float u, float v) {
    float plank = std::floor(u * 4.0f);
    float seam = std::fmod(u * 4.0f, 1.0f);
    float offset = lattice(static_cast<int>(plank), 0, 4, 41);
    float warp = fbm(u, v + offset, 4, 42);
    float rings = 0.5f + 0.5f * std::sin((seam * 6.0f + warp * 5.0f + v * 2.0f) * kTau);
    Vec3 light(0.62f, 0.43f, 0.24f), dark(0.42f, 0.26f, 0.13f);
    Vec3 c = glm::mix(dark, light, 0.35f + 0.65f * rings) * (0.9f + 0.2f * offset);
    float edge = std::min(seam, 1.0f - seam);
    if (edge < 0.02f) c *= 0.45f;
    return {c, 1};
}

Vec4 metal(float u, float v) {
    float brushed = noise(u, v, 8, 256, 51) * 0.6f + noise(u, v, 4, 128, 52) * 0.4f;
    float blotch = fbm(u, v, 4, 53);
    float g = 0.56f + 0.10f * (brushed - 0.5f) + 0.08f * (blotch - 0.5f);
    float seam = std::min(std::fmod(v * 2.0f, 1.0f), 1.0f - std::fmod(v * 2.0f, 1.0f));
    if (seam < 0.008f) g *= 0.6f;
    return {g * 0.98f, g, g * 1.05f, 1};
}

Vec4 dirt(float u, float v) {
    float n = fbm(u, v, 6, 61, 5);
    float splash = noise(u, v, 32, 62);
    Vec3 c = glm::mix(Vec3(0.30f, 0.22f, 0.13f), Vec3(0.45f, 0.35f, 0.22f), splash);
    float a = glm::smoothstep(0.30f, 0.62f, n + 0.25f * (splash - 0.5f));
    return {c, 0.15f + 0.85f * a};
}

Vec4 mud(float u, float v) {
    float n = fbm(u, v, 6, 71);
    float wet = glm::smoothstep(0.6f, 0.75f, fbm(u, v, 4, 72));
    Vec3 c = glm::mix(Vec3(0.27f, 0.19f, 0.11f), Vec3(0.38f, 0.28f, 0.17f), n);
    return {glm::mix(c, Vec3(0.20f, 0.15f, 0.10f), wet * 0.7f), 1};
}

Vec4 sand(float u, float v) {
    float n = fbm(u, v, 8, 81);
    float grain = noise(u, v, 256, 82);
    float ripple = 0.5f + 0.5f * std::sin((v * 12.0f + n * 2.0f) * kTau);
    Vec3 c = Vec3(0.74f, 0.65f, 0.46f) * (0.88f + 0.14f * n + 0.08f * grain + 0.04f * ripple);
    return {c, 1};
}

Vec4 gravel(float u, float v) {
    float stones = noise(u, v, 48, 91);
    float n = fbm(u, v, 8, 92);
    float g = 0.40f + 0.12f * glm::smoothstep(0.3f, 0.8f, stones) + 0.08f * (n - 0.5f);
    return {g * 1.02f, g, g * 0.95f, 1};
}

Vec4 concrete(float u, float v) {
    float n = fbm(u, v, 6, 101, 5);
    float pores = noise(u, v, 128, 102) < 0.12f ? 0.85f : 1.0f;
    float g = (0.55f + 0.12f * (n - 0.5f)) * pores;
    return {g, g, g * 0.98f, 1};
}

Vec4 brick(float u, float v) {
    float row = std::floor(v * 8.0f);
    float x = u * 4.0f + (static_cast<int>(row) % 2 ? 0.5f : 0.0f);
    float fx = x - std::floor(x), fy = v * 8.0f - row;
    bool mortar = fx < 0.04f || fy < 0.08f;
    float shade = lattice(static_cast<int>(std::floor(x)) % 4, static_cast<int>(row), 8, 111);
    float n = fbm(u, v, 8, 112);
    if (mortar) return {0.62f, 0.6f, 0.56f, 1};
    Vec3 c = Vec3(0.55f, 0.23f, 0.16f) * (0.8f + 0.3f * shade + 0.15f * (n - 0.5f));
    return {c, 1};
}

Vec4 snow(float u, float v) {
    float n = fbm(u, v, 6, 121);
    float g = 0.9f + 0.08f * n;
    return {g * 0.97f, g * 0.98f, g, 1};
}

Vec4 water(float u, float v) {
    float w = fbm(u, v, 4, 131);
    float ripple = 0.5f + 0.5f * std::sin((u * 6.0f + w * 3.0f) * kTau) * std::sin((v * 5.0f + w * 2.0f) * kTau);
    Vec3 c = glm::mix(Vec3(0.10f, 0.26f, 0.36f), Vec3(0.25f, 0.45f, 0.55f), ripple * 0.6f + w * 0.4f);
    return {c, 0.82f};
}

Vec4 tire(float u, float v) {
    float tread = std::fmod(v * 16.0f + std::fabs(u - 0.5f) * 2.0f, 1.0f) < 0.45f ? 1.0f : 0.7f;
    float n = noise(u, v, 64, 141);
    float g = (0.09f + 0.03f * n) * tread;
    return {g, g, g, 1};
}

Vec4 glass(float u, float v) {
    float streak = 0.5f + 0.5f * std::sin((u + v) * kTau * 2.0f);
    return {0.62f + 0.1f * streak, 0.74f + 0.08f * streak, 0.84f, 0.38f};
}

Vec4 sky(float, float v) {
    Vec3 c = glm::mix(Vec3(0.78f, 0.86f, 0.95f), Vec3(0.30f, 0.52f, 0.85f), std::clamp(v, 0.0f, 1.0f));
    return {c, 1};
}

Vec4 checker(float u, float v) {
    bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
    float g = odd ? 0.85f : 0.35f;
    return {g, g, g, 1};
}

Vec4 white(float, float) { return {1, 1, 1, 1}; }

struct Painting {
    const char* kind;
    Painter painter;
    bool ground;
};
constexpr Painting kPaintings[] = {
    {"road", road, true},         {"asphalt", asphalt, true}, {"grass", grass, true},   {"wood", wood, false},
    {"metal", metal, false},      {"dirt", dirt, false},      {"mud", mud, true},       {"sand", sand, true},
    {"gravel", gravel, true},     {"concrete", concrete, true}, {"brick", brick, false}, {"snow", snow, true},
    {"water", water, true},       {"tire", tire, false},      {"glass", glass, false},  {"sky", sky, false},
    {"checker", checker, true},   {"white", white, false},
};

}  // namespace

const char* texture_kind(std::string_view name) {
    std::string lower(name);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const Kind& k : kKinds)
        if (lower.find(k.word) != std::string::npos) return k.kind;
    return nullptr;
}

std::vector<std::string> texture_kinds() {
    std::vector<std::string> out;
    for (const Painting& p : kPaintings) out.emplace_back(p.kind);
    return out;
}

std::optional<TextureImage> synthesize_texture(std::string_view name, int size) {
    const char* kind = texture_kind(name);
    if (!kind) return std::nullopt;
    const Painting* painting = nullptr;
    for (const Painting& p : kPaintings)
        if (std::string_view(p.kind) == kind) painting = &p;
    if (!painting) return std::nullopt;
    size = std::clamp(size, 4, 2048);
    TextureImage image;
    image.width = image.height = size;
    image.wants_anisotropy = painting->ground;
    image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec4 c = glm::clamp(
                painting->painter((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(size)),
                Vec4(0.0f), Vec4(1.0f));
            std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int k = 0; k < 4; ++k) texel[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    return image;
}

}  // namespace zv
