/*
 * Turns a handful of control points into evenly spaced samples carrying position, tangent and arc
 * length. sample_curve evaluates the spline span by span into a dense polyline, measures it, then
 * walks it once at a fixed step. The remaining functions are small geometry helpers and the
 * insertion half of the grid index.
 */
#include "polyline.h"

#include <algorithm>

namespace zvl {

namespace {

// Blends by repeated linear interpolation over the knots: u = 0 gives p1, u = 1 gives p2, and p0
// and p3 only bend the path between them.
V2 catmull_rom(const V2& p0, const V2& p1, const V2& p2, const V2& p3, double u) {
    // Centripetal parameterisation (alpha 0.5): knots spaced by the square root of the distances.
    auto knot = [](const V2& a, const V2& b) {
        // The floor keeps coincident points from giving a zero knot interval, which is divided by
        // below.
        return std::max(std::sqrt(glm::length(b - a)), 1e-6);
    };
    double t0 = 0.0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    double t = t1 + (t2 - t1) * u;
    V2 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    V2 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    V2 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    V2 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    V2 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

}  // namespace

Curve sample_curve(const std::vector<V2>& points, double spacing) {
    Curve curve;
    // Needs at least two points: the end spans read a neighbour and the resampling reads dense[j +
    // 1].
    const std::size_t n = points.size();
    // A dense polyline first, then even steps along it.
    std::vector<V2> dense;
    std::vector<std::size_t> control_index;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // An end span lacks an outer neighbour, so the next point is mirrored: 0 and 10 give -10.
        V2 p0 = i == 0 ? points[0] * 2.0 - points[1] : points[i - 1];
        V2 p3 = i + 2 >= n ? points[n - 1] * 2.0 - points[n - 2] : points[i + 2];
        // About four steps per spacing, at least 8: a 40 m chord at spacing 2 gets 80.
        int steps = std::max(
            8, static_cast<int>(glm::length(points[i + 1] - points[i]) / (spacing * 0.25)));
        control_index.push_back(dense.size());
        for (int k = 0; k < steps; ++k)
            dense.push_back(
                catmull_rom(p0, points[i], points[i + 1], p3, static_cast<double>(k) / steps));
    }
    control_index.push_back(dense.size());
    dense.push_back(points[n - 1]);

    std::vector<double> dense_s(dense.size(), 0.0);
    for (std::size_t i = 1; i < dense.size(); ++i)
        dense_s[i] = dense_s[i - 1] + glm::length(dense[i] - dense[i - 1]);
    curve.length = dense_s.back();
    for (std::size_t ci : control_index) curve.control_s.push_back(dense_s[ci]);

    // The step is adjusted so the last sample lands on the end: length 9 at spacing 2 gives 6
    // samples 1.8 apart.
    int count = std::max(2, static_cast<int>(std::round(curve.length / spacing)) + 1);
    double step = curve.length / (count - 1);
    std::size_t j = 0;
    for (int k = 0; k < count; ++k) {
        double s = std::min(k * step, curve.length);
        while (j + 2 < dense.size() && dense_s[j + 1] < s) ++j;
        double seg = dense_s[j + 1] - dense_s[j];
        double f = seg > 1e-9 ? (s - dense_s[j]) / seg : 0.0;
        CurveSample cs;
        cs.p = dense[j] + (dense[j + 1] - dense[j]) * f;
        cs.s = s;
        curve.samples.push_back(cs);
    }
    for (std::size_t k = 0; k < curve.samples.size(); ++k) {
        V2 a = curve.samples[k == 0 ? 0 : k - 1].p,
           b = curve.samples[std::min(k + 1, curve.samples.size() - 1)].p;
        V2 d = b - a;
        double len = glm::length(d);
        curve.samples[k].t = len > 1e-9 ? d / len : V2(0, 1);
    }
    return curve;
}

// Product of the sides over four times the area; sides 3, 4, 5 give 60 / 24 = 2.5.
double circle_radius(const V2& a, const V2& b, const V2& c) {
    double ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
    double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    double area2 = std::fabs(cross);
    if (area2 < 1e-9) return 1e9;
    return ab * bc * ca / (2.0 * area2);
}

void SampleIndex::add(const V2& p, int id) { buckets_[key(cell(p.x), cell(p.y))].push_back(id); }

// A segment of no length yields along = 0 and the distance to a.
double segment_distance(const V2& p, const V2& a, const V2& b, double& along) {
    V2 ab = b - a;
    double len2 = glm::dot(ab, ab);
    along = len2 > 1e-12 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return glm::length(p - (a + ab * along));
}

}  // namespace zvl
