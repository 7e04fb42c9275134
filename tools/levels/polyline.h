#pragma once

// Smooth curves through control points, sampled evenly along their length, and a grid index for
// finding the nearest sample of many curves quickly.

#include <unordered_map>
#include <vector>

#include "common.h"

namespace zvl {

struct CurveSample {
    V2 p;
    V2 t;      // unit tangent
    double s;  // metres from the start
};

struct Curve {
    std::vector<CurveSample> samples;
    std::vector<double> control_s;  // arc length at each control point
    double length = 0.0;
};

// Centripetal Catmull-Rom through `points` (no loops or cusps even with uneven spacing),
// resampled every `spacing` metres.
Curve sample_curve(const std::vector<V2>& points, double spacing);

// Radius of the circle through three points; a huge number for a straight line.
double circle_radius(const V2& a, const V2& b, const V2& c);

// Samples of one or more curves bucketed on a square grid.
class SampleIndex {
  public:
    explicit SampleIndex(double bucket) : bucket_(bucket) {}
    void add(const V2& p, int id);
    // Every id within `radius` of `p` (a superset: whole buckets).
    template <class F>
    void near(const V2& p, double radius, F&& visit) const {
        int r = static_cast<int>(std::ceil(radius / bucket_));
        int cx = cell(p.x), cz = cell(p.y);
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                auto it = buckets_.find(key(cx + dx, cz + dz));
                if (it == buckets_.end()) continue;
                for (int id : it->second) visit(id);
            }
    }

  private:
    int cell(double v) const { return static_cast<int>(std::floor(v / bucket_)); }
    static long long key(int x, int z) {
        return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z);
    }
    double bucket_;
    std::unordered_map<long long, std::vector<int>> buckets_;
};

// Distance from p to the segment a-b and the fraction along it of the nearest point.
double segment_distance(const V2& p, const V2& a, const V2& b, double& along);

}  // namespace zvl
