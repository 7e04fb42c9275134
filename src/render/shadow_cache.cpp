/*
 * Splits the casters into still and moving, and redraws only the texels whose content may differ
 * from last frame. Dirty rectangles gather first from the window's shift and last frame's moving
 * footprints, then from casters that change state or vanish. Still casters are drawn into the
 * dirty pieces, and moving ones go over them afterwards. The footprints of the moving ones are
 * kept, because the next update has to wipe them.
 */
#include "render/shadow_cache.h"

#include "engine/mesh_renderer.h"
#include "render/frame_scene.h"
#include "render/scene_renderer.h"

namespace zv {

namespace {

// Footprints that touch (or nearly) become one rectangle: fewer, larger pieces to draw.
std::vector<TexelRect> clustered(std::vector<TexelRect> rects) {
    // A gap under 8 texels joins two rectangles: [0, 10) grows to end at 18, so it takes in one
    // starting at 17 but not one starting at 18.
    constexpr int kGap = 8;
    bool merged = true;
    // A union can reach a rectangle already passed over, so the search restarts after each merge.
    // It ends because each merge removes one entry.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                TexelRect grown{rects[i].x0 - kGap, rects[i].y0 - kGap, rects[i].x1 + kGap,
                                rects[i].y1 + kGap};
                if (!grown.overlaps(rects[j])) continue;
                rects[i] = rects[i].united(rects[j]);
                rects.erase(rects.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
    }
    return rects;
}

}  // namespace

void ShadowCache::clear() {
    casters_.clear();
    moving_rects_.clear();
    // This alone forces a full draw, so last_frame_ can keep its old value.
    primed_ = false;
}

void ShadowCache::update(const std::vector<const DrawItem*>& casters, ShadowMap& map,
                         SceneRenderer& drawer, std::uint64_t frame) {
    const TexelRect window = map.window();
    std::vector<TexelRect> dirty;
    // The previous window and moving_rects_ describe only the update just before this one, so the
    // frame numbers must be consecutive.
    bool full = map.must_redraw_all() || !primed_ || frame != last_frame_ + 1;
    if (!full) {
        const TexelRect before = map.previous_window();
        // Moving from [0, 100) to [3, 103) in x uncovers [100, 103) over the full height.
        if (window.x0 > before.x0)
            dirty.push_back({std::max(before.x1, window.x0), window.y0, window.x1, window.y1});
        if (window.x0 < before.x0)
            dirty.push_back({window.x0, window.y0, std::min(before.x0, window.x1), window.y1});
        if (window.y0 > before.y0)
            dirty.push_back({window.x0, std::max(before.y1, window.y0), window.x1, window.y1});
        if (window.y0 < before.y0)
            dirty.push_back({window.x0, window.y0, window.x1, std::min(before.y0, window.y1)});
        dirty.insert(dirty.end(), moving_rects_.begin(), moving_rects_.end());
    }

    std::vector<const DrawItem*> still, moving;
    std::vector<TexelRect> still_rects, moving_rects;
    for (const DrawItem* item : casters) {
        auto [it, fresh] = casters_.try_emplace(item->renderer);
        Caster& c = it->second;
        TexelRect rect = map.footprint(item->centre, item->radius);
        const int revision = item->renderer ? item->renderer->revision : 0;
        if (fresh || c.model != item->model || c.mesh != item->caster || c.revision != revision) {
            // c.rect still holds last frame's footprint here; it must be queued before being
            // overwritten below.
            if (c.in_map) dirty.push_back(c.rect);  // its old shadow goes
            c.in_map = false;
            // A change at frame 100 keeps the caster among the moving ones until frame 112.
            c.still_since = frame;
            c.model = item->model;
            c.mesh = item->caster;
            c.revision = revision;
        } else if (!c.in_map &&
                   frame - c.still_since >= static_cast<std::uint64_t>(kSettleFrames)) {
            c.in_map = true;  // settles into the map
            dirty.push_back(rect);
        }
        c.rect = rect;
        c.seen = frame;
        if (c.in_map) {
            still.push_back(item);
            still_rects.push_back(rect);
        } else {
            moving.push_back(item);
            moving_rects.push_back(rect);
        }
    }
    for (auto it = casters_.begin(); it != casters_.end();) {
        if (it->second.seen == frame) {
            ++it;
            continue;
        }
        // A caster that returns later counts as fresh and has to settle again.
        if (it->second.in_map) dirty.push_back(it->second.rect);  // hidden, gone, or out of reach
        it = casters_.erase(it);
    }

    long area = 0;
    // Overlapping rectangles are counted more than once, so the sum can exceed the area really
    // covered.
    for (const TexelRect& r : dirty) area += r.clipped(window).area();
    if (full || static_cast<double>(area) > kFullShare * static_cast<double>(window.area())) {
        full = true;
        dirty.assign(1, window);
    }

    texels_drawn_ = 0;
    map.bind();
    std::vector<const DrawItem*> picked;
    for (const TexelRect& rect : dirty)
        for (const ShadowMap::Piece& piece : map.pieces(rect)) {
            picked.clear();
            for (std::size_t i = 0; i < still.size(); ++i)
                if (still_rects[i].overlaps(piece.world)) picked.push_back(still[i]);
            drawer.draw_casters(picked, piece, true);
            texels_drawn_ += piece.world.area();
        }
    // The unmerged moving_rects stays index for index with moving, which the picking below relies
    // on.
    moving_rects_ = clustered(moving_rects);
    for (const TexelRect& rect : moving_rects_)
        for (const ShadowMap::Piece& piece : map.pieces(rect)) {
            picked.clear();
            for (std::size_t i = 0; i < moving.size(); ++i)
                if (moving_rects[i].overlaps(piece.world)) picked.push_back(moving[i]);
            drawer.draw_casters(picked, piece, false);
        }
    drew_all_ = full;
    moving_ = static_cast<int>(moving.size());
    last_frame_ = frame;
    primed_ = true;
}

}  // namespace zv
