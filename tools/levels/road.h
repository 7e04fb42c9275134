#pragma once

// Roads: a smooth centre line through the described points, sampled every metre, and a height
// profile that follows the ground smoothly without ever climbing steeper than the road's grade,
// running straight over its bridges, level through the depot yards and dipping through fords.

#include <string>
#include <vector>

#include "common.h"
#include "level_description.h"
#include "polyline.h"
#include "terrain.h"

namespace zvl {

struct RoadSample {
    V2 p;
    V2 t;      // unit direction of travel
    double s;  // m from the road's start
    double h;  // height of the surface
    bool bridge = false;
};

struct Bridge {
    double s0 = 0.0, s1 = 0.0;
    int line = 0;
};

// A stretch of the road held level (a yard) or lowered (a ford), as asked of the profile.
struct ProfileHold {
    double s0 = 0.0, s1 = 0.0;
    double dip = 0.0;  // 0: level; > 0: metres lower than the road around it
    std::string what;  // for messages: "the start yard", "the ford of line 12"
};

struct Road {
    const RoadDescription* spec = nullptr;
    std::vector<RoadSample> samples;
    double length = 0.0;
    std::vector<Bridge> bridges;

    double half_width() const { return spec->width * 0.5; }
    // Interpolated along the centre line; s is clamped to the road.
    V2 pos_at(double s) const;
    V2 dir_at(double s) const;
    double height_at(double s) const;
    V3 point_at(double s) const {
        V2 p = pos_at(s);
        return V3(p.x, height_at(s), p.y);
    }
    bool on_bridge(double s, double margin = 0.0) const;
    // Distance from p to the centre line and the s of the nearest point.
    double distance(const V2& p, double& s) const;
};

// A ford is a level stretch of road with a hollow in its middle, so that its water stands in the
// hollow with dry road rising out of it on both sides, whatever the slope around: the hollow's
// ramps, each as long as this (its steepest at three quarters of the road's grade), then this
// much level road beyond them.
double ford_ramp(double dip, double grade);
constexpr double kFordRim = 3.0;

// Holds along a road, found from the description before the profile is made.
struct RoadNeeds {
    std::vector<ProfileHold> holds;
};

// Builds every road in order (later roads may join earlier ones). Fails on a bend tighter than the
// road's radius, a climb its grade cannot make between fixed heights, a bridge under water, or a
// road leaving the map.
std::vector<Road> build_roads(const LevelDescription& spec, const NaturalGround& ground,
                              const std::vector<RoadNeeds>& needs_by_road, const HeightGrid& grid);

// The centre line alone, to place things before the profile is known.
Curve road_curve(const RoadDescription& road, const std::vector<Road>& earlier);

}  // namespace zvl
