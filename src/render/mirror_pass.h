#pragma once

// The mirrors of the 3D scene (the truck's side mirrors): a mesh whose texture is "rt:NAME" shows
// the picture of the live camera whose target is NAME. Before the screen camera's view, each such
// camera whose surface the screen camera sees is drawn into a picture of about the size the
// surface covers on screen (at most kMaxSide pixels a side), and the surface is handed it. A
// surface whose camera is not live (a mirror while the camera is outside the cab) shows plain
// glass and costs nothing: no picture is drawn for it. A picture two surfaces show is drawn once.
// Mirror surfaces seen in a mirror show plain glass, so no picture waits for another.
//
// Cameras whose picture only the interface shows (the rear-view display) are the renderer's own
// step (renderer.h); a camera that both show is drawn by each.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace zv {

class RenderTarget;
class SceneRenderer;
struct CameraView;
struct FrameScene;
struct ViewOptions;

class MirrorPass {
public:
    static constexpr int kMaxSide = 512;
    static constexpr int kMinSide = 16;

    MirrorPass();
    ~MirrorPass();
    MirrorPass(const MirrorPass&) = delete;
    MirrorPass& operator=(const MirrorPass&) = delete;

    // Draws the pictures `scene`'s visible mirror surfaces show and hands each surface its picture
    // (the draw items' textures). `screen` is the screen camera's view, `screen_height` its height
    // in pixels; `options` as for the screen view (shadows, particles). The pictures drawn.
    int draw(FrameScene& scene, const CameraView& screen, int screen_height, SceneRenderer& renderer,
             const ViewOptions& options, float draw_distance);

    // The picture drawn last for a camera target, nullptr when none (tests).
    const RenderTarget* picture(const std::string& target) const;

private:
    std::unordered_map<std::string, std::unique_ptr<RenderTarget>> pictures_;
    GLuint glass_ = 0;  // what a surface without a live camera shows
};

}  // namespace zv
