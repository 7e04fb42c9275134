#pragma once

// Everything the 3D part of a frame is drawn from, as one number (signature_hash.h): the meshes
// with their places and materials, the lights, the sky, the cameras and their post effects, and
// the display settings the renderer reads. Two frames with equal signatures draw equal pictures,
// so a scene that stands still (a menu's backdrop) is drawn once and its picture reused.
// Particles move by themselves: while any emitter emits (or particles are still alive, which the
// renderer knows) no frame is taken as unchanged.

#include <cstdint>

namespace zv {

struct DisplaySettings;
struct FrameScene;

std::uint64_t frame_signature(const FrameScene& scene, const DisplaySettings& display, int width,
                              int height);
// Whether an emitter of the scene is sending out particles.
bool frame_animates_itself(const FrameScene& scene);

}  // namespace zv
