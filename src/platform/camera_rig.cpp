#include "platform/camera_rig.h"

#include "engine/kept_lookup.h"
#include "engine/scene.h"

namespace zv {

namespace {

CameraRig* search(const Scene& scene) {
    CameraRig* first = nullptr;
    for (const auto& o : scene.objects()) {
        if (o->destroyed()) continue;
        for (const auto& c : o->components()) {
            auto* rig = dynamic_cast<CameraRig*>(c.get());
            if (!rig || rig->destroyed()) continue;
            if (rig->live()) return rig;
            if (!first) first = rig;
        }
    }
    return first;
}

}  // namespace

CameraRig* CameraRig::of_scene(const Scene& scene) {
    // Every die zone of a level asks as it starts (free ride has a few dozen of them).
    thread_local KeptLookup<CameraRig> kept;
    return kept.get(scene, [&scene] { return search(scene); });
}

}  // namespace zv
