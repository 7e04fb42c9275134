#pragma once

// The outline of a feature on the ground (a lake, a river, a ford's water, a mud patch): its
// surface meshes seen from above, in world coordinates and rounded as the scene stores them, so
// that what the generator checks is what the game loads.

#include <optional>
#include <unordered_map>
#include <vector>

#include "common.h"
#include "scene_json.h"

namespace zvl {

class Outline {
  public:
    // A mesh whose positions are relative to `origin` (an object's position in the scene).
    void add(const MeshBuilder& mesh, const V3& origin);
    // The surface's height over p, when it covers p.
    std::optional<double> height(const V2& p) const;

  private:
    static constexpr double kBucket = 8.0;  // m
    static long long key(int x, int z) {
        return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z);
    }
    std::vector<V3> points_;
    std::vector<int> triangles_;                               // three point indices each
    std::unordered_map<long long, std::vector<int>> buckets_;  // triangle numbers by bucket
};

}  // namespace zvl
