#pragma once

// One frame of the game on screen, in this order:
//   1. settings: the quality level's profile (quality_profile.h), texture filtering, render scale
//   2. the scene read once (frame_scene.h)
//   3. the interface's elements, and which off-screen pictures they show; particles advance by
//      the frame's game time
//   4. the sun's shadow map, fitted to the screen camera, when the level, the settings and the
//      sun's light all ask for shadows
//   5. each camera with a target name that the interface shows, into its picture (the mirror),
//      and each live camera whose picture a mirror surface in view shows (mirror_pass.h)
//   6. the screen camera into the scene target at DisplaySettings::resolution (multisampled by
//      the quality level), resolved; lens flares over it
//   7. the scene target scaled to the window with the camera's post effects (post_processor.h)
//   8. the interface over it at the window's own resolution, so text stays sharp at any render
//      scale
// Nothing here changes the engine's state; the renderer keeps only GPU resources and particles.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display_settings.h"
#include "render/render_target.h"

namespace zv {

class Engine;
class LensFlareRenderer;
class Log;
class MeshLibrary;
class MirrorPass;
class ParticleSystem;
class PostProcessor;
class SceneRenderer;
class ShadowMap;
class TextureLibrary;
class UiRenderer;
struct FrameScene;
struct UiTargetRequest;

struct RenderStats {
    int scene_draw_calls = 0;
    long scene_triangles = 0;  // every view and the shadow map
    int ui_draw_calls = 0;
    Resolution scene_target{0, 0};
    int msaa_samples = 0;
    int shadow_map_size = 0;  // 0: no shadows this frame
    float shadow_texel = 0.0f;  // metres across one texel of the shadow map, in the sun's view
    float draw_distance = 0.0f;
    std::size_t particles = 0;
    int off_screen_pictures = 0;  // the interface's and the mirrors' together
    int mirror_pictures = 0;      // of which for mirror surfaces
    // Filled only while profiling (Renderer::set_profiling): milliseconds of each step, the GPU
    // waited for after each, so a benchmark can tell where a frame goes.
    double ms_gather = 0.0;
    double ms_shadows = 0.0;
    double ms_pictures = 0.0;
    double ms_scene = 0.0;
    double ms_post = 0.0;
    double ms_ui = 0.0;
};

class Renderer {
public:
    Renderer(bool gles, Log& log, const std::string& asset_dir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `engine`'s frame into the default framebuffer of width x height pixels; `dt` is the
    // game time the particles move by (0 draws the same moment again, for a screenshot).
    void render(Engine& engine, int width, int height, float dt);

    const RenderStats& stats() const { return stats_; }
    // Waits for the GPU after each step and times it (slower; for benchmarks only).
    void set_profiling(bool on) { profiling_ = on; }
    const RenderTarget& scene_target() const { return scene_target_; }
    // A camera's named off-screen picture, nullptr when none has been drawn.
    const RenderTarget* target(const std::string& name) const;
    // The picture last drawn for a mirror surface showing camera target `name`, nullptr when none.
    const RenderTarget* mirror_picture(const std::string& name) const;

private:
    void render_scene(Engine& engine, FrameScene& scene, int width, int height, float dt,
                      const std::vector<UiTargetRequest>& requests);

    Log& log_;
    int max_samples_ = 0;
    bool msaa_refused_ = false;
    int max_texture_size_ = 4096;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<SceneRenderer> scene_renderer_;
    std::unique_ptr<ShadowMap> shadow_map_;
    std::unique_ptr<ParticleSystem> particles_;
    std::unique_ptr<LensFlareRenderer> flares_;
    std::unique_ptr<MirrorPass> mirrors_;
    std::unique_ptr<PostProcessor> post_;
    std::unique_ptr<UiRenderer> ui_;
    RenderTarget scene_target_;
    std::unordered_map<std::string, std::unique_ptr<RenderTarget>> targets_;
    RenderStats stats_;
    int scene_loads_seen_ = -1;
    bool profiling_ = false;
    double mark_ = 0.0;
    // While profiling: waits for the GPU, adds the time since the last mark to `slot`.
    void lap(double& slot);
};

}  // namespace zv
