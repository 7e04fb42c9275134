// Where the water of a ford stands and the banks that hold it, and the check that every zone that
// senses the wheels lies inside the water or the mud it senses: a wheel reads "in water" only
// where there is water to see, and "in mud" only on the patch.

#include <algorithm>
#include <sstream>

#include "level_builder.h"
#include "shaping.h"

namespace zvl {

namespace {

constexpr double kFootprintStep =
    0.5;  // m between the points of a zone's footprint that are checked
// The scene stores positions to the centimetre and angles to a tenth of a degree, which moves a
// zone's corners by a few centimetres: the footprint checked is this much larger all round, and
// the water this much deeper over the ground.
constexpr double kStoredSlack = 0.05;
constexpr double kWetSlack = 0.01;
constexpr double kShoreStep = 0.25;  // m steps when looking for the edges of a ford's water
// How far above the surface the banks round a ford's pond are raised at least.
constexpr double kBankFreeboard = 0.2;

// The point of a box's footprint at (x, z) in its own frame: pitched about its x axis, then turned
// by its yaw (which turns +Z towards its heading).
V2 footprint_point(const V3& centre, double yaw, double pitch, double x, double z) {
    const double p = pitch * kPi / 180.0, a = yaw * kPi / 180.0;
    const double zl = z * std::cos(p);
    return V2(centre.x + x * std::cos(a) + zl * std::sin(a),
              centre.z - x * std::sin(a) + zl * std::cos(a));
}

}  // namespace

bool LevelBuilder::footprint_inside(const V3& centre, const V3& size, double yaw, double pitch,
                                    const std::function<bool(const V2&)>& inside) const {
    const double sx = size.x + 2.0 * kStoredSlack, sz = size.z + 2.0 * kStoredSlack;
    const int nx = std::max(1, static_cast<int>(std::ceil(sx / kFootprintStep)));
    const int nz = std::max(1, static_cast<int>(std::ceil(sz / kFootprintStep)));
    for (int i = 0; i <= nx; ++i)
        for (int k = 0; k <= nz; ++k) {
            double x = -0.5 * sx + sx * i / nx, z = -0.5 * sz + sz * k / nz;
            if (!inside(footprint_point(centre, yaw, pitch, x, z))) return false;
        }
    return true;
}

std::function<bool(const V2&)> LevelBuilder::under_water(const Outline& outline) const {
    return [this, &outline](const V2& q) {
        auto surface = outline.height(q);
        return surface && grid_.height(q) < *surface - kWetSlack;
    };
}

double LevelBuilder::highest_surface(const Outline& outline, const V3& centre, const V3& size,
                                     double yaw) const {
    double highest = -1e18;
    footprint_inside(centre, size, yaw, 0.0, [&](const V2& q) {
        if (auto h = outline.height(q)) highest = std::max(highest, *h);
        return true;
    });
    return highest;
}

void LevelBuilder::check_zones() const {
    for (const SensedZone& zone : sensed_) {
        auto inside = [&](const V2& q) {
            auto surface = zone.outline->height(q);
            if (!surface) return false;
            // A water zone only over ground that the water covers, and no lower than the water.
            return !zone.water ||
                   (grid_.height(q) < *surface - kWetSlack && *surface <= zone.surface + 0.01);
        };
        if (footprint_inside(zone.centre, zone.size, zone.yaw, zone.pitch, inside)) continue;
        std::ostringstream m;
        m << spec_.file << ": the " << (zone.water ? "water" : "mud") << " zone " << zone.path
          << " at (" << std::lround(zone.centre.x) << ", " << std::lround(zone.centre.z)
          << ") reaches past the " << (zone.water ? "water" : "mud") << " it senses";
        throw DescError(m.str());
    }
}

double LevelBuilder::ford_pond_reach(const Road& road) const {
    // Halfway into the banks: every ground triangle under the surface's edge has its corners on
    // the raised banks, so the edge lies under the ground.
    return road_core(road, grid_.cell) + 1.5 * grid_.cell;
}

FordWater LevelBuilder::ford_water(const AlongSpec& a) const {
    FordWater w;
    const Road& road = road_of(a);
    w.road = &road;
    w.s0 = along(a, road, false);
    w.s1 = along(a, road, true);
    w.bottom = 1e9;
    for (double s = w.s0; s <= w.s1; s += 1.0) w.bottom = std::min(w.bottom, road.height_at(s));
    w.surface = w.bottom + a.depth;
    // The road is held level round the hollow, so it climbs out of the water on both sides
    // within the ford's ramps.
    const double reach = ford_ramp(a.depth + 0.25, road.spec->grade) + kFordRim;
    w.in = w.s0;
    while (w.in > w.s0 - reach && road.height_at(w.in - kShoreStep) < w.surface) w.in -= kShoreStep;
    w.out = w.s1;
    while (w.out < w.s1 + reach && road.height_at(w.out + kShoreStep) < w.surface)
        w.out += kShoreStep;
    if (road.height_at(w.in - kShoreStep) < w.surface ||
        road.height_at(w.out + kShoreStep) < w.surface)
        throw DescError(spec_.file + ":" + std::to_string(a.line) +
                        ": the road does not climb out of the ford's water");
    return w;
}

void LevelBuilder::raise_ford_banks() {
    // Beside the road the ground is the natural slope's business; round a ford it must rise above
    // the water, or the pond would spill over a low bank and its surface hang in the air there.
    for (const AlongSpec& a : spec_.along) {
        if (a.kind != "ford") continue;
        const FordWater w = ford_water(a);
        const Road& road = *w.road;
        const double core = road_core(road, grid_.cell);
        const double outer = core + 3.0 * grid_.cell;
        const double from = w.in - kFordRim - 3.0 * grid_.cell,
                     to = w.out + kFordRim + 3.0 * grid_.cell;
        V2 lo(1e18), hi(-1e18);
        for (double s = from; s <= to; s += 1.0) {
            lo = glm::min(lo, road.pos_at(s));
            hi = glm::max(hi, road.pos_at(s));
        }
        lo -= V2(outer);
        hi += V2(outer);
        for (int r = 0; r < grid_.rows; ++r)
            for (int c = 0; c < grid_.cols; ++c) {
                V2 p = grid_.pos(c, r);
                if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
                double s = 0.0;
                double d = road.distance(p, s);
                if (d <= core || d > outer || s < from || s > to) continue;
                bool under_a_road = false;
                for (const Road& other : roads_) {
                    double t = 0.0;
                    if (&other != &road && other.distance(p, t) <= road_core(other, grid_.cell))
                        under_a_road = true;
                }
                if (under_a_road) continue;
                grid_.at(c, r) = std::max(grid_.at(c, r), w.surface + kBankFreeboard);
            }
    }
}

}  // namespace zvl
