#pragma once

// Every mesh the scene draws, uploaded once:
//   - primitives by name and roundness (the quality level's segments);
//   - named meshes from the asset folder, meshes/NAME.json, with the fields of an inline mesh
//     ("vertices", "normals", "uvs", "indices", "vertex_colors", lists of numbers or of lists);
//   - inline meshes of a MeshRenderer, uploaded again when its revision (or its size) changes and
//     dropped a few seconds after their renderer stops being drawn. An inline mesh laid out as a
//     ground tile also gets its coarser versions (grid_lod.h). Renderers holding the same
//     triangles (every tree of a forest placed from one template) share one upload, so the GPU
//     holds them once and they are drawn together as instances of one mesh.
// A name that is none of these is logged once and drawn as a box, so a missing asset shows where
// it should be instead of leaving a hole.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/gpu_mesh.h"

namespace zv {

class Log;
class MeshRenderer;

class MeshLibrary {
  public:
    MeshLibrary(Log& log, std::string asset_dir) : log_(log), asset_dir_(std::move(asset_dir)) {}

    // The mesh `renderer` draws; nullptr when it has nothing to draw (an empty inline mesh).
    // `grid_step` 2 or 4 asks for a ground tile's coarser version; other meshes, and tiles that do
    // not divide by the step, come at the nearest finer step there is.
    const GpuMesh* mesh_for(const MeshRenderer& renderer, int segments, std::uint64_t frame,
                            int grid_step = 1);
    // Forgets inline meshes whose renderer has not been drawn for a while.
    void collect_garbage(std::uint64_t frame);
    std::size_t inline_mesh_count() const { return inline_.size(); }
    // Distinct inline triangles uploaded: at most inline_mesh_count().
    std::size_t inline_upload_count() const { return by_content_.size(); }

  private:
    // One upload of an inline mesh, shared by every renderer that holds the same triangles.
    struct InlineUpload {
        std::unique_ptr<GpuMesh> mesh;
        // A ground tile's versions at steps 2 and 4 (grid_lod.h); empty for other meshes.
        std::unique_ptr<GpuMesh> half;
        std::unique_ptr<GpuMesh> quarter;
    };
    // Two independent 64-bit hashes of the triangles: equal keys are taken for equal meshes.
    struct ContentKey {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool operator==(const ContentKey&) const = default;
    };
    struct ContentKeyHash {
        std::size_t operator()(const ContentKey& k) const { return static_cast<std::size_t>(k.a); }
    };
    struct InlineEntry {
        int revision = 0;
        std::size_t vertex_count = 0;
        std::size_t index_count = 0;
        Vec3 first{0.0f};
        Vec3 last{0.0f};
        std::uint64_t last_used = 0;
        std::shared_ptr<const InlineUpload> upload;
    };

    // nullptr when `name` is no primitive.
    const GpuMesh* primitive(const std::string& name, int segments);
    const GpuMesh* named(const std::string& name, int segments);
    const GpuMesh* inline_mesh(const MeshRenderer& renderer, std::uint64_t frame, int grid_step);
    std::shared_ptr<const InlineUpload> upload_inline(const MeshRenderer& renderer);

    Log& log_;
    std::string asset_dir_;
    // Primitives by kind (box, plane, quad, then the round ones: sphere, capsule, cylinder and the
    // shapes of shaped_meshes.h), then by segments.
    static constexpr int kPrimitiveKinds = 15;
    static constexpr int kMaxPrimitiveSegments = 64;
    std::array<std::vector<std::unique_ptr<GpuMesh>>, kPrimitiveKinds> primitives_;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> named_;  // nullptr: not found
    std::unordered_map<const MeshRenderer*, InlineEntry> inline_;
    std::unordered_map<ContentKey, std::shared_ptr<InlineUpload>, ContentKeyHash> by_content_;
};

}  // namespace zv
