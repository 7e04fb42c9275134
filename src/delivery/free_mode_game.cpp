#include "delivery/free_mode_game.h"

#include "engine/camera.h"
#include "engine/engine.h"

namespace zv {

void FreeModeGame::start() {
    FreeMode = true;
    if (SkyBoxes) SkyBoxes->set_local_scale(Vec3(kSkyBoxScale));
    Object* camera = engine().scene().find("Camera", /*include_inactive=*/true);
    MainCamera = camera ? camera->get_component<Camera>() : nullptr;
    if (!MainCamera) {
        engine().log().write("FreeModeGame: no camera on an object named Camera");
        return;
    }
    MainCamera->near_clip = kNearClip;
    MainCamera->far_clip = kFarClip;
}

}  // namespace zv
