/*
 * Finds or makes the GPU mesh for a renderer, trying its own vertices first, then the primitive
 * names, then the asset folder. Primitives and named meshes are kept once made. Inline meshes pass
 * through two maps: one by renderer address, which tells cheaply whether anything changed, and one
 * by content hash, which lets renderers with equal lists share an upload. collect_garbage()
 * empties the first map of idle renderers and then the second of uploads nobody holds, so inline
 * pointers should be fetched anew for each frame.
 */
#include "render/mesh_library.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "render/grid_lod.h"
#include "render/primitive_meshes.h"
#include "render/signature_hash.h"

namespace zv {

namespace {

// Inline meshes of renderers not drawn for this many frames are let go (a few seconds at 60 fps;
// long enough that a mesh hidden for a moment is not uploaded again).
constexpr std::uint64_t kInlineKeepFrames = 300;

// A missing key is fine and leaves `out` empty; a list with a wrong entry fails. `out` may then
// hold the entries read before it, so the caller must drop the whole mesh on false.
template <int N>
bool read_vectors(const nlohmann::json& j, const char* key, std::vector<glm::vec<N, float>>& out) {
    if (!j.contains(key)) return true;
    const auto& list = j[key];
    if (!list.is_array()) return false;
    for (const auto& item : list) {
        if (!item.is_array() || item.size() != N) return false;
        glm::vec<N, float> v;
        for (int k = 0; k < N; ++k) {
            if (!item[k].is_number()) return false;
            v[k] = item[k].get<float>();
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

// A primitive's name wins over an asset file of the same name. Only the inline path can return
// nullptr, as named() falls back to the box.
const GpuMesh* MeshLibrary::mesh_for(const MeshRenderer& renderer, int segments,
                                     std::uint64_t frame, int grid_step) {
    if (!renderer.vertices.empty()) return inline_mesh(renderer, frame, grid_step);
    if (const GpuMesh* p = primitive(renderer.mesh, segments)) return p;
    return named(renderer.mesh, segments);
}

const GpuMesh* MeshLibrary::primitive(const std::string& name, int segments) {
    // Looked up for every drawn object every frame: by the name's place in a short list and the
    // roundness, without building a key.
    static constexpr std::string_view kNames[kPrimitiveKinds] = {
        "box",  "plane", "quad", "sphere",   "capsule", "cylinder", "rounded_box", "bevelled_box",
        "tyre", "rim",   "tank", "mudguard", "tube",    "log",      "barrel"};
    // Counts the flat names that open the list. A new flat shape must go before "sphere" and raise
    // this, or it would be built again for each roundness.
    constexpr int kFirstRound = 3;
    int kind = 0;
    while (kind < kPrimitiveKinds && kNames[kind] != name) ++kind;
    if (kind == kPrimitiveKinds) return nullptr;
    // Flat primitives do not depend on roundness; one copy serves every level.
    const int slot_index = kind >= kFirstRound ? std::clamp(segments, 0, kMaxPrimitiveSegments) : 0;
    auto& slots = primitives_[kind];
    // Segments 24 makes 25 slots, the unused ones null. Growing moves only the owning pointers, so
    // meshes handed out earlier stay where they are.
    if (slots.size() <= static_cast<std::size_t>(slot_index)) slots.resize(slot_index + 1);
    auto& slot = slots[slot_index];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->upload(make_primitive_mesh(name, segments));
    }
    return slot.get();
}

const GpuMesh* MeshLibrary::named(const std::string& name, int segments) {
    auto it = named_.find(name);
    if (it == named_.end()) {
        std::unique_ptr<GpuMesh> mesh;
        std::string path = asset_dir_ + "/meshes/" + name + ".json";
        std::ifstream in(path);
        std::string problem = "no such file";
        if (in) {
            nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
            std::vector<Vec3> vertices, normals;
            std::vector<Vec2> uvs;
            std::vector<Vec4> colors;
            std::vector<int> indices;
            // The order matters: parsing reports failure by a discarded value instead of throwing,
            // and the keys are looked up only once the value is known to be an object. Missing
            // vertices pass here and are caught by the empty test below.
            bool ok = !j.is_discarded() && j.is_object() && read_vectors(j, "vertices", vertices) &&
                      read_vectors(j, "normals", normals) && read_vectors(j, "uvs", uvs) &&
                      read_vectors(j, "vertex_colors", colors) && j.contains("indices") &&
                      j["indices"].is_array();
            if (ok)
                for (const auto& i : j["indices"]) {
                    if (!i.is_number_integer()) {
                        ok = false;
                        break;
                    }
                    indices.push_back(i.get<int>());
                }
            if (ok && !vertices.empty()) {
                mesh = std::make_unique<GpuMesh>();
                mesh->upload(make_inline_mesh(vertices, normals, uvs, indices, colors));
            } else {
                problem = "not a mesh (vertices and indices as lists)";
            }
        }
        if (!mesh)
            log_.write("render: mesh \"" + name + "\" not found (" + path + ": " + problem +
                       "); drawn as a box");
        // A failure is stored as well, as nullptr, so the file is tried and the message logged
        // once per name.
        it = named_.emplace(name, std::move(mesh)).first;
    }
    static const std::string kBox = "box";
    return it->second ? it->second.get() : primitive(kBox, segments);
}

std::shared_ptr<const MeshLibrary::InlineUpload> MeshLibrary::upload_inline(const MeshRenderer& r) {
    ContentKey key;
    {
        SignatureHash a, b;
        // The second hash starts from another state, so the two are independent.
        b.add(std::uint64_t{0x5A17C0DEull});
        auto add = [&](const auto& list) {
            const std::size_t bytes = list.size() * sizeof(list[0]);
            a.add_bytes(list.data(), bytes);
            b.add_bytes(list.data(), bytes);
        };
        add(r.vertices);
        add(r.normals);
        add(r.uvs);
        add(r.indices);
        add(r.vertex_colors);
        key = {a.value(), b.value()};
    }
    if (auto it = by_content_.find(key); it != by_content_.end()) return it->second;
    auto made = std::make_shared<InlineUpload>();
    made->mesh = std::make_unique<GpuMesh>();
    MeshData full = make_inline_mesh(r.vertices, r.normals, r.uvs, r.indices, r.vertex_colors);
    float slope = -1.0f;
    if (auto shape = detect_grid(full)) {
        // One depth, worked out for the coarsest step up to 4, serves all three versions, so their
        // skirts match whichever is drawn.
        float depth = skirt_depth(full, *shape, coarsest_step(*shape, 4));
        slope = steepest_slope_cos(full);
        auto upload = [&](int step) {
            auto data = grid_at_step(full, *shape, step, depth);
            if (!data) return std::unique_ptr<GpuMesh>();
            auto mesh = std::make_unique<GpuMesh>();
            mesh->upload(*data);
            mesh->set_ground_slope_cos(slope);
            return mesh;
        };
        made->half = upload(2);
        made->quarter = upload(4);
        // Comes last because the slope and both coarser versions are taken from the tile without
        // its skirt. If no skirted version can be made, the plain tile is uploaded.
        if (auto skirted = grid_at_step(full, *shape, 1, depth)) full = std::move(*skirted);
    }
    made->mesh->upload(full);
    made->mesh->set_ground_slope_cos(slope);
    by_content_.emplace(key, made);
    return made;
}

const GpuMesh* MeshLibrary::inline_mesh(const MeshRenderer& r, std::uint64_t frame, int grid_step) {
    // Makes an empty entry for a renderer not met before; its null upload marks it stale. The
    // vertices must not be empty, since front() and back() are read below; mesh_for() sees to
    // that.
    InlineEntry& e = inline_[&r];
    // The revision is the owner's promise; the sizes and end points catch a new renderer that took
    // the address of an old one.
    bool stale = !e.upload || e.revision != r.revision || e.vertex_count != r.vertices.size() ||
                 e.index_count != r.indices.size() || e.first != r.vertices.front() ||
                 e.last != r.vertices.back();
    if (stale) {
        // The old upload loses this holder but stays in by_content_ until the next collection, so
        // a renderer that changes back before then finds it again.
        e.upload = upload_inline(r);
        e.revision = r.revision;
        e.vertex_count = r.vertices.size();
        e.index_count = r.indices.size();
        e.first = r.vertices.front();
        e.last = r.vertices.back();
    }
    e.last_used = frame;
    const InlineUpload& u = *e.upload;
    if (u.mesh->empty()) return nullptr;
    // A tile without a quarter version falls through to the half one, then to the full mesh.
    if (grid_step >= 4 && u.quarter) return u.quarter.get();
    if (grid_step >= 2 && u.half) return u.half.get();
    return u.mesh.get();
}

void MeshLibrary::collect_garbage(std::uint64_t frame) {
    // An entry last used in frame 100 goes in frame 401. Adding on the left, rather than
    // subtracting from `frame`, keeps the unsigned sum from wrapping in the first 300 frames. This
    // must run before the second pass, as it releases the shares counted there.
    std::erase_if(inline_, [frame](const auto& kv) {
        return kv.second.last_used + kInlineKeepFrames < frame;
    });
    // An upload no renderer holds any more (its renderers gone, or changed to other triangles).
    std::erase_if(by_content_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace zv
