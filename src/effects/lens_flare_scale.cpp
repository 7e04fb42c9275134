/*
 * Sets the flare's brightness from the camera distance on each update. The camera is kept in a
 * handle between frames, and the scene is searched again only when that handle no longer leads to
 * a live camera.
 */
#include "effects/lens_flare_scale.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/reflection.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {
// A flare sitting on the camera would otherwise get an infinite brightness, which the renderer
// cannot draw; this caps it at size * 10.
constexpr float kMinDistance = 0.01f;

// Accepts null, so callers can pass an expired handle or a failed search result straight in.
Camera* live_camera(Object* o) {
    if (!o || !o->active()) return nullptr;
    Camera* c = o->get_component<Camera>();
    return c && c->live() ? c : nullptr;
}

Object* find_main_camera(Scene& scene) {
    // A tagged object without a live camera is passed over, not taken as the answer.
    for (Object* o : scene.find_all_with_tag("MainCamera"))
        if (live_camera(o)) return o;
    if (Object* o = scene.find(object_name::MainCameraGame); live_camera(o)) return o;
    // An empty target means the camera draws to the screen.
    for (const auto& o : scene.objects())
        if (Camera* c = live_camera(o.get()); c && c->target.empty()) return o.get();
    return nullptr;
}
}  // namespace

Camera* LensFlareScale::main_camera() {
    if (Camera* c = live_camera(camera_.get())) return c;
    camera_ = ObjectHandle(find_main_camera(object().scene()));
    return live_camera(camera_.get());
}

void LensFlareScale::update() {
    auto* flare = object().get_component<LensFlare>();
    Camera* camera = flare ? main_camera() : nullptr;
    if (!camera) return;
    float distance = glm::length(object().position() - camera->object().position());
    // With size 3 and the camera on the flare, the distance counts as 0.01 and the brightness is 3
    // / 0.1 = 30.
    flare->brightness = size / std::sqrt(std::max(distance, kMinDistance));
}

void LensFlareScale::bind(TypeRegistry& registry) {
    registry.add<LensFlareScale>("LensFlareScale").field("size", &LensFlareScale::size);
}

}  // namespace zv
