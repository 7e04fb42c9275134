#include "shaping.h"

#include <algorithm>
#include <limits>

namespace zvl {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// A road holds the ground this far from its core; past it the natural ground is left alone.
constexpr double kMaxShapeReach = 110.0;
// Metres of road per shaping site: short enough that the two legs of a hairpin are separate sites.
constexpr int kSiteSamples = 50;
// m between a bridge's deck and the ground cut back under it.
constexpr double kUnderDeck = 0.8;

// Bounds that the sites put on each grid sample: the ground must stay within [lo, hi]; the nearest
// site settles a conflict.
struct Bounds {
    std::vector<double> lo, hi, near_e, near_h, near_k;
    explicit Bounds(std::size_t n)
        : lo(n, -kInf), hi(n, kInf), near_e(n, kInf), near_h(n, 0.0), near_k(n, 1.0) {}
    void add(std::size_t i, double e, double h, double k) {
        lo[i] = std::max(lo[i], h - k * e);
        hi[i] = std::min(hi[i], h + k * e);
        if (e < near_e[i]) {
            near_e[i] = e;
            near_h[i] = h;
            near_k[i] = k;
        }
    }
    // Brings h within the bounds of sample i; where they contradict, the nearest site decides.
    void apply(std::size_t i, double& h) const {
        if (near_e[i] == kInf) return;
        if (lo[i] <= hi[i]) {
            h = std::clamp(h, lo[i], hi[i]);
        } else {
            double e = near_e[i], k = near_k[i];
            h = std::clamp(h, near_h[i] - k * e, near_h[i] + k * e);
        }
    }
};

template <class F>
void for_grid_in_box(const HeightGrid& g, V2 lo, V2 hi, F&& f) {
    int c0 = std::max(0, static_cast<int>(std::floor((lo.x - g.x0) / g.cell)));
    int c1 = std::min(g.cols - 1, static_cast<int>(std::ceil((hi.x - g.x0) / g.cell)));
    int r0 = std::max(0, static_cast<int>(std::floor((lo.y - g.z0) / g.cell)));
    int r1 = std::min(g.rows - 1, static_cast<int>(std::ceil((hi.y - g.z0) / g.cell)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) f(c, r, static_cast<std::size_t>(r) * g.cols + c);
}

}  // namespace

double abutment(double cell) {
    // Past the held stretch the ground falls away; the grid triangles that reach back over it
    // must still lie under the deck.
    return 4.0 + 2.0 * cell;
}

double road_core(const Road& road, double cell) {
    // A grid triangle that touches the road reaches at most a cell diagonal past its edge.
    return road.half_width() + 1.0 + 1.5 * cell;
}

void shape_ground(HeightGrid& grid, const NaturalGround& ground, const std::vector<Road>& roads,
                  const std::vector<Pad>& pads) {
    const std::size_t count = grid.h.size();
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c) grid.at(c, r) = ground.height(grid.pos(c, r));

    // Roads have the last word: yards and house plots give way to them, and so do the banks cut
    // back under bridges.
    // Where two roads disagree, the one described first wins: later roads join earlier ones.
    std::vector<Bounds> road_bounds(roads.size(), Bounds(count));
    Bounds pad_bounds(count);
    std::vector<double> ceiling(count, kInf);
    for (std::size_t ri = 0; ri < roads.size(); ++ri) {
        const Road& road = roads[ri];
        Bounds& bounds = road_bounds[ri];
        const double core = road_core(road, grid.cell);
        const double k = road.spec->side;
        const double reach = core + std::min(kMaxShapeReach, 70.0 / k);
        // Over a bridge the ground is left to the water or the gap; at each end the abutment
        // holds it up to the deck.
        const double held = abutment(grid.cell);
        auto holds = [&](std::size_t i) {
            const RoadSample& s = road.samples[i];
            return !s.bridge || !road.on_bridge(s.s - held) || !road.on_bridge(s.s + held);
        };
        const std::size_t n = road.samples.size();
        // Sites: stretches of held road, none longer than kSiteSamples.
        std::vector<std::pair<std::size_t, std::size_t>> sites;
        for (std::size_t i = 0; i < n;) {
            if (!holds(i)) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < n && holds(j + 1) && j + 1 - i < kSiteSamples) ++j;
            if (j > i) sites.push_back({i, j});
            i = j == i ? j + 1 : j;  // consecutive sites share their end sample
            if (j + 1 < n && !holds(j + 1)) i = j + 1;
        }
        for (const auto& site : sites) {
            // Plain names, not a structured binding: the lambda below captures them, which clang
            // before 16 does not allow for bindings.
            const std::size_t first = site.first, last = site.second;
            V2 lo(kInf), hi(-kInf);
            for (std::size_t i = first; i <= last; ++i) {
                lo = glm::min(lo, road.samples[i].p);
                hi = glm::max(hi, road.samples[i].p);
            }
            for_grid_in_box(
                grid, lo - V2(reach), hi + V2(reach), [&](int c, int r, std::size_t gi) {
                    V2 p = grid.pos(c, r);
                    // Past a site's cut end (the next site's start, or a bridge) the ground is another
                    // site's business; only the road's own ends reach round beyond them.
                    const RoadSample& a = road.samples[first];
                    const RoadSample& b = road.samples[last];
                    if (first > 0 && glm::dot(p - a.p, a.t) < 0.0) return;
                    if (last < n - 1 && glm::dot(p - b.p, b.t) > 0.0) return;
                    double best = kInf, best_h = 0.0;
                    for (std::size_t i = first; i < last; ++i) {
                        double along = 0.0;
                        double d =
                            segment_distance(p, road.samples[i].p, road.samples[i + 1].p, along);
                        if (d < best) {
                            best = d;
                            best_h = lerp(road.samples[i].h, road.samples[i + 1].h, along);
                        }
                    }
                    if (best > reach) return;
                    bounds.add(gi, std::max(0.0, best - core), best_h, k);
                });
        }
    }
    // Under a bridge the banks are cut back so that they stay below its deck.
    for (const Road& road : roads) {
        const double core = road_core(road, grid.cell);
        const double k = road.spec->side;
        for (const Bridge& b : road.bridges) {
            const double reach = core + 20.0;
            V2 lo(kInf), hi(-kInf);
            std::vector<std::size_t> span;
            for (std::size_t i = 0; i < road.samples.size(); ++i)
                if (road.samples[i].s >= b.s0 && road.samples[i].s <= b.s1) {
                    span.push_back(i);
                    lo = glm::min(lo, road.samples[i].p);
                    hi = glm::max(hi, road.samples[i].p);
                }
            if (span.size() < 2) continue;
            for_grid_in_box(
                grid, lo - V2(reach), hi + V2(reach), [&](int c, int r, std::size_t gi) {
                    V2 p = grid.pos(c, r);
                    double best = kInf, best_h = 0.0;
                    for (std::size_t k2 = 0; k2 + 1 < span.size(); ++k2) {
                        const RoadSample& a = road.samples[span[k2]];
                        const RoadSample& e = road.samples[span[k2 + 1]];
                        double along = 0.0;
                        double d = segment_distance(p, a.p, e.p, along);
                        if (d < best) {
                            best = d;
                            best_h = lerp(a.h, e.h, along);
                        }
                    }
                    if (best > reach) return;
                    ceiling[gi] =
                        std::min(ceiling[gi], best_h - kUnderDeck + k * std::max(0.0, best - core));
                });
        }
    }
    for (const Pad& pad : pads) {
        V2 across(pad.axis.y, -pad.axis.x);
        double margin = 1.5 * grid.cell;
        double reach =
            std::max(pad.half.x, pad.half.y) + margin + std::min(kMaxShapeReach, 40.0 / pad.side);
        for_grid_in_box(
            grid, pad.c - V2(reach), pad.c + V2(reach), [&](int c, int r, std::size_t gi) {
                V2 d = grid.pos(c, r) - pad.c;
                double ex = std::max(0.0, std::fabs(glm::dot(d, across)) - pad.half.x - margin);
                double ey = std::max(0.0, std::fabs(glm::dot(d, pad.axis)) - pad.half.y - margin);
                double e = std::sqrt(ex * ex + ey * ey);
                if (e > reach) return;
                pad_bounds.add(gi, e, pad.h, pad.side);
            });
    }
    for (std::size_t i = 0; i < count; ++i) {
        double& h = grid.h[i];
        pad_bounds.apply(i, h);
        h = std::min(h, ceiling[i]);
        for (std::size_t ri = roads.size(); ri-- > 0;) road_bounds[ri].apply(i, h);
    }
}

}  // namespace zvl
