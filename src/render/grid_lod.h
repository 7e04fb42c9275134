#pragma once

// Coarser versions of ground tiles. The level generator lays its terrain out as tiles, each an
// inline mesh whose vertices form a grid: rows of equal z, columns of equal x, in row order, every
// cell two triangles. A tile far from the camera does not need a vertex every few metres, and on a
// software rasteriser the ground's triangles are most of a level's geometry, so the renderer draws
// distant tiles with every second or fourth row and column.
//
// Neighbouring tiles drawn at different steps no longer meet exactly: the coarse edge cuts
// straight across where the fine one bends. Every version of a tile, the full one too, therefore
// hangs a skirt below its four edges, a strip deep enough to cover the largest such gap on that
// tile, so no crack ever shows the sky through the ground.

#include <optional>

#include "render/mesh_data.h"

namespace zv {

struct GridShape {
    int columns = 0;  // vertices along a row (x)
    int rows = 0;     // rows (z)
};

// The grid `mesh` is laid out as, when it is one: at least 3 x 3 vertices in row order, x and z
// each strictly monotonic, and exactly two triangles for every cell.
std::optional<GridShape> detect_grid(const MeshData& mesh);

// The cosine of the tile's steepest triangle against the horizontal (1 for flat ground).
float steepest_slope_cos(const MeshData& mesh);

// Whether ground whose steepest slope has cosine `slope_cos` can cast no shadow at all in a sun
// travelling along `sun_direction`: a ray towards the sun that goes into a heightfield enters it
// through a slope steeper than the ray, so ground gentler than the sun's elevation (less a margin
// for the shadow bias) everywhere shades nothing that stands on it.
bool ground_too_gentle_to_cast(float slope_cos, const Vec3& sun_direction);

// The largest of 1, 2, 4, ... up to `most` that divides the tile's cells both ways.
int coarsest_step(const GridShape& shape, int most);

// The deepest a skirt of this tile must reach: the largest height difference along its edges
// between the full grid and the coarsest step there is, plus a margin.
float skirt_depth(const MeshData& mesh, const GridShape& shape, int coarsest_step);

// `mesh` with every `step`-th row and column (1 keeps its own triangles), every triangle facing up
// so back faces may be culled, plus the skirt of `depth` metres, two-sided. nullopt when the grid
// does not divide by the step.
std::optional<MeshData> grid_at_step(const MeshData& mesh, const GridShape& shape, int step,
                                     float depth);

}  // namespace zv
