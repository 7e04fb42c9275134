#pragma once

// The ground before the roads are cut into it (noise, hills, mountains, ridges, flats, the raised
// rim at the map's edge, lakes and river beds), and the height grid the heightfield collider and
// the ground mesh are made from.

#include <optional>
#include <vector>

#include "common.h"
#include "level_description.h"
#include "noise.h"
#include "polyline.h"

namespace zvl {

struct Lake {
    const LakeSpec* spec = nullptr;
    double level = 0.0;  // height of the water surface
};

struct River {
    const RiverSpec* spec = nullptr;
    Curve curve;
    std::vector<double> level;  // per sample: the water surface, or the rim of a dry gorge
};

class NaturalGround {
  public:
    explicit NaturalGround(const LevelDescription& spec);

    // Height of the ground with lakes and rivers carved in.
    double height(const V2& p) const;
    // The height of the water surface over p, if p is under a lake or a river.
    std::optional<double> water(const V2& p) const;
    // 0 outside river beds and lakes, 1 in their middle.
    double wetness(const V2& p) const;
    // Whether p is inside a dry gorge's walls or a pit.
    bool in_gorge(const V2& p) const;

    const std::vector<Lake>& lakes() const { return lakes_; }
    const std::vector<River>& rivers() const { return rivers_; }
    const Noise& noise() const { return noise_; }

  private:
    double base(const V2& p) const;  // without lakes and rivers
    double raw(const V2& p) const;   // without flats, lakes and rivers
    // The river nearest to p within reach: index, distance from its centre line, its level there.
    bool nearest_river(const V2& p, int& river, double& distance, double& level) const;

    const LevelDescription& spec_;
    Noise noise_;
    Noise detail_;
    std::vector<Lake> lakes_;
    std::vector<River> rivers_;
    SampleIndex river_index_{24.0};
    std::vector<std::pair<int, int>> river_samples_;  // (river, sample) per id
};

// Heights on a regular grid, row-major, X along the columns and Z along the rows, centred on the
// origin: the layout of the heightfield collider.
struct HeightGrid {
    int cols = 0, rows = 0;
    double cell = 1.0;
    double x0 = 0.0, z0 = 0.0;
    std::vector<double> h;

    HeightGrid(double size_x, double size_z, double cell);
    V2 pos(int c, int r) const { return V2(x0 + c * cell, z0 + r * cell); }
    double at(int c, int r) const { return h[static_cast<std::size_t>(r) * cols + c]; }
    double& at(int c, int r) { return h[static_cast<std::size_t>(r) * cols + c]; }
    // The surface as the physics sees it: each cell split into two triangles along the diagonal
    // from (c + 1, r) to (c, r + 1).
    double height(const V2& p) const;
    // Unit normal from the neighbouring samples.
    V3 normal(int c, int r) const;
    bool inside(const V2& p, double margin = 0.0) const;
    double half_x() const { return -x0; }
    double half_z() const { return -z0; }
};

}  // namespace zvl
