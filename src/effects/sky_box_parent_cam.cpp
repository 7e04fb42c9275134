/*
 * Looks the camera up once in start and copies its position in late_update, after the frame's
 * updates, so the dome does not trail a camera moved in them.
 */
#include "effects/sky_box_parent_cam.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "state/scene_object_names.h"

namespace zv {

void SkyBox_parent_cam::start() {
    if (Object* camera = engine().scene().find(object_name::MainCameraGame)) Cam = camera;
}

void SkyBox_parent_cam::late_update() {
    if (Object* camera = Cam.get()) object().set_position(camera->position());
}

void SkyBox_parent_cam::bind(TypeRegistry& registry) {
    registry.add<SkyBox_parent_cam>("SkyBox_parent_cam").field("Cam", &SkyBox_parent_cam::Cam);
}

}  // namespace zv
