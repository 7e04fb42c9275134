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
    // The truck's and its loads' own, before the general words some of their names contain
    // ("steel_pipe" is a pipe, not plain metal).
    {"crate", "crate"},
    {"bark", "bark"},
    {"drum", "barrel"},
    {"barrel", "barrel"},
    {"container", "container"},
    {"corrugated", "container"},
    {"pipe", "pipe"},
    {"grille", "grille"},
    {"headlamp", "headlamp"},
    {"boards", "boards"},
    {"rubber", "rubber"},
    {"windscreen", "windscreen"},
    {"road", "road"},
    {"asphalt", "asphalt"},
    {"grass", "grass"},
    {"wood", "wood"},
    {"plank", "wood"},
    {"metal", "metal"},
    {"steel", "metal"},
    {"iron", "metal"},
    {"dirt", "dirt"},
    {"mud", "mud"},
    {"sand", "sand"},
    {"gravel", "gravel"},
    {"concrete", "concrete"},
    {"stone", "concrete"},
    {"rock", "concrete"},
    {"brick", "brick"},
    {"snow", "snow"},
    {"water", "water"},
    {"tire", "tire"},
    {"tyre", "tire"},
    {"glass", "glass"},
    {"window", "glass"},
    {"sky", "sky"},
    {"checker", "checker"},
    {"white", "white"},
};

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, std::uint32_t seed) {
    auto wrap = [period](int v) {
        return static_cast<std::uint32_t>(((v % period) + period) % period);
    };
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
        auto wrap = [](int c, int period) {
            return static_cast<std::uint32_t>(((c % period) + period) % period);
        };
        return static_cast<float>(hash(wrap(cx, px), wrap(cy, py), seed) & 0xffffff) / 16777215.0f;
    };
    return glm::mix(glm::mix(at(ix, iy), at(ix + 1, iy), fx),
                    glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), fx), fy);
}

float noise(float u, float v, int period, std::uint32_t seed) {
    return noise(u, v, period, period, seed);
}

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
    float speck =
        hash(static_cast<std::uint32_t>(u * 256), static_cast<std::uint32_t>(v * 256), 13) % 100 < 2
            ? 0.06f
            : 0.0f;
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
    if ((u > 0.045f && u < 0.075f) || (u > 0.925f && u < 0.955f))
        return paint({0.92f, 0.92f, 0.9f});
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
    float ripple = 0.5f + 0.5f * std::sin((u * 6.0f + w * 3.0f) * kTau) *
                              std::sin((v * 5.0f + w * 2.0f) * kTau);
    Vec3 c =
        glm::mix(Vec3(0.10f, 0.26f, 0.36f), Vec3(0.25f, 0.45f, 0.55f), ripple * 0.6f + w * 0.4f);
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
    Vec3 c =
        glm::mix(Vec3(0.78f, 0.86f, 0.95f), Vec3(0.30f, 0.52f, 0.85f), std::clamp(v, 0.0f, 1.0f));
    return {c, 1};
}

Vec4 checker(float u, float v) {
    bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
    float g = odd ? 0.85f : 0.35f;
    return {g, g, g, 1};
}

Vec4 white(float, float) { return {1, 1, 1, 1}; }

// --- the truck and its loads -------------------------------------------------------------------

// Grain along u: fine stretched noise and a few darker streaks.
float grain(float u, float v, std::uint32_t seed) {
    return noise(u, v, 4, 64, seed) * 0.5f + noise(u, v, 2, 24, seed + 1) * 0.3f +
           noise(u, v, 16, 128, seed + 2) * 0.2f;
}

// One board of pine: its tone from its index, grain along the board, a knot now and then.
Vec3 pine(float along, float across, float board, std::uint32_t seed) {
    float tone = lattice(static_cast<int>(board), 0, 64, seed);
    float g = grain(across, along, seed + 3);
    Vec3 c = glm::mix(Vec3(0.60f, 0.44f, 0.26f), Vec3(0.80f, 0.63f, 0.40f), 0.3f + 0.5f * tone);
    c *= 0.82f + 0.3f * g;
    // A knot: a dark ring round a point of the board.
    float kx = lattice(static_cast<int>(board), 1, 64, seed + 4),
          ky = lattice(static_cast<int>(board), 2, 64, seed + 4);
    float d = glm::length(
        Vec2((along - kx) * 3.0f, (std::fmod(across, 1.0f) - 0.5f) - (ky - 0.5f) * 0.4f));
    if (kx < 0.45f) c *= 0.72f + 0.28f * glm::smoothstep(0.03f, 0.09f, d);
    return c;
}

// A crate's face: a frame of boards round the edge, three boards across inside it with gaps
// between them, a brace from corner to corner, nails where boards cross.
Vec4 crate(float u, float v) {
    constexpr float kFrame = 0.13f;
    float edge = std::min({u, 1.0f - u, v, 1.0f - v});
    bool frame = edge < kFrame;
    bool vertical_frame = frame && std::min(u, 1.0f - u) < std::min(v, 1.0f - v);
    // The brace runs from the bottom left to the top right, as wide as a frame board.
    float brace = std::fabs(u - v) / 1.41421356f;
    Vec3 c;
    if (frame) {
        float board = vertical_frame ? (u < 0.5f ? 0.0f : 1.0f) : (v < 0.5f ? 2.0f : 3.0f);
        c = vertical_frame ? pine(v, u * 8.0f, board, 151) : pine(u, v * 8.0f, board, 151);
        c *= 1.06f;
        // The joint where the frame's boards meet.
        if (std::fabs(std::min(u, 1.0f - u) - std::min(v, 1.0f - v)) < 0.006f) c *= 0.55f;
    } else if (brace < kFrame * 0.5f) {
        c = pine((u + v) * 0.5f, (u - v) * 6.0f, 4.0f, 152) * 1.03f;
        if (std::fabs(brace - kFrame * 0.5f) < 0.008f) c *= 0.6f;
    } else {
        float row = (v - kFrame) / (1.0f - 2.0f * kFrame) * 3.0f;
        float board = std::floor(row), f = row - board;
        c = pine(u, f, board + 5.0f, 153) * 0.92f;
        // Gaps between the boards show the dark inside of the crate.
        if (f < 0.05f || f > 0.95f) c = Vec3(0.12f, 0.09f, 0.06f);
    }
    // Nail heads near the frame's corners and where the brace meets it.
    auto nail = [&](float x, float y) { return glm::length(Vec2(u - x, v - y)) < 0.012f; };
    for (float x : {kFrame * 0.5f, 1.0f - kFrame * 0.5f})
        for (float y : {kFrame * 0.5f, 1.0f - kFrame * 0.5f, 0.5f})
            if (nail(x, y)) c = Vec3(0.3f, 0.3f, 0.32f);
    // The frame's shadow on the boards inside it.
    if (!frame && edge < kFrame + 0.02f) c *= 0.7f;
    return {c, 1};
}

// Boards laid along u, four to a repeat, as on a truck's drop sides.
Vec4 boards(float u, float v) {
    float row = v * 4.0f;
    float board = std::floor(row), f = row - board;
    Vec3 c = pine(u, f, board, 161) * 0.9f;
    if (f < 0.04f)
        c *= 0.35f;
    else if (f < 0.09f)
        c *= 0.8f;
    return {c, 1};
}

// Bark on the left half (once round a log, tiling at 0 and 0.5), the sawn end on the right half:
// growth rings, the darker heartwood, cracks from the pith, the bark round its edge.
Vec4 bark(float u, float v) {
    auto bark_at = [](float x, float y) {
        // Plates of bark long along the log (v), split by dark fissures where the noise crosses
        // its middle, with a fine grain over them.
        float plates = noise(x * 2.0f, y, 32, 3, 171);
        float fissure = glm::smoothstep(0.015f, 0.09f, std::fabs(plates - 0.5f));
        float second =
            glm::smoothstep(0.01f, 0.05f, std::fabs(noise(x * 2.0f, y, 20, 5, 172) - 0.5f));
        float fine = noise(x * 2.0f, y, 96, 12, 173);
        float tone = fbm(x * 2.0f, y, 4, 174);
        Vec3 plate = glm::mix(Vec3(0.33f, 0.24f, 0.16f), Vec3(0.5f, 0.39f, 0.27f), tone) *
                     (0.85f + 0.25f * fine);
        return glm::mix(Vec3(0.1f, 0.07f, 0.05f), plate, fissure * (0.55f + 0.45f * second));
    };
    if (u < 0.5f) return {bark_at(u, v), 1};
    Vec2 p = Vec2(u - 0.75f, v - 0.5f) / 0.235f;
    float r = glm::length(p);
    if (r > 1.0f) return {bark_at(u - 0.5f, v), 1};
    if (r > 0.93f) return {bark_at(u, v) * 0.8f, 1};
    float angle = std::atan2(p.y, p.x);
    float wobble = 0.015f * std::sin(angle * 5.0f + 1.3f) + 0.01f * noise(u, v, 16, 174);
    float rings = 0.5f + 0.5f * std::cos((r + wobble) * 48.0f);
    Vec3 sap(0.86f, 0.72f, 0.50f), heart(0.72f, 0.53f, 0.32f);
    Vec3 c = glm::mix(heart, sap, glm::smoothstep(0.35f, 0.6f, r));
    c *= 0.86f + 0.14f * rings;
    float crack = std::fabs(std::sin(angle * 1.5f + 0.4f));
    if (crack < 0.03f * (1.0f - r) && r < 0.7f) c *= 0.45f;
    if (r < 0.04f) c *= 0.7f;  // the pith
    // Saw marks across the face.
    c *= 0.96f + 0.04f * std::sin((p.x + p.y * 0.3f) * 90.0f);
    return {c, 1};
}

// A painted steel drum, light so the material's colour paints it: paint mottled and streaked
// down the drum, a weld seam, the paint rubbed through to bright metal along the hoops and in
// scuffs, rust creeping in from the rims, a stencilled mark on one side.
Vec4 barrel(float u, float v) {
    float streak = noise(u, v, 64, 4, 181);
    float mottle = fbm(u, v, 6, 184);
    Vec3 c(0.74f + 0.1f * (mottle - 0.5f) + 0.07f * (streak - 0.5f));
    if (std::fabs(u - 0.3f) < 0.004f) c *= 0.7f;  // the seam
    float scuff = glm::smoothstep(0.74f, 0.8f, fbm(u, v, 8, 182)) *
                  glm::smoothstep(0.35f, 0.65f, noise(u, v, 32, 183));
    for (float hoop : {0.33f, 0.67f}) {
        float d = std::fabs(v - hoop);
        c *= 1.0f - 0.35f * std::exp(-std::pow(d / 0.01f, 2.0f));
        scuff = std::max(scuff, glm::smoothstep(0.03f, 0.012f, d) *
                                    glm::smoothstep(0.4f, 0.7f, noise(u, v, 48, 185)));
    }
    c = glm::mix(c, Vec3(1.0f), scuff * 0.8f);
    float rim = std::min(v, 1.0f - v);
    float rust =
        glm::smoothstep(0.12f, 0.0f, rim) * glm::smoothstep(0.45f, 0.7f, noise(u, v, 24, 6, 186));
    c = glm::mix(c, Vec3(0.45f, 0.28f, 0.18f), rust * 0.8f);
    // The mark: three dark bars of stencilled text in a light patch.
    if (u > 0.58f && u < 0.82f && v > 0.42f && v < 0.58f) {
        c = glm::mix(c, Vec3(1.0f), 0.55f);
        float row = (v - 0.42f) / 0.16f * 3.0f;
        float f = row - std::floor(row);
        bool letter = f > 0.3f && f < 0.7f && noise(u, v, 96, 3, 187) > 0.35f;
        if (letter) c *= 0.35f;
    }
    return {glm::min(c, Vec3(1.0f)), 1};
}

// Corrugated container steel: light so the material's colour paints it. Ten ribs to a repeat
// across u, shaded as their faces turn, a rail at the top and bottom, rust where water runs.
Vec4 container(float u, float v) {
    float x = std::fmod(u * 10.0f, 1.0f);
    // A trapezoidal rib: flat outer face, sloping sides, flat inner face.
    float shade = x < 0.35f ? 1.0f : x < 0.5f ? 0.72f : x < 0.85f ? 0.86f : 0.93f;
    float rail = std::min(v, 1.0f - v) < 0.04f ? 0.8f : 1.0f;
    float n = fbm(u, v, 8, 191);
    Vec3 c = Vec3(0.95f) * shade * rail * (0.94f + 0.08f * n);
    float rust = glm::smoothstep(0.7f, 0.85f, noise(u, v, 40, 4, 192)) *
                 glm::smoothstep(0.5f, 1.0f, 1.0f - v);
    c = glm::mix(c, Vec3(0.55f, 0.33f, 0.2f), rust * 0.35f);
    return {c, 1};
}

// Rolled steel pipe: mill scale, blue-grey and blotched dark and light, streaks along the pipe
// (v), the weld seam, rust blooming through, and a painted mark near one end.
Vec4 pipe(float u, float v) {
    float scale = fbm(u, v, 6, 201);
    float streak = noise(u, v, 64, 2, 202);
    float rust = glm::smoothstep(0.58f, 0.72f, fbm(u, v, 4, 203));
    float grit = noise(u, v, 128, 48, 204);
    Vec3 c = Vec3(0.7f, 0.72f, 0.75f) *
             (0.68f + 0.4f * scale + 0.22f * (streak - 0.5f) + 0.2f * (grit - 0.5f));
    if (std::fabs(u - 0.6f) < 0.006f) c *= 0.6f;  // the seam
    c = glm::mix(c, Vec3(0.62f, 0.36f, 0.2f), rust * 0.7f);
    if (v > 0.04f && v < 0.07f && u > 0.1f && u < 0.45f)
        c = Vec3(0.95f, 0.85f, 0.2f);  // the mill's mark
    return {glm::min(c, Vec3(1.0f)), 1};
}

// A grille: six horizontal slats to a repeat, dark gaps between them, a light edge on each
// slat's top where it catches the sky.
Vec4 grille(float u, float v) {
    float f = std::fmod(v * 6.0f, 1.0f);
    float frame = std::min(u, 1.0f - u) < 0.03f ? 1.0f : 0.0f;
    float g = f < 0.42f ? 0.12f : f < 0.5f ? 1.0f : 0.78f;
    if (frame > 0.0f) g = 0.85f;
    return {g, g, g, 1};
}

// A headlamp: the lens's fluting over a bright reflector, a chrome ring round it.
Vec4 headlamp(float u, float v) {
    Vec2 p(u - 0.5f, v - 0.5f);
    float r = glm::length(p) * 2.0f;
    if (r > 0.9f) return {0.8f, 0.8f, 0.82f, 1};
    float reflector = 0.75f + 0.25f * std::cos(r * 22.0f);
    float flutes = std::fabs(std::fmod(u * 14.0f, 1.0f) - 0.5f) < 0.06f ? 0.9f : 1.0f;
    float g = (0.8f + 0.2f * reflector) * flutes;
    return {g, g, g * 0.97f, 1};
}

// A vehicle's window seen from outside: the sky's reflection lighter towards its top, a soft
// diagonal sheen across it; its alpha (for a blended window) lets more through lower down.
Vec4 windscreen(float u, float v) {
    float sky = glm::smoothstep(0.0f, 1.0f, v);
    float sheen = std::exp(-std::pow((u - v * 0.6f - 0.2f) / 0.12f, 2.0f)) * 0.35f +
                  std::exp(-std::pow((u - v * 0.6f - 0.45f) / 0.05f, 2.0f)) * 0.2f;
    Vec3 c = glm::mix(Vec3(0.06f, 0.08f, 0.1f), Vec3(0.3f, 0.38f, 0.46f), sky * 0.8f) + Vec3(sheen);
    // Drawn blended, the cab's inside shows through where the sky's reflection is faint.
    return {glm::min(c, Vec3(1.0f)), 0.62f + 0.3f * sky + sheen};
}

// Tyre rubber: near-white so the material's colour sets it, a fine grain and sidewall ribs.
Vec4 rubber(float u, float v) {
    float grain_ = noise(u, v, 128, 211);
    float ribs = 0.5f + 0.5f * std::sin(v * kTau * 10.0f);
    float g = 0.82f + 0.12f * grain_ + 0.06f * ribs;
    return {g, g, g, 1};
}

struct Painting {
    const char* kind;
    Painter painter;
    bool ground;
};
constexpr Painting kPaintings[] = {
    {"road", road, true},
    {"asphalt", asphalt, true},
    {"grass", grass, true},
    {"wood", wood, false},
    {"metal", metal, false},
    {"dirt", dirt, false},
    {"mud", mud, true},
    {"sand", sand, true},
    {"gravel", gravel, true},
    {"concrete", concrete, true},
    {"brick", brick, false},
    {"snow", snow, true},
    {"water", water, true},
    {"tire", tire, false},
    {"glass", glass, false},
    {"sky", sky, false},
    {"checker", checker, true},
    {"white", white, false},
    {"crate", crate, false},
    {"boards", boards, false},
    {"bark", bark, false},
    {"barrel", barrel, false},
    {"container", container, false},
    {"pipe", pipe, false},
    {"grille", grille, false},
    {"headlamp", headlamp, false},
    {"rubber", rubber, false},
    {"windscreen", windscreen, false},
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
            for (int k = 0; k < 4; ++k)
                texel[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    return image;
}

}  // namespace zv
