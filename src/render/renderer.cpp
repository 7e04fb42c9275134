#include "render/renderer.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/camera.h"
#include "engine/debug_lines.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/ui_model.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"
#include "render/frame_signature.h"
#include "render/lens_flare_renderer.h"
#include "render/mesh_library.h"
#include "render/mirror_pass.h"
#include "render/particle_system.h"
#include "render/post_processor.h"
#include "render/quality_profile.h"
#include "render/scene_renderer.h"
#include "render/shadow_cache.h"
#include "render/shadow_map.h"
#include "render/signature_hash.h"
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
// The near square: 12 m each way round the point 9 m along the camera's view, where the chase
// camera (8 m behind the truck, looking down at it) sees the truck, so the truck's shadow and the
// ground round it lie inside it whatever the sun's height.
constexpr float kNearShadowRadius = 12.0f;
constexpr float kNearShadowFocus = 9.0f;

// Frames after a scene's load at which the memory freed meanwhile goes back to the system.
constexpr int kHeapReleaseFrames = 60;

// A load frees the old scene, the level file's parse and the pictures painted for the upload, and
// a software renderer's first frames of a level bin the whole shadow map at once; malloc keeps all
// of it, scattered between blocks still in use, where no later allocation of the level may ever
// come (tens of megabytes at the highest quality). By a second into the level the textures and
// meshes are made and the shadow map drawn, so what is free then is given back: a few milliseconds
// once a level, where it would otherwise stay resident for the whole drive.
void release_free_heap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

Renderer::Renderer(bool gles, Log& log, const std::string& asset_dir)
    : log_(log),
      meshes_(std::make_unique<MeshLibrary>(log, asset_dir)),
      textures_(std::make_unique<TextureLibrary>(log, asset_dir)),
      scene_renderer_(std::make_unique<SceneRenderer>(gles, log)),
      shadow_map_(std::make_unique<ShadowMap>()),
      shadow_cache_(std::make_unique<ShadowCache>()),
      near_shadow_(std::make_unique<ShadowMap>()),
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
    software_ = renderer.find("llvmpipe") != std::string::npos ||
                renderer.find("softpipe") != std::string::npos ||
                renderer.find("SwiftShader") != std::string::npos;
    if (software_) scene_renderer_->set_flush_every(kSoftwareFlushTriangles);
}

Renderer::~Renderer() = default;

namespace {
double ms_of(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

void Renderer::set_profiling(bool on) {
    profiling_ = on;
    count_fragments_ = on && epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query");
    if (count_fragments_ && !query_) glGenQueries(1, &query_);
}

void Renderer::lap(RenderStats::Step done) {
    if (!profiling_) return;
    if (count_fragments_) {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 n = 0;
        glGetQueryObjectui64v(query_, GL_QUERY_RESULT, &n);
        stats_.fragments[done] += static_cast<long long>(n);
    }
    glFinish();
    double now = ms_of(CLOCK_MONOTONIC), cpu = ms_of(CLOCK_THREAD_CPUTIME_ID);
    stats_.ms[done] += now - mark_;
    stats_.cpu_ms[done] += cpu - cpu_mark_;
    mark_ = now;
    cpu_mark_ = cpu;
    if (count_fragments_ && done != RenderStats::kUi)
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
}

const RenderTarget* Renderer::target(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() ? nullptr : it->second.get();
}

const RenderTarget* Renderer::mirror_picture(const std::string& name) const {
    return mirrors_->picture(name);
}

bool Renderer::render(Engine& engine, int width, int height, float dt, bool force) {
    stats_ = RenderStats{};
    if (width <= 0 || height <= 0) return false;
    // The textures levels need are painted ahead from the second frame on, once the first picture
    // has gone to the screen: the start-up screen does not wait for cores busy painting them.
    if (rendered_before_) textures_->start_painting();
    rendered_before_ = true;
    if (profiling_) {
        glFinish();
        mark_ = ms_of(CLOCK_MONOTONIC);
        cpu_mark_ = ms_of(CLOCK_THREAD_CPUTIME_ID);
        if (count_fragments_) glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query_);
    }
    const DisplaySettings& display = engine.display();
    textures_->set_filtering(display.mip_limit, display.anisotropic,
                             quality_profile(display.quality_level).max_texture_side);
    if (engine.scenes().loads_done() != scene_loads_seen_) {
        scene_loads_seen_ = engine.scenes().loads_done();
        particles_->clear();
        shadow_cache_->clear();
        heap_release_in_ = kHeapReleaseFrames;
    }
    if (heap_release_in_ > 0 && --heap_release_in_ == 0) release_free_heap();

    const QualityProfile& profile = quality_profile(display.quality_level);
    GatherOptions gather{profile.mesh_segments, engine.time().frame, true, display.lod_bias,
                         profile.round_full_detail};
    FrameScene scene = gather_frame_scene(engine, *meshes_, *textures_, gather);
    std::unordered_map<std::string, std::string> picture_targets;
    for (const Camera* cam : scene.target_cameras)
        picture_targets.emplace(cam->object().name(), cam->target);
    ui_->set_target_names(std::move(picture_targets));
    particles_->update(scene.emitters, std::max(dt, 0.0f), profile.max_particles);
    stats_.particles = particles_->count();

    std::vector<UiElement> elements = engine.system<UiModel>().elements();
    std::vector<PictureJob> pictures = ensure_pictures(scene, ui_->target_requests(elements));
    ui_->prepare(elements, Vec2(static_cast<float>(width), static_cast<float>(height)),
                 [this](const std::string& name) { return target(name); });
    if (const auto* lines = engine.find_system<DebugLines>(); lines && lines->shown())
        ui_->draw_plot(lines->lines(), Vec2(static_cast<float>(width), static_cast<float>(height)));
    meshes_->collect_garbage(engine.time().frame);
    lap(RenderStats::kGather);

    // Step 4: draw only what changed.
    const double now = ms_of(CLOCK_MONOTONIC) / 1000.0;
    const bool has_camera = scene.screen_camera != nullptr;
    // A scene that moves by itself, or seen by a camera that moved since the last drawing, is
    // drawn again whatever else it holds: the signature of every mesh (a level has thousands) is
    // only taken when the picture might stand. Zero stands for "not taken": the first still frame
    // after a moving one is drawn once more, then the picture stands.
    const Mat4 eye_matrix = has_camera ? scene.screen_camera->object().world_matrix() : Mat4(1.0f);
    const bool camera_moved = has_camera && drawn_has_camera_ && eye_matrix != drawn_eye_;
    bool scene_moves = frame_animates_itself(scene) || particles_->count() > 0 || camera_moved;
    std::uint64_t scene_signature = 0;
    if (!scene_moves) {
        scene_signature = frame_signature(scene, display, width, height);
        // A picture the interface has just started to show has never been drawn.
        SignatureHash h;
        h.add(scene_signature);
        for (const PictureJob& job : pictures) {
            h.add(job.target);
            h.add(job.target->width());
            h.add(job.target->height());
        }
        scene_signature = h.value();
    }
    bool scene_changed = force || scene_moves || scene_signature != drawn_scene_ ||
                         has_camera != drawn_has_camera_ || (has_camera && !scene_target_.valid());
    const float rate = has_camera ? scene.screen_camera->max_redraw_rate : 0.0f;
    // Pictures the interface has just started to show (a menu's cards) are drawn at once: the
    // rate holds back a moving scene, not a card that would stay empty meanwhile.
    SignatureHash shown;
    for (const PictureJob& job : pictures) {
        shown.add(job.target);
        shown.add(job.target->width());
        shown.add(job.target->height());
    }
    const bool new_pictures = shown.value() != drawn_pictures_;
    if (scene_changed && !force && !new_pictures && rate > 0.0f &&
        has_camera == drawn_has_camera_ && scene_target_.valid() &&
        now - scene_drawn_at_ < 1.0 / rate)
        scene_changed = false;  // the backdrop's picture stands a little longer
    std::uint64_t ui_signature = ui_->signature();
    if (!force && !scene_changed && ui_signature == drawn_ui_) {
        // A frame with time to spare: the lit shader this quality level draws with, and its
        // shadow map (tens of milliseconds to allocate at the largest sizes), are made now rather
        // than on a level's first frames.
        const bool shadows = profile.shadow_map_size > 0 && display.shadows;
        const bool near = profile.near_shadow_size > 0;
        scene_renderer_->prepare(shadows, profile.shadow_filter, near);
        if (shadows)
            shadow_map_->ensure(std::min(profile.shadow_map_size, max_texture_size_), near ? 2 : 1);
        return false;
    }

    stats_.drawn = true;
    if (scene_changed) {
        scene_renderer_->begin_frame();
        drawn_has_camera_ = draw_scene(engine, scene, width, height, pictures);
        drawn_scene_ = scene_signature;
        drawn_eye_ = eye_matrix;
        drawn_pictures_ = shown.value();
        scene_drawn_at_ = now;
        stats_.scene_drawn = true;
    }
    if (drawn_has_camera_) {
        stats_.scene_target = {scene_target_.width(), scene_target_.height()};
        stats_.msaa_samples = scene_target_.samples();
        stats_.edge_filter =
            quality_profile(display.quality_level).msaa_samples > 1 && scene_target_.samples() < 2;
        post_->present(scene_target_, scene.post, width, height, stats_.edge_filter);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(kEmptyGrey, kEmptyGrey, kEmptyGrey * 1.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    lap(RenderStats::kPost);
    ui_->submit();
    drawn_ui_ = ui_signature;
    stats_.ui_draw_calls = ui_->draw_calls();
    lap(RenderStats::kUi);
    return true;
}

std::vector<Renderer::PictureJob> Renderer::ensure_pictures(
    const FrameScene& scene, const std::vector<UiTargetRequest>& requests) {
    std::vector<PictureJob> jobs;
    for (const Camera* cam : scene.target_cameras) {
        auto wanted = std::find_if(requests.begin(), requests.end(),
                                   [cam](const auto& r) { return r.name == cam->target; });
        if (wanted == requests.end()) continue;  // nobody looks at it: not drawn at all
        auto& slot = targets_[cam->target];
        if (!slot) slot = std::make_unique<RenderTarget>();
        int w = std::clamp(wanted->width, 16, kMaxPictureSide),
            h = std::clamp(wanted->height, 16, kMaxPictureSide);
        if (slot->ensure(w, h, 0)) jobs.push_back({cam, slot.get()});
    }
    return jobs;
}

bool Renderer::draw_scene(Engine& engine, FrameScene& scene, int width, int height,
                          const std::vector<PictureJob>& pictures) {
    const DisplaySettings& display = engine.display();
    const QualityProfile& profile = quality_profile(display.quality_level);
    const float draw_distance = quality_draw_distance(profile, display.lod_bias);
    stats_.draw_distance = draw_distance;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Camera* main = scene.screen_camera;

    ViewOptions options;
    options.particles = particles_.get();
    options.shadow_filter = profile.shadow_filter;
    // The taps a texel apart for soft and hard suns alike: spread wider, they would read past what
    // the kept map (shadow_cache.h) guarantees round a caster that moved.
    options.shadow_spread = 1.0f;
    bool sun_up = scene.sun.direction.y < 0.0f && glm::length(scene.sun.color) > 0.01f;
    if (main && profile.shadow_map_size > 0 && display.shadows && scene.sun.shadows > 0 && sun_up &&
        shadow_map_->ensure(std::min(profile.shadow_map_size, max_texture_size_),
                            profile.near_shadow_size > 0 ? 2 : 1)) {
        CameraView v = camera_view(*main, aspect, draw_distance);
        shadow_map_->fit(scene.sun.direction, v.eye, v.forward,
                         std::min(profile.shadow_distance, v.far_clip));
        scene_renderer_->collect_casters(scene, *shadow_map_, casters_);
        shadow_cache_->update(casters_, *shadow_map_, *scene_renderer_, engine.time().frame);
        stats_.shadow_texels_drawn = shadow_cache_->texels_drawn();
        options.shadow = shadow_map_.get();
        stats_.shadow_map_size = shadow_map_->size();
        stats_.shadow_texel = shadow_map_->texel_world_size();
        // The near square, drawn whole after the wide map from those of its casters inside it (it
        // never reaches further than the wide one, so it lies inside it).
        if (profile.near_shadow_size > 0 &&
            near_shadow_->ensure_near(*shadow_map_,
                                      std::min(profile.near_shadow_size, shadow_map_->size()))) {
            const float reach = std::min(profile.shadow_distance, v.far_clip);
            near_shadow_->fit_round(scene.sun.direction,
                                    v.eye + v.forward * std::min(kNearShadowFocus, reach * 0.35f),
                                    std::min(kNearShadowRadius, reach * 0.6f));
            scene_renderer_->collect_casters(casters_, *near_shadow_, near_casters_);
            near_shadow_->bind();
            for (const ShadowMap::Piece& piece : near_shadow_->pieces(near_shadow_->window()))
                scene_renderer_->draw_casters(near_casters_, piece, true);
            options.near_shadow = near_shadow_.get();
            stats_.near_shadow_size = near_shadow_->size();
            stats_.near_shadow_texel = near_shadow_->texel_world_size();
        }
        stats_.shadow_draw_calls = scene_renderer_->draw_calls();
        stats_.shadow_triangles = scene_renderer_->triangles();
    }
    lap(RenderStats::kShadows);

    auto clear_to = [](const Vec3& c) {
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    for (const PictureJob& job : pictures) {
        job.target->bind();
        clear_to(scene.sky.fog);
        CameraView v = camera_view(
            *job.camera,
            static_cast<float>(job.target->width()) / static_cast<float>(job.target->height()),
            draw_distance);
        options.fog_end = v.far_clip;
        options.fog_start = v.far_clip / 3.0f;
        options.pixels_high = job.target->height();
        scene_renderer_->draw_view(scene, v, options);
        ++stats_.off_screen_pictures;
    }
    if (main) {
        // Sized for the picture the screen camera draws (the render scale), not the window.
        const int scene_height =
            std::clamp(display.resolution.height, 16, std::min(height * 2, max_texture_size_));
        // Mirrors draw smaller pictures: the screen's rows keep their shadow filter reaching at
        // least as far as it must.
        options.pixels_high = scene_height;
        stats_.mirror_pictures =
            mirrors_->draw(scene, camera_view(*main, aspect, draw_distance), scene_height,
                           *scene_renderer_, options, draw_distance, engine.time().frame);
        stats_.off_screen_pictures += stats_.mirror_pictures;
    }
    lap(RenderStats::kPictures);

    if (!main) {
        stats_.scene_draw_calls = scene_renderer_->draw_calls();
        return false;
    }
    // The render scale: the scene at the resolution setting, never more than twice the window.
    int tw = std::clamp(display.resolution.width, 16, std::min(width * 2, max_texture_size_));
    int th = std::clamp(display.resolution.height, 16, std::min(height * 2, max_texture_size_));
    // Anti-aliasing: multisampling where it is cheap (a GPU resolves it on chip); a software
    // rasteriser shades and stores every sample, four times the fill of the frame, so there, and
    // wherever the driver refuses multisampling, the edges are filtered in the post pass instead.
    int samples = msaa_refused_ || software_ ? 0 : std::min(profile.msaa_samples, max_samples_);
    if (!scene_target_.ensure(tw, th, samples)) {
        if (samples) {
            log_.write("render: the driver refuses a " + std::to_string(samples) +
                       "x multisampled scene target; anti-aliasing is off from now on");
            msaa_refused_ = true;
        }
        if (!samples || !scene_target_.ensure(tw, th, 0)) return false;
    }
    scene_target_.bind();
    clear_to(scene.sky.fog);
    CameraView v = camera_view(*main, aspect, draw_distance);
    options.fog_end = v.far_clip;
    options.fog_start = v.far_clip / 3.0f;
    options.pixels_high = th;
    scene_renderer_->draw_view(scene, v, options);
    scene_target_.resolve();
    scene_target_.bind_color_only();
    flares_->draw(scene, v, scene_target_.depth_texture());
    stats_.scene_draw_calls = scene_renderer_->draw_calls();
    stats_.scene_triangles = scene_renderer_->triangles();
    lap(RenderStats::kScene);
    return true;
}

}  // namespace zv
