#pragma once

// The shortest path between two poses for a vehicle that only drives forward and turns no tighter
// than a given radius: a Dubins path of three pieces, each an arc left, an arc right or a straight
// (LSL, RSR, LSR, RSL, RLR, LRL). A parking driver plans a backward leg as the same problem with
// both headings turned round.
//
// Poses are on the ground: x and z in metres and a heading in radians (0 along +Z, growing
// towards +X), as the game's objects face.

#include <optional>
#include <vector>

namespace zv {

struct PathPose {
    double x = 0.0, z = 0.0;
    double heading = 0.0;
};

// The path from `from` to `to` with turns of `radius`, sampled every `step` metres (both ends
// included); empty when none exists (radius not above zero).
std::vector<PathPose> dubins_path(const PathPose& from, const PathPose& to, double radius,
                                  double step);

}  // namespace zv
