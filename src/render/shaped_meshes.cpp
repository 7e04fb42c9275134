#include "render/shaped_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2.0f * kPi;

// Tones multiplied into the material's colour: the main part keeps it, the rest darkens it.
constexpr float kPaint = 1.0f;
constexpr float kShade = 0.55f;
constexpr float kDark = 0.22f;
constexpr float kHole = 0.06f;

class Builder {
  public:
    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv, float tone = kPaint) {
        MeshVertex v;
        v.position = p;
        float len = glm::length(n);
        v.normal = len > 1e-9f ? n / len : Vec3(0, 1, 0);
        v.uv = uv;
        auto t = static_cast<std::uint8_t>(std::lround(std::clamp(tone, 0.0f, 1.0f) * 255.0f));
        v.color[0] = v.color[1] = v.color[2] = t;
        mesh.vertices.push_back(v);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        tri(a, b, c);
        tri(a, c, d);
    }
    // A flat quad of four points with one normal (walls between tread blocks, the rim's holes).
    void flat_quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n,
                   float tone) {
        std::uint32_t i = vertex(a, n, {0, 0}, tone), j = vertex(b, n, {1, 0}, tone),
                      k = vertex(c, n, {1, 1}, tone), l = vertex(d, n, {0, 1}, tone);
        quad(i, j, k, l);
    }

    MeshData mesh;
};

// A ring of a surface of revolution: radius, height along the axis, the profile's normal in the
// (radial, axial) plane, the texture's v there and the tone.
struct Ring {
    float r;
    float h;
    float nr;
    float nh;
    float v;
    float tone = kPaint;
};

// Revolves `rings` about the y axis in `steps` steps, joining each ring to the next one; a ring
// that repeats its predecessor's position starts a new surface there (a sharp edge). The texture's
// u goes once round.
void revolve(Builder& b, const std::vector<Ring>& rings, int steps) {
    std::vector<std::uint32_t> previous, current;
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const Ring& ring = rings[k];
        current.clear();
        for (int s = 0; s <= steps; ++s) {
            float phi = kTau * static_cast<float>(s) / static_cast<float>(steps);
            Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            current.push_back(b.vertex(
                radial * ring.r + Vec3(0, ring.h, 0), radial * ring.nr + Vec3(0, ring.nh, 0),
                {static_cast<float>(s) / static_cast<float>(steps), ring.v}, ring.tone));
        }
        bool joined = k > 0 && !(ring.r == rings[k - 1].r && ring.h == rings[k - 1].h);
        if (joined)
            for (int s = 0; s < steps; ++s)
                b.quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        std::swap(previous, current);
    }
}

// A flat disc closing a surface of revolution at height `h`, facing `up` (+1) or down (-1); the
// texture coordinates map the disc onto the square `uv_centre` +- `uv_radius`.
void cap(Builder& b, float r, float h, float up, int steps, float tone,
         Vec2 uv_centre = {0.5f, 0.5f}, float uv_radius = 0.5f) {
    Vec3 n(0, up, 0);
    std::uint32_t centre = b.vertex({0, h, 0}, n, uv_centre, tone);
    for (int s = 0; s <= steps; ++s) {
        float phi = kTau * static_cast<float>(s) / static_cast<float>(steps);
        std::uint32_t i =
            b.vertex({std::cos(phi) * r, h, std::sin(phi) * r}, n,
                     uv_centre + Vec2(std::cos(phi), std::sin(phi)) * uv_radius, tone);
        if (s > 0) b.tri(centre, i - 1, i);
    }
}

// Shapes built about y that turn about x: y goes to x, x to -y (a rotation, so outsides stay out).
void lay_along_x(MeshData& m) {
    for (MeshVertex& v : m.vertices) {
        v.position = Vec3(v.position.y, -v.position.x, v.position.z);
        v.normal = Vec3(v.normal.y, -v.normal.x, v.normal.z);
    }
}

int even_steps(int segments) { return std::max(8, segments + (segments & 1)); }
// Three quarters of the segments, even: for shapes whose outline is broken up (tread blocks, a
// rounded square) or small beside the wheels, so they spend fewer triangles for the same look.
int fewer_steps(int segments) { return even_steps(segments * 3 / 4); }

// A unit box whose edges and corners are rounded over `r` of a side. Each face is a grid whose
// outer rows bend round the edge: a point q of the unit cube's surface goes to
// c + r * normalize(q - c), c being q held inside the inner box.
MeshData box_rounded_by(float r, int segments) {
    const int k = std::clamp(segments / 12, 1, 3);
    const float inner = 0.5f - r;
    std::vector<float> grid;
    for (int i = 0; i <= k; ++i)
        grid.push_back(-0.5f + r * static_cast<float>(i) / static_cast<float>(k));
    for (int i = k; i >= 0; --i)
        grid.push_back(0.5f - r * static_cast<float>(i) / static_cast<float>(k));
    const int n = static_cast<int>(grid.size());
    Builder b;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {1.0f, -1.0f}) {
            Vec3 normal = axes[axis] * side;
            Vec3 up = axis == 1 ? Vec3(0, 0, side) : Vec3(0, 1, 0);
            Vec3 right = glm::cross(normal, up);
            auto base = static_cast<std::uint32_t>(b.mesh.vertices.size());
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    Vec3 q = normal * 0.5f + right * grid[i] + up * grid[j];
                    Vec3 c = glm::clamp(q, Vec3(-inner), Vec3(inner));
                    Vec3 d = q - c;
                    Vec3 dir = glm::length(d) > 1e-6f ? glm::normalize(d) : normal;
                    b.vertex(c + dir * r, dir, {grid[i] + 0.5f, grid[j] + 0.5f});
                }
            for (int j = 0; j + 1 < n; ++j)
                for (int i = 0; i + 1 < n; ++i) {
                    auto at = [&](int x, int y) {
                        return base + static_cast<std::uint32_t>(y * n + x);
                    };
                    b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
                }
        }
    return std::move(b.mesh);
}

MeshData rounded_box(int segments) { return box_rounded_by(0.1f, segments); }
MeshData bevelled_box(int segments) { return box_rounded_by(0.03f, segments); }

// The tyre about y (laid along x afterwards): h is across the tread, r out from the axle.
MeshData tyre(int segments) {
    const int steps = fewer_steps(segments);
    constexpr float kLug = 0.5f, kGroove = 0.468f, kTreadEdge = 0.4f;
    // The sidewall bulges out beyond the tread's edge, then curls in to the bead the rim holds.
    constexpr float kBulgeR = 0.41f, kBulgeH = 0.5f;
    constexpr float kBeadR = 0.3f, kBeadH = 0.43f;
    constexpr float kBlock = 0.58f;  // of each step, the rest is the groove
    Builder b;
    auto at = [](float r, float h, float phi) {
        return Vec3(std::cos(phi) * r, h, std::sin(phi) * r);
    };
    auto radial = [](float phi) { return Vec3(std::cos(phi), 0.0f, std::sin(phi)); };
    auto tangent = [](float phi) { return Vec3(-std::sin(phi), 0.0f, std::cos(phi)); };
    for (int s = 0; s < steps; ++s) {
        float p0 = kTau * static_cast<float>(s) / static_cast<float>(steps);
        float p1 = kTau * static_cast<float>(s + 1) / static_cast<float>(steps);
        float pm = glm::mix(p0, p1, kBlock);
        // The crown: a block across the tread, then the groove, and the walls between them.
        auto band = [&](float a, float c, float r, float tone) {
            std::uint32_t i = b.vertex(at(r, -kTreadEdge, a), radial(a), {0.0f, 0.0f}, tone);
            std::uint32_t j = b.vertex(at(r, kTreadEdge, a), radial(a), {1.0f, 0.0f}, tone);
            std::uint32_t k = b.vertex(at(r, kTreadEdge, c), radial(c), {1.0f, 1.0f}, tone);
            std::uint32_t l = b.vertex(at(r, -kTreadEdge, c), radial(c), {0.0f, 1.0f}, tone);
            b.quad(i, j, k, l);
        };
        band(p0, pm, kLug, kPaint);
        band(pm, p1, kGroove, kShade);
        b.flat_quad(at(kLug, -kTreadEdge, pm), at(kLug, kTreadEdge, pm),
                    at(kGroove, kTreadEdge, pm), at(kGroove, -kTreadEdge, pm), tangent(pm), kShade);
        b.flat_quad(at(kGroove, -kTreadEdge, p1), at(kGroove, kTreadEdge, p1),
                    at(kLug, kTreadEdge, p1), at(kLug, -kTreadEdge, p1), -tangent(p1), kShade);
        // The block's ends, down to the groove's level where the sidewall begins.
        for (float side : {1.0f, -1.0f})
            b.flat_quad(at(kLug, side * kTreadEdge, p0), at(kLug, side * kTreadEdge, pm),
                        at(kGroove, side * kTreadEdge, pm), at(kGroove, side * kTreadEdge, p0),
                        Vec3(0, side, 0), kShade);
    }
    // Sidewalls from the tread's edge out over the bulge and in to the bead.
    for (float side : {1.0f, -1.0f}) {
        std::vector<Ring> wall = {{kGroove, side * kTreadEdge, 0.8f, side * 0.6f, 0.0f, kShade},
                                  {kBulgeR, side * kBulgeH, 0.1f, side * 1.0f, 0.5f, kPaint},
                                  {kBeadR, side * kBeadH, -0.3f, side * 1.0f, 1.0f, kShade}};
        revolve(b, wall, steps);
    }
    MeshData m = std::move(b.mesh);
    lay_along_x(m);
    return m;
}

// The rim about y, its face towards +y (laid along x afterwards: towards +x).
MeshData rim(int segments) {
    const int steps = fewer_steps(segments);
    Builder b;
    // The flange's rolled lip, then the dish, painted.
    revolve(b,
            {{0.5f, 0.06f, 0.8f, 0.6f, 0.1f},
             {0.44f, 0.1f, 0.0f, 1.0f, 0.2f},
             {0.33f, -0.01f, -0.3f, 1.0f, 0.45f}},
            steps);
    // The ring of hand holes: every other step is a hole, the ones between are the dish's spokes.
    // The hub disc behind it carries the wheel nuts, one between each pair of holes.
    auto at = [](float r, float h, float phi) {
        return Vec3(std::cos(phi) * r, h, std::sin(phi) * r);
    };
    const Vec3 face(0, 1, 0);
    for (int s = 0; s < steps; ++s) {
        float p0 = kTau * static_cast<float>(s) / static_cast<float>(steps);
        float p1 = kTau * static_cast<float>(s + 1) / static_cast<float>(steps);
        bool hole = s % 2 == 0;
        float t = hole ? kHole : kPaint;
        b.flat_quad(at(0.33f, -0.01f, p0), at(0.33f, -0.01f, p1), at(0.22f, -0.02f, p1),
                    at(0.22f, -0.02f, p0), face, t);
        float nut = hole ? kShade * 0.8f : kShade * 1.3f;
        b.flat_quad(at(0.22f, -0.02f, p0), at(0.22f, -0.02f, p1), at(0.15f, 0.0f, p1),
                    at(0.15f, 0.0f, p0), face, nut);
    }
    // The hub boss and its cap.
    revolve(b, {{0.15f, 0.0f, 1.0f, 0.0f, 0.6f, kShade}, {0.12f, 0.12f, 0.7f, 0.7f, 0.7f, kShade}},
            steps);
    cap(b, 0.12f, 0.12f, 1.0f, steps, kShade * 1.4f);
    MeshData m = std::move(b.mesh);
    lay_along_x(m);
    return m;
}

MeshData tank(int segments) {
    // A rounded square across (a superellipse), along y while built; two straps darker.
    const int steps = std::max(8, (segments * 3 / 4) & ~3);
    std::vector<Vec2> section, normals;
    for (int s = 0; s <= steps; ++s) {
        float phi = kTau * static_cast<float>(s) / static_cast<float>(steps);
        float c = std::cos(phi), sn = std::sin(phi);
        constexpr float kPower = 0.5f;  // 2 / exponent 4
        auto shape = [](float x) { return std::copysign(std::pow(std::fabs(x), kPower), x); };
        section.push_back(Vec2(shape(c), shape(sn)) * 0.5f);
        // The superellipse's normal: the gradient of |x|^4 + |y|^4.
        Vec2 p = section.back() * 2.0f;
        normals.push_back(glm::normalize(Vec2(p.x * p.x * p.x, p.y * p.y * p.y) + Vec2(1e-6f)));
    }
    Builder b;
    struct Band {
        float from;
        float to;
        float tone;
    };
    // Along the tank: the shell and its two straps, each band a tone; a band that starts where the
    // last one ended changes the tone there without a seam in the shape.
    const Band bands[] = {{-0.5f, -0.3f, kPaint},
                          {-0.3f, -0.22f, kDark},
                          {-0.22f, 0.22f, kPaint},
                          {0.22f, 0.3f, kDark},
                          {0.3f, 0.5f, kPaint}};
    for (const Band& band : bands) {
        std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
        for (float h : {band.from, band.to})
            for (int s = 0; s <= steps; ++s)
                b.vertex({section[s].x, h, section[s].y}, {normals[s].x, 0.0f, normals[s].y},
                         {static_cast<float>(s) / static_cast<float>(steps), h + 0.5f}, band.tone);
        auto row = static_cast<std::uint32_t>(steps + 1);
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(steps); ++s)
            b.quad(first + s, first + s + 1, first + row + s + 1, first + row + s);
    }
    for (float end : {-1.0f, 1.0f}) {
        Vec3 n(0, end, 0);
        std::uint32_t centre = b.vertex({0, end * 0.5f, 0}, n, {0.5f, 0.5f});
        std::uint32_t last = 0;
        for (int s = 0; s <= steps; ++s) {
            Vec2 p = section[s];
            std::uint32_t i = b.vertex({p.x, end * 0.5f, p.y}, n, Vec2(0.5f) + p);
            if (s > 0) b.tri(centre, last, i);
            last = i;
        }
    }
    MeshData m = std::move(b.mesh);
    lay_along_x(m);
    return m;
}

MeshData mudguard(int segments) {
    // Over the top half of the wheel, from ahead of the axle round to behind it, a little past
    // level at both ends as mudguards hang.
    const int steps = std::max(4, segments / 2);
    // Laid along x, the angle kPi is the top of the wheel, kPi / 2 its front.
    constexpr float kOuter = 0.5f, kInner = 0.45f, kFrom = 0.5f * kPi - 0.12f,
                    kTo = 1.5f * kPi + 0.12f;
    Builder b;
    auto ring = [&](float r, float h, float phi) {
        return Vec3(std::cos(phi) * r, h, std::sin(phi) * r);
    };
    std::vector<std::uint32_t> rows[4];
    for (int s = 0; s <= steps; ++s) {
        float phi = glm::mix(kFrom, kTo, static_cast<float>(s) / static_cast<float>(steps));
        Vec3 out(std::cos(phi), 0.0f, std::sin(phi));
        float u = static_cast<float>(s) / static_cast<float>(steps);
        rows[0].push_back(b.vertex(ring(kOuter, -0.5f, phi), out, {u, 0}));
        rows[1].push_back(b.vertex(ring(kOuter, 0.5f, phi), out, {u, 1}));
        rows[2].push_back(b.vertex(ring(kInner, -0.5f, phi), -out, {u, 0}, kShade));
        rows[3].push_back(b.vertex(ring(kInner, 0.5f, phi), -out, {u, 1}, kShade));
    }
    for (int s = 0; s < steps; ++s) {
        b.quad(rows[0][s], rows[0][s + 1], rows[1][s + 1], rows[1][s]);
        b.quad(rows[2][s], rows[3][s], rows[3][s + 1], rows[2][s + 1]);
    }
    // The edges of the shell: both sides and both ends.
    for (float h : {-0.5f, 0.5f}) {
        Vec3 n(0, h > 0 ? 1.0f : -1.0f, 0);
        for (int s = 0; s < steps; ++s) {
            float a = glm::mix(kFrom, kTo, static_cast<float>(s) / static_cast<float>(steps));
            float c = glm::mix(kFrom, kTo, static_cast<float>(s + 1) / static_cast<float>(steps));
            b.flat_quad(ring(kOuter, h, a), ring(kOuter, h, c), ring(kInner, h, c),
                        ring(kInner, h, a), n, kPaint);
        }
    }
    for (float phi : {kFrom, kTo}) {
        Vec3 n = phi == kFrom ? Vec3(std::sin(phi), 0, -std::cos(phi))
                              : Vec3(-std::sin(phi), 0, std::cos(phi));
        b.flat_quad(ring(kOuter, -0.5f, phi), ring(kOuter, 0.5f, phi), ring(kInner, 0.5f, phi),
                    ring(kInner, -0.5f, phi), n, kPaint);
    }
    MeshData m = std::move(b.mesh);
    lay_along_x(m);
    return m;
}

MeshData tube(int segments) {
    const int steps = even_steps(segments);
    constexpr float kBore = 0.4f;
    Builder b;
    revolve(b, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}}, steps);
    // The bore darkens towards the middle, where no daylight reaches.
    revolve(b,
            {{kBore, -1.0f, -1.0f, 0.0f, 0.0f, kShade},
             {kBore, 0.0f, -1.0f, 0.0f, 0.5f, kDark},
             {kBore, 1.0f, -1.0f, 0.0f, 1.0f, kShade}},
            steps);
    for (float end : {-1.0f, 1.0f})
        revolve(b, {{0.5f, end, 0.0f, end, 0.0f}, {kBore, end, 0.0f, end, 0.1f}}, steps);
    return std::move(b.mesh);
}

MeshData timber_log(int segments) {
    const int steps = even_steps(segments);
    // Bark on the left half of the "bark" texture, once round; the end grain in a disc on the right
    // half. The bark is a little uneven round the log, and the log a little thinner at its top.
    Builder b;
    constexpr int kRows = 2;
    std::vector<std::uint32_t> previous, current;
    for (int row = 0; row <= kRows; ++row) {
        float y = -1.0f + 2.0f * static_cast<float>(row) / kRows;
        float taper = 1.0f - 0.04f * (y + 1.0f) * 0.5f;
        current.clear();
        for (int s = 0; s <= steps; ++s) {
            float phi = kTau * static_cast<float>(s) / static_cast<float>(steps);
            float bump =
                1.0f + 0.025f * std::sin(3.0f * phi + 1.7f * y) + 0.015f * std::sin(7.0f * phi - y);
            Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
            current.push_back(b.vertex(
                radial * 0.5f * taper * bump + Vec3(0, y, 0), radial,
                {0.5f * static_cast<float>(s) / static_cast<float>(steps), (y + 1.0f) * 1.5f}));
        }
        if (row > 0)
            for (int s = 0; s < steps; ++s)
                b.quad(previous[s], previous[s + 1], current[s + 1], current[s]);
        std::swap(previous, current);
    }
    // The sawn ends, a little inside the bark's edge.
    cap(b, 0.48f, -1.0f, -1.0f, steps, kPaint, {0.75f, 0.5f}, 0.235f);
    cap(b, 0.48f * 0.96f, 1.0f, 1.0f, steps, kPaint, {0.75f, 0.5f}, 0.235f);
    return std::move(b.mesh);
}

MeshData barrel(int segments) {
    const int steps = even_steps(segments * 5 / 8);
    Builder b;
    // From the bottom: the rolled chime, the shell with its two hoops standing out, the top chime,
    // then the lid, sunk a little below it.
    constexpr float kHoop = 0.33f;
    revolve(b,
            {{0.46f, -1.0f, 0.3f, -1.0f, 0.0f, kShade},
             {0.5f, -0.95f, 1.0f, -0.3f, 0.02f},
             {0.49f, -kHoop - 0.05f, 1.0f, 0.0f, 0.3f},
             {0.52f, -kHoop, 1.0f, 0.0f, 0.33f, kShade * 1.4f},
             {0.49f, -kHoop + 0.05f, 1.0f, 0.0f, 0.36f},
             {0.49f, kHoop - 0.05f, 1.0f, 0.0f, 0.64f},
             {0.52f, kHoop, 1.0f, 0.0f, 0.67f, kShade * 1.4f},
             {0.49f, kHoop + 0.05f, 1.0f, 0.0f, 0.7f},
             {0.5f, 0.95f, 1.0f, 0.3f, 0.98f},
             {0.46f, 1.0f, 0.3f, 1.0f, 1.0f, kShade}},
            steps);
    // The lid; the bottom stands on something and is never seen.
    cap(b, 0.46f, 1.0f, 1.0f, steps, kShade * 1.3f);
    return std::move(b.mesh);
}

struct Shape {
    std::string_view name;
    MeshData (*build)(int segments);
};
constexpr Shape kShapes[] = {{"rounded_box", rounded_box},
                             {"bevelled_box", bevelled_box},
                             {"tyre", tyre},
                             {"rim", rim},
                             {"tank", tank},
                             {"mudguard", mudguard},
                             {"tube", tube},
                             {"log", timber_log},
                             {"barrel", barrel}};

}  // namespace

bool is_shaped_mesh(std::string_view name) {
    return std::any_of(std::begin(kShapes), std::end(kShapes),
                       [name](const Shape& s) { return s.name == name; });
}

MeshData make_shaped_mesh(std::string_view name, int segments) {
    for (const Shape& s : kShapes)
        if (s.name == name) return s.build(segments);
    return {};
}

}  // namespace zv
