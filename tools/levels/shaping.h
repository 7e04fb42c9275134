#pragma once

// Cuts the roads and the level yards into the ground: under a road (and a margin that covers every
// grid triangle it touches) the ground is exactly the road's surface, so the wheels roll on what
// the road shows; beside it the ground meets the natural slope through cuts and embankments no
// steeper than the road's side slope.

#include <vector>

#include "road.h"
#include "terrain.h"

namespace zvl {

// A level rectangle on the ground: a yard, the plot of a house.
struct Pad {
    V2 c;
    V2 axis{0, 1};  // unit direction of half.y
    V2 half;        // half extents across (x) and along the axis (y)
    double h = 0.0;
    double side = 1.0;
    bool paved = false;  // a yard: the wheels grip as on the road it opens off
};

// Width either side of a road's centre line held exactly at its surface.
double road_core(const Road& road, double cell);
// Metres at each end of a bridge where the ground is held up to its deck.
double abutment(double cell);

void shape_ground(HeightGrid& grid, const NaturalGround& ground, const std::vector<Road>& roads,
                  const std::vector<Pad>& pads);

}  // namespace zvl
