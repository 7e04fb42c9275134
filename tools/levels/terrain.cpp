/*
 * Works out the natural ground in layers and stores sampled heights in a grid. raw() sums noise,
 * bumps, ridges and the map's rim; base() levels the flats on top of that; height() then cuts the
 * lakes and rivers into it. The constructor takes the water levels from base(), so base() and
 * raw() must not depend on the lakes or rivers. water(), wetness() and in_gorge() use the same
 * levels and outlines, while HeightGrid stands apart and knows only the heights put into it.
 */
#include "terrain.h"

#include <algorithm>

namespace zvl {

namespace {

// Smooth bump, 1 at the centre and 0 with a flat tangent at rho = 1.
double bell(double rho) {
    // Halfway out, at rho = 0.5, the value is 0.75 squared, about 0.56.
    if (rho >= 1.0) return 0.0;
    double a = 1.0 - rho * rho;
    return a * a;
}

}  // namespace

// Lakes and rivers keep pointers into the description's lists, so it must outlive this object and
// those lists must not change. The second noise gets another seed so that crags and rim do not
// repeat the rolling ground.
NaturalGround::NaturalGround(const LevelDescription& spec)
    : spec_(spec), noise_(spec.seed), detail_(spec.seed * 7919 + 13) {
    for (const LakeSpec& k : spec.lakes) {
        Lake lake{&k, k.level};
        if (!k.has_level) {
            // The water stands a little below the lowest point of its rim, so it never spills.
            double lowest = 1e9;
            for (int i = 0; i < 64; ++i) {
                double a = 2.0 * kPi * i / 64.0;
                lowest = std::min(lowest, base(k.c + V2(std::cos(a), std::sin(a)) * k.radius));
            }
            // With the lowest rim point at 12.0, a lake stands at 11.7 and a dry pit starts its
            // walls at 12.0.
            lake.level = k.dry ? lowest : lowest - 0.3;
        }
        lakes_.push_back(lake);
    }
    for (const RiverSpec& v : spec.rivers) {
        River river;
        river.spec = &v;
        river.curve = sample_curve(v.points, 2.0);
        // Water runs downhill: the level along the river never rises.
        double running = 1e9;
        for (const CurveSample& s : river.curve.samples) {
            // Ground at 10, 9 and 9.5 gives a wet river levels of 9.4, 8.4 and 8.4: the later rise
            // is cut through.
            running = std::min(running, base(s.p) - (v.dry ? 0.0 : 0.6));
            river.level.push_back(running);
        }
        std::vector<double> smooth = river.level;
        // A moving average over up to 21 samples turns the steps into slopes. It reads river.level
        // and writes smooth, so averaged values do not feed into their neighbours; near the ends n
        // counts the samples really used.
        const int w = 10;
        for (std::size_t i = 0; i < smooth.size(); ++i) {
            double sum = 0.0;
            int n = 0;
            for (int k = -w; k <= w; ++k) {
                long j = static_cast<long>(i) + k;
                if (j < 0 || j >= static_cast<long>(smooth.size())) continue;
                sum += river.level[j];
                ++n;
            }
            smooth[i] = sum / n;
        }
        // Averaging could let the level rise by a rounding error; this pass rules that out.
        for (std::size_t i = 1; i < smooth.size(); ++i)
            smooth[i] = std::min(smooth[i], smooth[i - 1]);
        river.level = smooth;
        rivers_.push_back(std::move(river));
    }
    for (std::size_t r = 0; r < rivers_.size(); ++r)
        for (std::size_t i = 0; i < rivers_[r].curve.samples.size(); ++i) {
            // The id is the place the sample is about to take in river_samples_, so add() has to
            // come before push_back().
            river_index_.add(rivers_[r].curve.samples[i].p,
                             static_cast<int>(river_samples_.size()));
            river_samples_.push_back({static_cast<int>(r), static_cast<int>(i)});
        }
}

double NaturalGround::raw(const V2& p) const {
    const NoiseSpec& n = spec_.noise;
    V2 q = p / n.scale;
    double rolling = noise_.fbm(q.x, q.y, n.octaves);
    // Ridged noise is recentred before blending: 0.55 becomes 0 and 1.0 becomes 0.9. A ridged
    // setting of 1 replaces the rolling noise altogether.
    if (n.ridged > 0.0)
        rolling = lerp(rolling, (noise_.ridged(q.x, q.y, n.octaves) - 0.55) * 2.0, n.ridged);
    double h = n.base + 0.5 * n.height * rolling;

    for (const BumpSpec& b : spec_.bumps) {
        double rho = glm::length(p - b.c) / b.radius;
        if (rho >= 1.0) continue;
        if (b.sharp == 1.0) {
            h += b.height * bell(rho);
        } else {
            // A peak: steep flanks, a rounded top and rocky crags on the way up.
            double round = std::sqrt(rho * rho + 0.0025);
            // The rounding term makes round 0.05 at the centre, so with sharp = 2 the top reaches
            // about 0.90 of the height. Near the foot round can pass 1, and the max keeps pow from
            // getting a negative base.
            double shape =
                std::pow(std::max(0.0, 1.0 - round), b.sharp) * smoothstep(1.0, 0.85, rho);
            double crags = detail_.ridged(p.x / 45.0, p.y / 45.0, 3) - 0.5;
            h += b.height * shape + 0.06 * b.height * crags * std::sqrt(shape);
        }
    }
    for (const RidgeSpec& g : spec_.ridges) {
        double along = 0.0;
        double d = segment_distance(p, g.a, g.b, along);
        // The width runs from the line to the foot on one side, so the ridge is twice that across.
        h += g.height * bell(d / g.width);
    }
    // The edge of the map rises into a rim, so the world ends in hills rather than a drop.
    double ex = spec_.size_x * 0.5 - std::fabs(p.x), ez = spec_.size_z * 0.5 - std::fabs(p.y);
    double edge = std::min(ex, ez);
    if (edge < spec_.edge_width) {
        double t = smoothstep(spec_.edge_width, 0.0, edge);
        h += spec_.edge_height * t * (0.75 + 0.25 * detail_.gradient(p.x / 60.0, p.y / 60.0));
    }
    return h;
}

// Flats apply in the order described, so the later one wins where their level cores overlap. With
// a radius of 50 the ground is fully level out to 30 and blends back by 50. A flat without a
// height takes raw() at its centre, whatever other flats do there.
double NaturalGround::base(const V2& p) const {
    double h = raw(p);
    for (const FlatSpec& f : spec_.flats) {
        double d = glm::length(p - f.c);
        if (d >= f.radius) continue;
        double target = f.has_height ? f.height : raw(f.c);
        h = lerp(h, target, smoothstep(f.radius, f.radius * 0.6, d));
    }
    return h;
}

// Returns false and leaves the outputs untouched when no river sample is found nearby. Only the
// nearest river counts, even where two meet.
bool NaturalGround::nearest_river(const V2& p, int& river, double& distance, double& level) const {
    double best = 1e18;
    int best_id = -1;
    double reach = 0.0;
    // The reach limits how far height() cuts banks: 60 m out a river's bank has climbed 27 above
    // the water at 0.45 per metre, and 30 m out a gorge's lip 36 at 1.2. Change those slopes and
    // these distances together.
    for (const River& r : rivers_)
        reach = std::max(reach, r.spec->width * 0.5 + (r.spec->dry ? 30.0 : 60.0));
    river_index_.near(p, reach, [&](int id) {
        const auto& [ri, si] = river_samples_[id];
        double d = glm::length(rivers_[ri].curve.samples[si].p - p);
        if (d < best) {
            best = d;
            best_id = id;
        }
    });
    if (best_id < 0) return false;
    const auto& [ri, si] = river_samples_[best_id];
    const River& r = rivers_[ri];
    // Refine against the two segments beside the nearest sample.
    double dist = best, lvl = r.level[si];
    for (int k : {si - 1, si}) {
        if (k < 0 || k + 1 >= static_cast<int>(r.curve.samples.size())) continue;
        double along = 0.0;
        double d = segment_distance(p, r.curve.samples[k].p, r.curve.samples[k + 1].p, along);
        if (d <= dist) {
            dist = d;
            lvl = lerp(r.level[k], r.level[k + 1], along);
        }
    }
    river = ri;
    distance = dist;
    level = lvl;
    return true;
}

// Lakes and rivers only ever lower the ground, since each is applied through min; their order does
// not matter.
double NaturalGround::height(const V2& p) const {
    double h = base(p);
    for (const Lake& k : lakes_) {
        double rho = glm::length(p - k.spec->c) / k.spec->radius;
        if (rho >= 1.0) continue;
        // A pit has steep walls and a flat floor; a lake's bed shelves gently.
        double shape =
            k.spec->dry ? std::pow(1.0 - std::pow(rho, 4.0), 0.4) : std::pow(1.0 - rho * rho, 0.7);
        // Halfway to the rim a pit is already at about 97% of its depth, a lake at about 82%.
        h = std::min(h, k.level - k.spec->depth * shape);
    }
    int ri = 0;
    double d = 0.0, level = 0.0;
    if (nearest_river(p, ri, d, level)) {
        const RiverSpec& v = *rivers_[ri].spec;
        double hw = v.width * 0.5;
        // Both branches give the level itself at d = hw, so bed and bank meet without a step. The
        // d < hw test also keeps the base of pow positive.
        double bed;
        if (v.dry) {
            // A gorge: a flat floor and walls nearly sheer, then a short steep lip.
            bed = d < hw ? level - v.depth * std::pow(1.0 - std::pow(d / hw, 6.0), 0.35)
                         : level + (d - hw) * 1.2;
        } else {
            bed = d < hw ? level - v.depth * std::pow(1.0 - (d / hw) * (d / hw), 0.6)
                         : level + (d - hw) * 0.45;
        }
        h = std::min(h, bed);
    }
    return h;
}

// Lakes are asked first, so where a river enters a lake the lake's level is returned.
std::optional<double> NaturalGround::water(const V2& p) const {
    for (const Lake& k : lakes_)
        if (!k.spec->dry && glm::length(p - k.spec->c) < k.spec->radius && height(p) < k.level)
            return k.level;
    int ri = 0;
    double d = 0.0, level = 0.0;
    if (nearest_river(p, ri, d, level) && !rivers_[ri].spec->dry &&
        d < rivers_[ri].spec->width * 0.5)
        return level;
    return std::nullopt;
}

// Runs from 0 to 1, taking the strongest source instead of a sum. A river 10 wide is fully wet
// within 4 of its centre line and fades out at 11.
double NaturalGround::wetness(const V2& p) const {
    double w = 0.0;
    for (const Lake& k : lakes_) {
        if (k.spec->dry) continue;
        double rho = glm::length(p - k.spec->c) / k.spec->radius;
        w = std::max(w, smoothstep(1.25, 0.9, rho));
    }
    int ri = 0;
    double d = 0.0, level = 0.0;
    if (nearest_river(p, ri, d, level) && !rivers_[ri].spec->dry) {
        double hw = rivers_[ri].spec->width * 0.5;
        w = std::max(w, smoothstep(hw + 6.0, hw * 0.8, d));
    }
    return w;
}

// Covers dry pits as well as gorges, each with a small margin: a pit of radius 40 counts out to
// 42.
bool NaturalGround::in_gorge(const V2& p) const {
    for (const Lake& k : lakes_)
        if (k.spec->dry && glm::length(p - k.spec->c) < k.spec->radius * 1.05) return true;
    int ri = 0;
    double d = 0.0, level = 0.0;
    return nearest_river(p, ri, d, level) && rivers_[ri].spec->dry &&
           d < rivers_[ri].spec->width * 0.5 + 2.0;
}

// The size is rounded to whole cells and centred on the origin: 100 with cells of 3 gives 34
// columns spanning -49.5 to 49.5.
HeightGrid::HeightGrid(double size_x, double size_z, double cell_size) : cell(cell_size) {
    cols = static_cast<int>(std::round(size_x / cell)) + 1;
    rows = static_cast<int>(std::round(size_z / cell)) + 1;
    x0 = -0.5 * (cols - 1) * cell;
    z0 = -0.5 * (rows - 1) * cell;
    h.assign(static_cast<std::size_t>(cols) * rows, 0.0);
}

// Each cell is two flat triangles split along the diagonal from (c + 1, r) to (c, r + 1); a mesh
// must use the same split to match. Points off the grid take the height at its edge. Needs at
// least two rows and two columns.
double HeightGrid::height(const V2& p) const {
    double fx = (p.x - x0) / cell, fz = (p.y - z0) / cell;
    int c = std::clamp(static_cast<int>(std::floor(fx)), 0, cols - 2);
    int r = std::clamp(static_cast<int>(std::floor(fz)), 0, rows - 2);
    double u = std::clamp(fx - c, 0.0, 1.0), v = std::clamp(fz - r, 0.0, 1.0);
    double h00 = at(c, r), h10 = at(c + 1, r), h01 = at(c, r + 1), h11 = at(c + 1, r + 1);
    if (u + v <= 1.0) return h00 + u * (h10 - h00) + v * (h01 - h00);
    return h11 + (1.0 - u) * (h01 - h11) + (1.0 - v) * (h10 - h11);
}

// Slopes come from the neighbours on both sides; at the border one side is missing, so the
// division uses the real distance.
V3 HeightGrid::normal(int c, int r) const {
    int cl = std::max(c - 1, 0), cr = std::min(c + 1, cols - 1);
    int rd = std::max(r - 1, 0), ru = std::min(r + 1, rows - 1);
    double dx = (at(cr, r) - at(cl, r)) / ((cr - cl) * cell);
    double dz = (at(c, ru) - at(c, rd)) / ((ru - rd) * cell);
    return glm::normalize(V3(-dx, 1.0, -dz));
}

// Relies on the grid being centred, which makes -x0 and -z0 the far edges. A point exactly on the
// limit counts as outside.
bool HeightGrid::inside(const V2& p, double margin) const {
    return p.x > x0 + margin && p.x < -x0 - margin && p.y > z0 + margin && p.y < -z0 - margin;
}

}  // namespace zvl
