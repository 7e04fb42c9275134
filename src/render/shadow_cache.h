#pragma once

// Keeps the sun's shadow map (a ring, shadow_map.h) up to date with as little drawing as a frame
// allows. What stands still (a caster whose world matrix and mesh have not changed for
// kSettleFrames frames) is drawn into the map once and stays there; each frame only these are
// drawn again:
//   - the strips the map uncovers as it follows the camera, with the still casters over them;
//   - where a still caster started to move, appeared or went away, and where the moving ones
//     were last frame (their shadows are wiped by drawing what stands there again);
//   - the moving casters (the truck, its load, a fence knocked loose), over everything.
// The result is the map a full drawing would give. A new sun, reach or map size, a depth range
// left behind, a jump of the camera, a frame missed, or more than kFullShare of the map to draw
// again, and the whole map is drawn.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/shadow_map.h"

namespace zv {

class GpuMesh;
class MeshRenderer;
class SceneRenderer;
struct DrawItem;

class ShadowCache {
  public:
    static constexpr int kSettleFrames = 12;
    static constexpr double kFullShare = 0.4;

    // Brings `map`, placed by its fit() for this frame, up to date for `casters` (this frame's,
    // already culled to the map).
    void update(const std::vector<const DrawItem*>& casters, ShadowMap& map, SceneRenderer& drawer,
                std::uint64_t frame);
    // Forgets every caster (a scene load): the next update draws the whole map.
    void clear();

    // Of the last update: texels of the map drawn again, whether all of it was, and how many
    // casters were moving.
    long texels_drawn() const { return texels_drawn_; }
    bool drew_all() const { return drew_all_; }
    int moving() const { return moving_; }

  private:
    struct Caster {
        Mat4 model{1.0f};
        const GpuMesh* mesh = nullptr;
        int revision = 0;
        std::uint64_t still_since = 0;
        std::uint64_t seen = 0;
        bool in_map = false;  // drawn into the map as a still caster
        TexelRect rect;
    };

    std::unordered_map<const MeshRenderer*, Caster> casters_;
    std::vector<TexelRect> moving_rects_;  // where the moving casters were drawn last frame
    std::uint64_t last_frame_ = 0;
    bool primed_ = false;
    long texels_drawn_ = 0;
    bool drew_all_ = false;
    int moving_ = 0;
};

}  // namespace zv
