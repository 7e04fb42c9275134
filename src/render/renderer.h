#pragma once

// One frame of the game on screen, in this order:
//   1. settings: the quality level's profile (quality_profile.h), texture filtering, render scale
//   2. the scene read once (frame_scene.h)
//   3. the interface's elements, the off-screen pictures they show, and the interface laid out
//      into quads; particles advance by the frame's game time
//   4. whether anything is to be drawn at all: a frame whose scene and interface would look
//      exactly as the picture on screen (frame_signature.h, UiRenderer::signature) draws nothing
//      and render() says so, so an idle menu costs next to nothing; a scene that stands still
//      keeps its picture while only the interface over it changes, and a camera with a
//      max_redraw_rate redraws its moving scene at most that often
//   5. the sun's shadow map, fitted to the screen camera, when the level, the settings and the
//      sun's light all ask for shadows; only what moved or came into its square is drawn again
//      (shadow_cache.h); then the near square round the camera, drawn whole (shadow_map.h)
//   6. each camera with a target name that the interface shows, into its picture (the mirror),
//      and each live camera whose picture a mirror surface in view shows (mirror_pass.h)
//   7. the screen camera into the scene target at DisplaySettings::resolution (multisampled by
//      the quality level on a GPU), resolved; lens flares over it
//   8. the scene target scaled to the window with the camera's post effects (post_processor.h),
//      its edges filtered where the quality level asks for anti-aliasing that multisampling does
//      not give (a software rasteriser, a driver that refuses it)
//   9. the interface over it at the window's own resolution, so text stays sharp at any render
//      scale
// Nothing here changes the engine's state; the renderer keeps only GPU resources and particles.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display_settings.h"
#include "engine/math.h"
#include "render/render_target.h"

namespace zv {

class Camera;
class Engine;
class LensFlareRenderer;
class Log;
class MeshLibrary;
class MirrorPass;
class ParticleSystem;
class PostProcessor;
class SceneRenderer;
class ShadowCache;
class ShadowMap;
struct DrawItem;
class TextureLibrary;
class UiRenderer;
struct FrameScene;
struct UiTargetRequest;

struct RenderStats {
    int scene_draw_calls = 0;
    long scene_triangles = 0;   // every view and the shadow map
    int shadow_draw_calls = 0;  // of those, the shadow map's
    long shadow_triangles = 0;
    long shadow_texels_drawn = 0;  // of the shadow map, drawn again this frame (shadow_cache.h)
    int ui_draw_calls = 0;
    Resolution scene_target{0, 0};
    int msaa_samples = 0;
    bool edge_filter = false;   // anti-aliasing by the post pass's edge filter instead
    int shadow_map_size = 0;    // 0: no shadows this frame
    float shadow_texel = 0.0f;  // metres across one texel of the shadow map, in the sun's view
    int near_shadow_size = 0;   // the near square's texels a side (0: none this frame)
    float near_shadow_texel = 0.0f;
    float draw_distance = 0.0f;
    std::size_t particles = 0;
    int off_screen_pictures = 0;  // the interface's and the mirrors' together
    int mirror_pictures = 0;      // of which for mirror surfaces
    bool drawn = false;           // anything at all this frame (false: the last picture stands)
    bool scene_drawn = false;     // the 3D scene itself (false: its last picture was reused)
    // Filled only while profiling (Renderer::set_profiling), per step of the frame: milliseconds
    // (the GPU waited for after each, so a benchmark can tell where a frame goes), milliseconds of
    // the main thread's CPU (the part no other core can take), and where the driver can count,
    // fragments shaded (the fill work; neither depends much on how busy the machine is).
    enum Step { kGather, kShadows, kPictures, kScene, kPost, kUi, kSteps };
    double ms[kSteps] = {};
    double cpu_ms[kSteps] = {};
    long long fragments[kSteps] = {};
};

class Renderer {
  public:
    Renderer(bool gles, Log& log, const std::string& asset_dir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `engine`'s frame into the default framebuffer of width x height pixels; `dt` is the
    // game time the particles move by (0 draws the same moment again, for a screenshot). False
    // when nothing was drawn because the frame looks as the last one drawn (then the picture on
    // screen stands and there is nothing to swap); `force` draws anyway (a screenshot, a window
    // whose picture was lost). `before_drawing`, when given, is called once the frame has been
    // gathered and will be drawn, before anything is drawn: the window shows the last frame then
    // (on a software rasteriser its last pixels are filled while this frame is gathered).
    bool render(Engine& engine, int width, int height, float dt, bool force = false,
                const std::function<void()>& before_drawing = {});

    const RenderStats& stats() const { return stats_; }
    // Waits for the GPU after each step, times it and counts its fragments (slower; for
    // benchmarks only).
    void set_profiling(bool on);
    const RenderTarget& scene_target() const { return scene_target_; }
    // The driver rasterises on the CPU (llvmpipe, softpipe, SwiftShader): multisampling is replaced
    // by the edge filter and views are handed over in parts.
    bool software_rasteriser() const { return software_; }
    // A camera's named off-screen picture, nullptr when none has been drawn.
    const RenderTarget* target(const std::string& name) const;
    // The picture last drawn for a mirror surface showing camera target `name`, nullptr when none.
    const RenderTarget* mirror_picture(const std::string& name) const;
    // The scene's textures, at the size the display settings of the last frame asked for.
    TextureLibrary& textures() { return *textures_; }

  private:
    struct PictureJob {
        const Camera* camera = nullptr;
        RenderTarget* target = nullptr;
    };
    // The off-screen pictures the interface shows, made at the size it shows them (drawn later).
    std::vector<PictureJob> ensure_pictures(const FrameScene& scene,
                                            const std::vector<UiTargetRequest>& requests);
    // Steps 5 to 7; false when there is no screen camera (the window is cleared instead).
    bool draw_scene(Engine& engine, FrameScene& scene, int width, int height,
                    const std::vector<PictureJob>& pictures);

    Log& log_;
    int max_samples_ = 0;
    bool msaa_refused_ = false;
    bool software_ = false;  // a software rasteriser (llvmpipe, softpipe, SwiftShader)
    int max_texture_size_ = 4096;
    std::unique_ptr<MeshLibrary> meshes_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<SceneRenderer> scene_renderer_;
    std::unique_ptr<ShadowMap> shadow_map_;
    std::unique_ptr<ShadowCache> shadow_cache_;
    std::unique_ptr<ShadowMap> near_shadow_;  // the finer square round the camera
    std::vector<const DrawItem*> casters_;
    std::vector<const DrawItem*> near_casters_;
    std::unique_ptr<ParticleSystem> particles_;
    std::unique_ptr<LensFlareRenderer> flares_;
    std::unique_ptr<MirrorPass> mirrors_;
    std::unique_ptr<PostProcessor> post_;
    std::unique_ptr<UiRenderer> ui_;
    RenderTarget scene_target_;
    std::unordered_map<std::string, std::unique_ptr<RenderTarget>> targets_;
    RenderStats stats_;
    int scene_loads_seen_ = -1;
    int heap_release_in_ = 0;  // frames until the memory freed since the load goes back
    bool rendered_before_ = false;
    // What is on screen: the signatures of the scene and the interface last drawn (0: unknown),
    // and when the scene was last drawn, on the renderer's clock.
    std::uint64_t drawn_scene_ = 0;
    Mat4 drawn_eye_{0.0f};  // the screen camera's world matrix when the scene was last drawn
    std::uint64_t drawn_pictures_ = 0;  // which off-screen pictures, at which sizes
    std::uint64_t drawn_ui_ = 0;
    bool drawn_has_camera_ = false;
    double scene_drawn_at_ = -1e9;
    bool profiling_ = false;
    bool count_fragments_ = false;
    unsigned query_ = 0;
    double mark_ = 0.0;
    double cpu_mark_ = 0.0;
    // While profiling: waits for the GPU and books what happened since the last mark to `done`;
    // the steps are marked in the order of the frame.
    void lap(RenderStats::Step done);
};

}  // namespace zv
