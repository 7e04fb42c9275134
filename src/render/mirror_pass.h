#pragma once

// The mirrors of the 3D scene (the truck's side mirrors): a mesh whose texture is "rt:NAME" shows
// the picture of the live camera whose target is NAME. Before the screen camera's view, each such
// camera whose surface the screen camera sees is drawn into a picture of about the size the
// surface covers on screen (at most kMaxSide pixels a side), and the surface is handed it. A
// surface whose camera is not live (a mirror while the camera is outside the cab) shows plain
// glass and costs nothing: no picture is drawn for it. A picture two surfaces show is drawn once.
// Mirror surfaces seen in a mirror show plain glass, so no picture waits for another.
//
// What keeps mirrors cheap on a phone's GPU and on a software rasteriser, where a view costs by
// what it draws far more than by its pixels: a mirror view draws only what its own frustum holds
// and what covers more than about a pixel of its small picture (no far-away grass or pebbles), no
// particles, and ground tiles and round things at their coarsest; with several pictures to draw,
// each is drawn on every second frame in turn, so the side mirrors run at half the frame rate for
// the price of one.
//
// Cameras whose picture only the interface shows (the rear-view display) are the renderer's own
// step (renderer.h); a camera that both show is drawn by each.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "render/frame_scene.h"

namespace zv {

class MeshLibrary;
class RenderTarget;
class SceneRenderer;
struct CameraView;
struct ViewOptions;

class MirrorPass {
  public:
    static constexpr int kMaxSide = 512;
    static constexpr int kMinSide = 16;

    explicit MirrorPass(MeshLibrary& meshes);
    ~MirrorPass();
    MirrorPass(const MirrorPass&) = delete;
    MirrorPass& operator=(const MirrorPass&) = delete;

    // Draws the pictures `scene`'s visible mirror surfaces show and hands each surface its picture
    // (the draw items' textures). `screen` is the screen camera's view, `screen_height` its height
    // in pixels; `options` as for the screen view (shadows). `frame` is the engine's frame
    // counter, which takes the pictures in turn. The pictures drawn this time.
    int draw(FrameScene& scene, const CameraView& screen, int screen_height,
             SceneRenderer& renderer, const ViewOptions& options, float draw_distance,
             std::uint64_t frame);

    // The picture drawn last for a camera target, nullptr when none (tests).
    const RenderTarget* picture(const std::string& target) const;

  private:
    void gather_view(const FrameScene& scene, const CameraView& view, int picture_height,
                     std::uint64_t frame);

    MeshLibrary& meshes_;
    std::unordered_map<std::string, std::unique_ptr<RenderTarget>> pictures_;
    FrameScene view_scene_;  // what one mirror view draws; kept to keep its memory
    GLuint glass_ = 0;       // what a surface without a live camera shows
};

}  // namespace zv
