/*
 * Moves the radio's object under the camera in two steps: awake records the object itself, and
 * start, which needs that handle, looks up the camera and reparents.
 */
#include "radio/parent_radio_camera.h"

#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {
constexpr const char* kCameraName = "Camera";
}  // namespace

void ParentRadioCamera::awake() { radio = &object(); }

void ParentRadioCamera::start() {
    cam = engine().scene().find(kCameraName);
    Object* camera = cam.get();
    Object* own = radio.get();
    if (!camera) {
        engine().log().write(
            "ParentRadioCamera on '" + object().path() +
            "': the scene has no object named \"Camera\"; the radio stays where it is");
        return;
    }
    // On the camera itself this would make an object its own parent, so that case is left alone.
    if (own && own != camera) own->set_parent(camera, /*keep_world=*/true);
}

void ParentRadioCamera::bind(TypeRegistry& registry) {
    registry.add<ParentRadioCamera>("ParentRadioCamera")
        .field("radio", &ParentRadioCamera::radio)
        .field("cam", &ParentRadioCamera::cam);
}

}  // namespace zv
