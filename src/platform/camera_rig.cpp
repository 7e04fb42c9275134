#include "platform/camera_rig.h"

#include "engine/scene.h"

namespace zv {

CameraRig* CameraRig::of_scene(const Scene& scene) {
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

}  // namespace zv
