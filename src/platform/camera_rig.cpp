#include "platform/camera_rig.h"

#include "engine/engine.h"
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

// The last answer, kept for as long as nothing in the scene has changed since: every die zone of
// a level asks as it starts (free ride has a few dozen of them), and a search walks every
// component of the scene.
struct KeptAnswer {
    const Scene* scene = nullptr;
    std::uint64_t revision = 0;
    CameraRig* rig = nullptr;
};
thread_local KeptAnswer kept;

}  // namespace

CameraRig* CameraRig::of_scene(const Scene& scene) {
    const std::uint64_t revision = scene.engine().structure_revision();
    if (kept.scene != &scene || kept.revision != revision) kept = {&scene, revision, search(scene)};
    return kept.rig;
}

}  // namespace zv
