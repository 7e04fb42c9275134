#pragma once

// A search over the whole scene whose answer is kept for as long as the scene's structure stays
// the same (Engine::structure_revision): for lookups that many components make as they wake or
// start (a level's few dozen die zones, its dozen HUD buttons), each of which would otherwise walk
// every component of the scene.
//
//   thread_local KeptLookup<CameraRig> kept;
//   CameraRig* rig = kept.get(scene, [&] { return search(scene); });

#include <cstdint>

#include "engine/engine.h"
#include "engine/scene.h"

namespace zv {

template <class T>
class KeptLookup {
  public:
    template <class Search>
    T* get(const Scene& scene, Search&& search) {
        const std::uint64_t revision = scene.engine().structure_revision();
        if (scene_ != &scene || revision_ != revision) {
            answer_ = search();
            scene_ = &scene;
            revision_ = revision;
        }
        return answer_;
    }

  private:
    const Scene* scene_ = nullptr;
    std::uint64_t revision_ = 0;
    T* answer_ = nullptr;
};

}  // namespace zv
