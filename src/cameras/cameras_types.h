#pragma once

namespace zv {

class Engine;

// Registers the cameras by their scene-data names: the chase camera SmoothCameraC, the cab and
// multi-view camera SmoothCameraC1_PELK, the 3D camera button MODE_CAMERA and the cab's dials.
void register_cameras_types(Engine& engine);

}  // namespace zv
