/*
 * Prepares the scene once at start and has no work per frame: the sky box is scaled before the
 * camera is looked up, so it grows even when that lookup fails and the clip range stays as it was.
 */
#include "delivery/free_mode_game.h"

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

void FreeModeGame::start() {
    flags::FreeModeGame.FreeMode = true;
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

void FreeModeGame::bind(TypeRegistry& registry) {
    registry.add<FreeModeGame>("FreeModeGame")
        .field("SkyBoxes", &FreeModeGame::SkyBoxes)
        .field("MainCamera", &FreeModeGame::MainCamera)
        .static_field("FreeMode", &flags::FreeModeGame.FreeMode);
}

}  // namespace zv
