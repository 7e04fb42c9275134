#pragma once

// A search over the whole scene whose answer is kept for as long as the scene's structure stays
// the same (Object::structure_version): for lookups that many components make as they wake or
// start (a level's few dozen die zones, its dozen HUD buttons), each of which would otherwise walk
// every component of the scene.
//
//   thread_local KeptLookup<CameraRig> kept;
//   CameraRig* rig = kept.get(scene, [&] { return search(scene); });

#include "engine/object.h"
#include "engine/scene.h"

namespace zv {

template <class T>
class KeptLookup {
  public:
    template <class Search>
    T* get(const Scene& scene, Search&& search) {
        const unsigned version = Object::structure_version();
        if (scene_ != &scene || version_ != version) {
            answer_ = search();
            scene_ = &scene;
            version_ = version;
        }
        return answer_;
    }

  private:
    const Scene* scene_ = nullptr;
    unsigned version_ = 0;
    T* answer_ = nullptr;
};

}  // namespace zv
