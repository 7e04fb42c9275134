/*
 * Builds the scene the camera tests share and reads the state of the rig in it. load_rig stores
 * the template and the extra objects, and reload builds the scene from those stored values, so a
 * test can change a preference in between and start the same level again. The other helpers look
 * their objects up in the current scene on each call, so they go on working after a reload.
 */
#include "camera_rig_fixture.h"

#include "cameras/smooth_camera_c.h"
#include "cameras/smooth_camera_c1_pelk.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "platform/camera_rig.h"
#include "platform/truck_camera.h"

namespace zv {

using nlohmann::json;

void CameraRigTest::load_rig(const std::string& camera_template, const json& extra) {
    template_ = camera_template;
    extra_ = extra;
    reload();
}

void CameraRigTest::reload() {
    json objects = json::array({{{"name", "MainCameraGame"},
                                 {"template", template_},
                                 {"position", {0.0f, 5.0f, -11.0f}},
                                 {"rotation", {12.0f, 0.0f, 0.0f}}}});
    for (const json& o : extra_) objects.push_back(o);
    load_scene(flat_ground(), objects);
    settle();
}

void CameraRigTest::press_camera_key() {
    input().queue_tap("C");
    engine->frame();  // pressed
    engine->frame();  // let go: the rig changes the view
}

// The chase camera's number comes from the shared flags, the cab camera's from the component
// itself, so the component found decides where to read.
int CameraRigTest::view() const {
    if (camera().get_component<SmoothCameraC>()) return flags::SmoothCameraC.CAMERA_MODE1;
    if (auto* cab = camera().get_component<SmoothCameraC1_PELK>()) return cab->CAMERA_MODE1;
    return -1;
}

bool CameraRigTest::in_cab() const { return rig().in_cab_view(); }

CameraRig& CameraRigTest::rig() const {
    CameraRig* r = CameraRig::of_scene(engine->scene());
    EXPECT_NE(r, nullptr);
    return *r;
}

Object& CameraRigTest::camera() const { return *engine->scene().find("MainCameraGame"); }

Object& CameraRigTest::lens() const {
    return camera().get_component_in_children<Camera>()->object();
}

bool CameraRigTest::mirror_cameras_on() const {
    Object* left = engine->scene().find("Camera_zerkalo_left", true);
    Object* right = engine->scene().find("Camera_zerkalo_right", true);
    EXPECT_TRUE(left && right);
    EXPECT_EQ(left->active(), right->active());
    return left->active();
}

// Taking away the truck's position and then undoing its rotation makes the result independent of
// where the truck stands. With the truck turned to face +x, a camera 11 m towards -x comes out at
// z = -11, behind it.
Vec3 CameraRigTest::camera_in_truck_frame() const {
    return glm::inverse(truck().rotation()) * (lens().position() - truck().position());
}

}  // namespace zv
