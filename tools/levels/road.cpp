#include "road.h"

#include <algorithm>
#include <sstream>

#include "shaping.h"

namespace zvl {

namespace {

constexpr double kSpacing = 1.0;          // m between samples along a road
constexpr double kBridgeClearance = 1.6;  // m from the water up to a bridge's deck

std::string at_line(const LevelDescription& spec, int line) {
    return spec.file + ":" + std::to_string(line) + ": ";
}

std::string place(const V2& p) {
    std::ostringstream o;
    o << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
    return o.str();
}

// Moving average over 2w + 1 samples, the window shrinking at the ends.
std::vector<double> box_filter(const std::vector<double>& v, int w) {
    std::vector<double> prefix(v.size() + 1, 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) prefix[i + 1] = prefix[i] + v[i];
    std::vector<double> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        long a = std::max<long>(0, static_cast<long>(i) - w),
             b = std::min<long>(v.size() - 1, static_cast<long>(i) + w);
        out[i] = (prefix[b + 1] - prefix[a]) / static_cast<double>(b - a + 1);
    }
    return out;
}

// Brings every step within the grade, moving only samples that are not fixed. Returns the worst
// remaining step, rise over run.
double limit_grade(std::vector<double>& h, const std::vector<char>& fixed, double grade) {
    const double step = grade * kSpacing;
    const std::size_t n = h.size();
    for (int iter = 0; iter < 60; ++iter) {
        for (std::size_t i = 1; i < n; ++i)
            if (!fixed[i]) h[i] = std::clamp(h[i], h[i - 1] - step, h[i - 1] + step);
        for (std::size_t i = n - 1; i-- > 0;)
            if (!fixed[i]) h[i] = std::clamp(h[i], h[i + 1] - step, h[i + 1] + step);
        double worst = 0.0;
        for (std::size_t i = 1; i < n; ++i)
            worst = std::max(worst, std::fabs(h[i] - h[i - 1]) / kSpacing);
        if (worst <= grade + 1e-9) return worst;
    }
    double worst = 0.0;
    for (std::size_t i = 1; i < n; ++i)
        worst = std::max(worst, std::fabs(h[i] - h[i - 1]) / kSpacing);
    return worst;
}

// Rounds the changes of grade into curves: no step's grade differs from the next one's by more
// than `bend`, none is steeper than `grade`, and fixed samples stay. Alternating projections onto
// each of those limits in turn (each moves the free samples of its two or three as little as it
// can), until they all hold to within a millimetre or the passes run out.
void limit_bends(std::vector<double>& h, const std::vector<char>& fixed, double bend,
                 double grade) {
    const std::size_t n = h.size();
    const double step = grade * kSpacing;
    for (int pass = 0; pass < 4000; ++pass) {
        double worst = 0.0;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            double d = h[i - 1] - 2.0 * h[i] + h[i + 1];
            double excess = std::fabs(d) - bend;
            if (excess <= 0.0) continue;
            worst = std::max(worst, excess);
            excess = d > 0.0 ? excess : -excess;
            const double a[3] = {1.0, -2.0, 1.0};
            double norm = 0.0;
            for (int k = 0; k < 3; ++k)
                if (!fixed[i - 1 + k]) norm += a[k] * a[k];
            if (norm == 0.0) continue;
            for (int k = 0; k < 3; ++k)
                if (!fixed[i - 1 + k]) h[i - 1 + k] -= a[k] * excess / norm;
        }
        for (std::size_t i = 1; i < n; ++i) {
            double d = h[i] - h[i - 1];
            double excess = std::fabs(d) - step;
            if (excess <= 0.0) continue;
            worst = std::max(worst, excess);
            excess = d > 0.0 ? excess : -excess;
            int free = !fixed[i] + !fixed[i - 1];
            if (free == 0) continue;
            if (!fixed[i]) h[i] -= excess / free;
            if (!fixed[i - 1]) h[i - 1] += excess / free;
        }
        if (worst < 1e-3) break;
    }
}

int index_of(double s, std::size_t count) {
    return std::clamp(static_cast<int>(std::lround(s / kSpacing)), 0, static_cast<int>(count) - 1);
}

struct Pin {
    int i;
    double y;
    int line;
};

}  // namespace

double ford_ramp(double dip, double grade) { return std::max(6.0, dip * kPi / (1.5 * grade)); }

V2 Road::pos_at(double s) const {
    s = std::clamp(s, 0.0, length);
    double f = s / kSpacing;
    std::size_t i = std::min(static_cast<std::size_t>(f), samples.size() - 2);
    double u = f - static_cast<double>(i);
    return samples[i].p + (samples[i + 1].p - samples[i].p) * u;
}

V2 Road::dir_at(double s) const {
    s = std::clamp(s, 0.0, length);
    std::size_t i = std::min(static_cast<std::size_t>(s / kSpacing + 0.5), samples.size() - 1);
    return samples[i].t;
}

double Road::height_at(double s) const {
    s = std::clamp(s, 0.0, length);
    double f = s / kSpacing;
    std::size_t i = std::min(static_cast<std::size_t>(f), samples.size() - 2);
    double u = f - static_cast<double>(i);
    return lerp(samples[i].h, samples[i + 1].h, u);
}

bool Road::on_bridge(double s, double margin) const {
    for (const Bridge& b : bridges)
        if (s >= b.s0 - margin && s <= b.s1 + margin) return true;
    return false;
}

double Road::distance(const V2& p, double& s) const {
    double best = 1e18;
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        double along = 0.0;
        double d = segment_distance(p, samples[i].p, samples[i + 1].p, along);
        if (d < best) {
            best = d;
            s = samples[i].s + along * (samples[i + 1].s - samples[i].s);
        }
    }
    return best;
}

Curve road_curve(const RoadDescription& road, const std::vector<Road>& earlier) {
    std::vector<V2> pts;
    for (std::size_t i = 0; i < road.points.size(); ++i) {
        const RoadPointSpec& p = road.points[i];
        if (p.join.empty()) {
            pts.push_back(p.p);
            continue;
        }
        const Road* other = nullptr;
        for (const Road& r : earlier)
            if (r.spec->name == p.join) other = &r;
        // The neighbour in the list decides which point of the other road is meant.
        V2 toward = road.points[i == 0 ? 1 : i - 1].p;
        double s = 0.0;
        if (other) other->distance(toward, s);
        pts.push_back(other ? other->pos_at(s) : toward);
    }
    return sample_curve(pts, kSpacing);
}

std::vector<Road> build_roads(const LevelDescription& spec, const NaturalGround& ground,
                              const std::vector<RoadNeeds>& needs_by_road, const HeightGrid& grid) {
    std::vector<Road> roads;
    for (std::size_t ri = 0; ri < spec.roads.size(); ++ri) {
        const RoadDescription& rs = spec.roads[ri];
        const std::string where = at_line(spec, rs.line) + "road '" + rs.name + "': ";
        Curve curve = road_curve(rs, roads);
        Road road;
        road.spec = &rs;
        road.length = curve.length;
        if (curve.length < 40.0)
            throw DescError(where + "is only " + std::to_string(std::lround(curve.length)) +
                            " m long; a road needs at least 40 m");
        for (const CurveSample& c : curve.samples)
            road.samples.push_back({c.p, c.t, c.s, 0.0, false});
        const std::size_t n = road.samples.size();

        for (const RoadSample& s : road.samples)
            if (!grid.inside(s.p, 12.0))
                throw DescError(where + "leaves the map near " + place(s.p) +
                                "; keep roads 12 m inside its edge");
        const int reach = static_cast<int>(std::ceil(5.0 / kSpacing));
        for (std::size_t i = reach; i + reach < n; ++i) {
            double radius = circle_radius(road.samples[i - reach].p, road.samples[i].p,
                                          road.samples[i + reach].p);
            if (radius < rs.min_radius) {
                std::ostringstream m;
                m << where << "the bend near " << place(road.samples[i].p) << " has a radius of "
                  << std::lround(radius) << " m; a truck needs at least "
                  << std::lround(rs.min_radius) << " m (spread the points out, or set radius=)";
                throw DescError(m.str());
            }
        }
        for (std::size_t i = 0; i + 1 < rs.points.size(); ++i) {
            if (!rs.points[i].bridge) continue;
            Bridge b{curve.control_s[i], curve.control_s[i + 1], rs.points[i].line};
            if (b.s1 - b.s0 < 6.0)
                throw DescError(at_line(spec, b.line) +
                                "a bridge needs at least 6 m between its two points");
            road.bridges.push_back(b);
        }
        for (RoadSample& s : road.samples) s.bridge = road.on_bridge(s.s);

        // The ground along the centre line, smoothed into a target; bridges run straight.
        std::vector<double> target(n);
        for (std::size_t i = 0; i < n; ++i) target[i] = ground.height(road.samples[i].p);
        // A bridge over water stands at least this high above it; its approaches climb to it.
        std::vector<double> deck_floor;
        for (const Bridge& b : road.bridges) {
            double floor = -1e9;
            for (double s = b.s0; s <= b.s1; s += 1.0)
                if (auto water = ground.water(road.pos_at(s)))
                    floor = std::max(floor, *water + kBridgeClearance);
            deck_floor.push_back(floor);
        }
        auto straighten_bridges = [&](std::vector<double>& h) {
            for (std::size_t k = 0; k < road.bridges.size(); ++k) {
                const Bridge& b = road.bridges[k];
                int i0 = index_of(b.s0, n), i1 = index_of(b.s1, n);
                double a = std::max(h[i0], deck_floor[k]), e = std::max(h[i1], deck_floor[k]);
                for (int i = i0; i <= i1; ++i)
                    h[i] = std::max(deck_floor[k],
                                    lerp(a, e, static_cast<double>(i - i0) / (i1 - i0)));
            }
        };
        straighten_bridges(target);
        target = box_filter(box_filter(target, 15), 15);
        straighten_bridges(target);

        // Fixed heights: points given y=, the ends that join another road, level yards, fords.
        std::vector<char> fixed(n, 0);
        std::vector<std::string> why(n);  // what holds each fixed sample, for the messages
        std::vector<Pin> pins;
        for (std::size_t i = 0; i < rs.points.size(); ++i) {
            const RoadPointSpec& p = rs.points[i];
            int idx = index_of(curve.control_s[i], n);
            if (p.has_y) pins.push_back({idx, p.y, p.line});
            if (!p.join.empty()) {
                for (const Road& other : roads)
                    if (other.spec->name == p.join) {
                        double s = 0.0;
                        other.distance(road.samples[idx].p, s);
                        double y = other.height_at(s);
                        // A side road lies level with the road it leaves as far as that road's
                        // ground reaches, so the two meet without a step.
                        int span = static_cast<int>(std::ceil(road_core(other, grid.cell) + 6.0));
                        for (int k = 0; k <= span; ++k)
                            pins.push_back({i == 0 ? k : static_cast<int>(n) - 1 - k, y, p.line});
                    }
            }
        }
        for (const Pin& p : pins) {
            // Spread the change over a tent wide enough to stay within half the grade.
            double delta = p.y - target[p.i];
            double half = std::max(30.0, std::fabs(delta) / (0.5 * rs.grade));
            for (std::size_t i = 0; i < n; ++i) {
                double d = std::fabs(static_cast<double>(i) - p.i) * kSpacing;
                if (d < half) target[i] += delta * (1.0 - d / half);
            }
        }
        std::vector<double> h = target;
        for (const Pin& p : pins) {
            h[p.i] = p.y;
            fixed[p.i] = 1;
            why[p.i] = "the height fixed at line " + std::to_string(p.line);
        }
        const RoadNeeds& needs = needs_by_road[ri];
        for (const ProfileHold& hold : needs.holds) {
            int i0 = index_of(hold.s0, n), i1 = index_of(hold.s1, n);
            if (hold.dip > 0.0) {
                // A ford: the road around it held level, the hollow sunk into its middle with
                // rounded ramps.
                const double ramp = ford_ramp(hold.dip, rs.grade);
                const int r0 = index_of(hold.s0 - ramp - kFordRim, n),
                          r1 = index_of(hold.s1 + ramp + kFordRim, n);
                // At the lowest point of the stretch: on a slope that costs the least climb
                // beside it.
                double level = 1e9;
                for (int i = r0; i <= r1; ++i) level = std::min(level, h[i]);
                for (int i = r0; i <= r1; ++i)
                    if (fixed[i]) level = h[i];
                for (int i = r0; i <= r1; ++i) {
                    double d = (i < i0 ? i0 - i : (i > i1 ? i - i1 : 0)) * kSpacing;
                    double sink = d < ramp ? 0.5 * (1.0 + std::cos(kPi * d / ramp)) : 0.0;
                    h[i] = level - hold.dip * sink;
                    fixed[i] = 1;
                    why[i] = hold.what;
                }
                continue;
            }
            double mean = 0.0;
            int count = 0;
            bool any_fixed = false;
            double fixed_value = 0.0;
            for (int i = i0; i <= i1; ++i) {
                mean += h[i];
                ++count;
                if (fixed[i]) {
                    any_fixed = true;
                    fixed_value = h[i];
                }
            }
            double level = any_fixed ? fixed_value : mean / std::max(count, 1);
            for (int i = i0; i <= i1; ++i) {
                h[i] = level;
                fixed[i] = 1;
                if (why[i].empty()) why[i] = hold.what;
            }
        }
        straighten_bridges(h);
        for (const Bridge& b : road.bridges)
            for (int i = index_of(b.s0, n); i <= index_of(b.s1, n); ++i) {
                fixed[i] = 1;
                why[i] = "the bridge of line " + std::to_string(b.line);
            }
        // A deck runs straight from end to end: it may not be steeper than the road.
        for (const Bridge& b : road.bridges) {
            int i0 = index_of(b.s0, n), i1 = index_of(b.s1, n);
            double slope = std::fabs(h[i1] - h[i0]) / ((i1 - i0) * kSpacing);
            if (slope > rs.grade + 1e-6) {
                std::ostringstream m;
                m << at_line(spec, b.line) << "road '" << rs.name << "': the bridge would climb "
                  << std::lround(slope * 100) << "% from end to end, its ends lying "
                  << std::lround(std::fabs(h[i1] - h[i0]))
                  << " m apart in height; the road's grade is " << std::lround(rs.grade * 100)
                  << "% (move an end, give the ends y=, or raise grade=)";
                throw DescError(m.str());
            }
        }
        // Two fixed stretches too far apart in height for the grade between them cannot be joined.
        for (std::size_t i = 0, last = n; i < n; ++i) {
            if (!fixed[i]) continue;
            if (last < n && i > last + 1 &&
                std::fabs(h[i] - h[last]) >
                    rs.grade * static_cast<double>(i - last) * kSpacing + 1e-6) {
                std::ostringstream m;
                m << where << why[last] << " (" << std::lround(h[last]) << " m high) and " << why[i]
                  << " (" << std::lround(h[i]) << " m high) are "
                  << static_cast<double>(i - last) * kSpacing
                  << " m apart along the road: that needs a "
                  << std::lround(std::fabs(h[i] - h[last]) /
                                 (static_cast<double>(i - last) * kSpacing) * 100)
                  << "% climb but the road's grade is " << std::lround(rs.grade * 100)
                  << "% (move them apart, or raise grade=)";
                throw DescError(m.str());
            }
            last = i;
        }
        double worst = limit_grade(h, fixed, rs.grade);
        // Long rounded vertical curves: the ground grid follows the road in straight pieces a cell
        // long, so a sharp change of grade would leave a bump or a dip between its samples.
        for (int pass = 0; pass < 3; ++pass) {
            std::vector<double> sm =
                box_filter(h, std::max(12, static_cast<int>(3.0 * grid.cell / kSpacing)));
            for (std::size_t i = 0; i < n; ++i)
                if (!fixed[i]) h[i] = sm[i];
            straighten_bridges(h);
            worst = limit_grade(h, fixed, rs.grade);
        }
        // The ground grid follows the road in straight pieces a cell long: a sharp change of
        // grade would leave a bump between its samples. Rounded to within about 3 cm.
        limit_bends(h, fixed, 0.24 * kSpacing * kSpacing / (grid.cell * grid.cell), rs.grade);
        straighten_bridges(h);
        worst = limit_grade(h, fixed, rs.grade);
        if (worst > rs.grade + 1e-6) {
            std::size_t at = 1;
            for (std::size_t i = 1; i < n; ++i)
                if (std::fabs(h[i] - h[i - 1]) > rs.grade * kSpacing + 1e-6) at = i;
            std::ostringstream m;
            m << where << "the fixed heights near " << place(road.samples[at].p)
              << " need a climb of " << std::lround(worst * 100) << "% but the road's grade is "
              << std::lround(rs.grade * 100)
              << "% (change y=, move the points apart, or raise grade=)";
            throw DescError(m.str());
        }
        for (std::size_t i = 0; i < n; ++i) road.samples[i].h = h[i];

        // A gorge is crossed on a bridge or not at all.
        for (const RoadSample& s : road.samples)
            if (!road.on_bridge(s.s, 2.0) && ground.in_gorge(s.p))
                throw DescError(
                    where + "runs into the gorge near " + place(s.p) +
                    "; make that stretch a bridge (the word bridge after the point before it)");
        // Bridges clear the water; other stretches keep out of it (fords bring their own).
        for (const RoadSample& s : road.samples) {
            auto water = ground.water(s.p);
            if (!water) continue;
            bool in_ford = false;
            for (const ProfileHold& hold : needs.holds)
                if (hold.dip > 0.0 && s.s >= hold.s0 - 30.0 && s.s <= hold.s1 + 30.0)
                    in_ford = true;
            if (in_ford) continue;
            if (s.bridge && s.h < *water + 1.0) {
                int line = rs.line;
                for (const Bridge& b : road.bridges)
                    if (s.s >= b.s0 && s.s <= b.s1) line = b.line;
                throw DescError(at_line(spec, line) + "road '" + rs.name + "': the bridge near " +
                                place(s.p) +
                                " is less than 1 m above the water; put its ends higher up the "
                                "banks or give them y=");
            }
            if (!s.bridge && s.h < *water + 0.8)
                throw DescError(
                    where + "runs into the water near " + place(s.p) +
                    "; make that stretch a bridge (the word bridge after the point before it)");
        }
        roads.push_back(std::move(road));
    }
    return roads;
}

}  // namespace zvl
