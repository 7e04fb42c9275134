#pragma once

// A fresh run of the game with physics, a flat test ground, the real truck "Kamaz" on it and the
// level camera made from one of the camera templates, as a level's set-up makes them: the chase
// camera ("MainCameraSmooth"), the cab camera ("MainCameraPELK") or the truck camera
// ("MainCameraGame"). Helpers press the camera key as a player does and read which view is on.

#include <string>

#include "truck_fixture.h"

namespace zv {

class CameraRig;

class CameraRigTest : public TruckTest {
  protected:
    static constexpr const char* kChase = "MainCameraSmooth";
    static constexpr const char* kCab = "MainCameraPELK";
    static constexpr const char* kTruckCamera = "MainCameraGame";

    // The truck at the origin facing +z, settled on its brakes, and the camera behind it.
    void load_rig(const std::string& camera_template,
                  const nlohmann::json& extra = nlohmann::json::array());
    // Loads the same scene again, as the next level would start.
    void reload();

    // The camera key pressed and let go, and the frames until the rig has acted on it.
    void press_camera_key();
    // The view number of the scene's rig (the chase or the cab camera), -1 for the truck camera.
    int view() const;
    bool in_cab() const;
    CameraRig& rig() const;
    Object& camera() const;  // the rig's object, which moves
    Object& lens() const;    // the child carrying the Camera
    bool mirror_cameras_on() const;
    // Where the camera is in the truck's own frame: x to the right, y up, z forward.
    Vec3 camera_in_truck_frame() const;

  private:
    std::string template_;
    nlohmann::json extra_;
};

}  // namespace zv
