#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/debug_lines.h"
#include "engine/ui_model.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"
#include "render/lens_flare_renderer.h"
#include "render/mesh_library.h"
#include "render/mirror_pass.h"
#include "render/particle_system.h"
#include "render/post_processor.h"
#include "render/quality_profile.h"
#include "render/scene_renderer.h"
#include "render/shadow_map.h"
#include "render/texture_library.h"
#include "render/ui_renderer.h"

namespace zv {

namespace {

// Off-screen pictures for the interface are never larger than this: a mirror is small on screen
// and every texel costs a phone the whole scene again.
constexpr int kMaxPictureSide = 1024;
// What shows where no camera draws (a menu scene without one).
constexpr float kEmptyGrey = 0.06f;
// Triangles of a view a software rasteriser is handed at a time.
constexpr long kSoftwareFlushTriangles = 6000;

}  // namespace

Renderer::Renderer(bool gles, Log& log, const std::string& asset_dir)
    : log_(log),
      meshes_(std::make_unique<MeshLibrary>(log, asset_dir)),
      textures_(std::make_unique<TextureLibrary>(log, asset_dir)),
      scene_renderer_(std::make_unique<SceneRenderer>(gles, log)),
      shadow_map_(std::make_unique<ShadowMap>()),
      particles_(std::make_unique<ParticleSystem>(gles, log)),
      flares_(std::make_unique<LensFlareRenderer>(gles, log)),
      mirrors_(std::make_unique<MirrorPass>(*meshes_)),
      post_(std::make_unique<PostProcessor>(gles, log)),
      ui_(std::make_unique<UiRenderer>(gles, log, asset_dir, *textures_)) {
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples_);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    // A software rasteriser bins a whole view before its threads fill any of it; handing it the
    // view in parts lets them fill while the rest is still being set up (2-3 ms of a level frame
    // on llvmpipe).
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string renderer = name ? name : "";
    if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
        renderer.find("SwiftShader") != std::string::npos)
        scene_renderer_->set_flush_every(kSoftwareFlushTriangles);
}

Renderer::~Renderer() = default;

void Renderer::lap(double& slot) {
    if (!profiling_) return;
    glFinish();
    double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    slot += now - mark_;
    mark_ = now;
}

const RenderTarget* Renderer::target(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.get();
}

const RenderTarget* Renderer::mirror_picture(const std::string& name) const { return mirrors_->picture(name); }

void Renderer::render(Engine& engine, int width, int height, float dt) {
    stats_ = RenderStats{};
    if (width <= 0 || height <= 0) return;
    double unused = 0.0;
    lap(unused);
    const DisplaySettings& display = engine.display();
    textures_->set_filtering(display.mip_limit, display.anisotropic);
    if (engine.scenes().loads_done() != scene_loads_seen_) {
        scene_loads_seen_ = engine.scenes().loads_done();
        particles_->clear();
    }

    const QualityProfile& profile = quality_profile(display.quality_level);
    GatherOptions gather{profile.mesh_segments, engine.time().frame, true, display.lod_bias};
    FrameScene scene = gather_frame_scene(engine, *meshes_, *textures_, gather);
    std::unordered_map<std::string, std::string> picture_targets;
    for (const Camera* cam : scene.target_cameras) picture_targets.emplace(cam->object().name(), cam->target);
    ui_->set_target_names(std::move(picture_targets));
    lap(stats_.ms_gather);

    std::vector<UiElement> elements = engine.system<UiModel>().elements();
    render_scene(engine, scene, width, height, dt, ui_->target_requests(elements));

    ui_->draw(elements, Vec2(static_cast<float>(width), static_cast<float>(height)),
              [this](const std::string& name) { return target(name); });
    stats_.ui_draw_calls = ui_->draw_calls();
    if (const auto* lines = engine.find_system<DebugLines>(); lines && lines->shown())
        ui_->draw_plot(lines->lines(), Vec2(static_cast<float>(width), static_cast<float>(height)));
    meshes_->collect_garbage(engine.time().frame);
    lap(stats_.ms_ui);
}

void Renderer::render_scene(Engine& engine, FrameScene& scene, int width, int height, float dt,
                            const std::vector<UiTargetRequest>& requests) {
    const DisplaySettings& display = engine.display();
    const QualityProfile& profile = quality_profile(display.quality_level);
    particles_->update(scene.emitters, std::max(dt, 0.0f), profile.max_particles);
    stats_.particles = particles_->count();
    scene_renderer_->begin_frame();

    const float draw_distance = quality_draw_distance(profile, display.lod_bias);
    stats_.draw_distance = draw_distance;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Camera* main = scene.screen_camera;

    ViewOptions options;
    options.particles = particles_.get();
    options.shadow_filter = profile.shadow_filter;
    // Soft shadows: the same taps half as far again, a wider penumbra.
    options.shadow_spread = scene.sun.shadows >= 2 ? 1.5f : 1.0f;
    bool sun_up = scene.sun.direction.y < 0.0f && glm::length(scene.sun.color) > 0.01f;
    if (main && profile.shadow_map_size > 0 && display.shadows && scene.sun.shadows > 0 && sun_up &&
        shadow_map_->ensure(std::min(profile.shadow_map_size, max_texture_size_))) {
        CameraView v = camera_view(*main, aspect, draw_distance);
        shadow_map_->fit(scene.sun.direction, v.eye, v.forward, std::min(profile.shadow_distance, v.far_clip));
        scene_renderer_->draw_shadow_casters(scene, *shadow_map_);
        options.shadow = shadow_map_.get();
        stats_.shadow_map_size = shadow_map_->size();
        stats_.shadow_texel = shadow_map_->texel_world_size();
    }
    lap(stats_.ms_shadows);

    auto clear_to = [](const Vec3& c) {
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    for (const Camera* cam : scene.target_cameras) {
        auto wanted = std::find_if(requests.begin(), requests.end(), [cam](const auto& r) { return r.name == cam->target; });
        if (wanted == requests.end()) continue;  // nobody looks at it: not drawn at all
        auto& slot = targets_[cam->target];
        if (!slot) slot = std::make_unique<RenderTarget>();
        int w = std::clamp(wanted->width, 16, kMaxPictureSide), h = std::clamp(wanted->height, 16, kMaxPictureSide);
        if (!slot->ensure(w, h, 0)) continue;
        slot->bind();
        clear_to(scene.sky.fog);
        CameraView v = camera_view(*cam, static_cast<float>(w) / static_cast<float>(h), draw_distance);
        options.fog_end = v.far_clip;
        options.fog_start = v.far_clip / 3.0f;
        scene_renderer_->draw_view(scene, v, options);
        ++stats_.off_screen_pictures;
    }
    if (main) {
        // Sized for the picture the screen camera draws (the render scale), not the window.
        const int scene_height = std::clamp(display.resolution.height, 16, std::min(height * 2, max_texture_size_));
        stats_.mirror_pictures = mirrors_->draw(scene, camera_view(*main, aspect, draw_distance), scene_height,
                                                *scene_renderer_, options, draw_distance, engine.time().frame);
        stats_.off_screen_pictures += stats_.mirror_pictures;
    }
    lap(stats_.ms_pictures);

    if (!main) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(kEmptyGrey, kEmptyGrey, kEmptyGrey * 1.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        stats_.scene_draw_calls = scene_renderer_->draw_calls();
        return;
    }
    // The render scale: the scene at the resolution setting, never more than twice the window.
    int tw = std::clamp(display.resolution.width, 16, std::min(width * 2, max_texture_size_));
    int th = std::clamp(display.resolution.height, 16, std::min(height * 2, max_texture_size_));
    int samples = msaa_refused_ ? 0 : std::min(profile.msaa_samples, max_samples_);
    if (!scene_target_.ensure(tw, th, samples)) {
        if (samples) {
            log_.write("render: the driver refuses a " + std::to_string(samples) +
                       "x multisampled scene target; anti-aliasing is off from now on");
            msaa_refused_ = true;
        }
        if (!samples || !scene_target_.ensure(tw, th, 0)) return;
    }
    stats_.scene_target = {scene_target_.width(), scene_target_.height()};
    stats_.msaa_samples = scene_target_.samples();
    scene_target_.bind();
    clear_to(scene.sky.fog);
    CameraView v = camera_view(*main, aspect, draw_distance);
    options.fog_end = v.far_clip;
    options.fog_start = v.far_clip / 3.0f;
    scene_renderer_->draw_view(scene, v, options);
    scene_target_.resolve();
    scene_target_.bind_color_only();
    flares_->draw(scene, v, scene_target_.depth_texture());
    lap(stats_.ms_scene);
    post_->present(scene_target_, scene.post, width, height);
    stats_.scene_draw_calls = scene_renderer_->draw_calls();
    stats_.scene_triangles = scene_renderer_->triangles();
    lap(stats_.ms_post);
}

}  // namespace zv
