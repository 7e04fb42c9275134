/*
 * Collects the triangles of placed meshes and tells how high their surface is at a point seen from
 * above. add() files them in a grid of square buckets over x and z, and height() searches just the
 * bucket holding the point.
 */
#include "outline.h"

#include <algorithm>

namespace zvl {

namespace {
// As the scene's numbers are written (vec() with two decimals).
double stored(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

void Outline::add(const MeshBuilder& mesh, const V3& origin) {
    const int base = static_cast<int>(points_.size());
    // Origin and vertices are rounded separately, since rounding their sum can differ: 0.004 +
    // 0.004 gives 0.00 here, not 0.01.
    const V3 o(stored(origin.x), stored(origin.y), stored(origin.z));
    for (const V3& p : mesh.positions())
        points_.push_back(o + V3(stored(p.x), stored(p.y), stored(p.z)));
    const std::vector<int>& idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int t = static_cast<int>(triangles_.size() / 3);
        V2 lo(1e18), hi(-1e18);
        for (int k = 0; k < 3; ++k) {
            triangles_.push_back(base + idx[i + k]);
            const V3& p = points_[base + idx[i + k]];
            lo = glm::min(lo, V2(p.x, p.z));
            hi = glm::max(hi, V2(p.x, p.z));
        }
        // A triangle goes into each bucket its bounding box touches, so a query needs one bucket
        // only.
        for (int bz = static_cast<int>(std::floor(lo.y / kBucket));
             bz <= static_cast<int>(std::floor(hi.y / kBucket)); ++bz)
            for (int bx = static_cast<int>(std::floor(lo.x / kBucket));
                 bx <= static_cast<int>(std::floor(hi.x / kBucket)); ++bx)
                buckets_[key(bx, bz)].push_back(t);
    }
}

std::optional<double> Outline::height(const V2& p) const {
    auto it = buckets_.find(key(static_cast<int>(std::floor(p.x / kBucket)),
                                static_cast<int>(std::floor(p.y / kBucket))));
    if (it == buckets_.end()) return std::nullopt;
    for (int t : it->second) {
        const V3 &a = points_[triangles_[3 * t]], &b = points_[triangles_[3 * t + 1]],
                 &c = points_[triangles_[3 * t + 2]];
        double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        // A triangle with no area from above, such as a vertical wall, would divide by zero.
        if (std::fabs(d) < 1e-12) continue;
        double l1 = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.y - c.z)) / d;
        double l2 = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.y - c.z)) / d;
        double l3 = 1.0 - l1 - l2;
        // Zero weights count as inside, so shared edges leave no gap. Where triangles overlap, the
        // first added wins, not the highest.
        if (l1 >= 0.0 && l2 >= 0.0 && l3 >= 0.0) return l1 * a.y + l2 * b.y + l3 * c.y;
    }
    return std::nullopt;
}

}  // namespace zvl
