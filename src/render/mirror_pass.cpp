#include "render/mirror_pass.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "render/camera_view.h"
#include "render/mesh_library.h"
#include "render/render_target.h"
#include "render/scene_renderer.h"

namespace zv {

namespace {

constexpr std::string_view kPicturePrefix = "rt:";
// Picture sizes go in steps of this many pixels, so a mirror that moves a little on screen keeps
// its picture instead of having it made again every frame.
constexpr int kSizeStep = 16;
// Plain glass: a dull grey-blue, as a mirror shows an overcast sky.
constexpr unsigned char kGlass[4] = {140, 158, 178, 255};
// A mirror view leaves out what would cover less than this many pixels of its picture.
constexpr float kSmallestPixels = 1.5f;
// In a mirror view ground tiles have every fourth row and column (grid_lod.h) and round things the
// fewest segments: a mirror's picture is a few dozen pixels across.
constexpr int kMirrorGridStep = 4;
constexpr int kMirrorSegments = 8;

struct Request {
    const Camera* camera = nullptr;
    int width = 0;
    int height = 0;
};

int stepped(float pixels) {
    int n = static_cast<int>(std::ceil(pixels / kSizeStep)) * kSizeStep;
    return std::clamp(n, MirrorPass::kMinSide, MirrorPass::kMaxSide);
}

// Six planes from a view-projection matrix; a sphere is outside when it is wholly behind one.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        Mat4 t = glm::transpose(m);
        const Vec4 raw[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                             t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(Vec3(raw[i]));
    }
    bool sees(const Vec3& c, float r) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

float pixels_per_unit_at_1m(const CameraView& view, int height) {
    return static_cast<float>(height) / (2.0f * std::tan(glm::radians(view.vertical_fov) * 0.5f));
}

}  // namespace

MirrorPass::MirrorPass(MeshLibrary& meshes) : meshes_(meshes) {
    glGenTextures(1, &glass_);
    glBindTexture(GL_TEXTURE_2D, glass_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kGlass);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

MirrorPass::~MirrorPass() {
    if (glass_) glDeleteTextures(1, &glass_);
}

const RenderTarget* MirrorPass::picture(const std::string& target) const {
    auto it = pictures_.find(target);
    return it == pictures_.end() ? nullptr : it->second.get();
}

void MirrorPass::gather_view(const FrameScene& scene, const CameraView& view, int picture_height,
                             std::uint64_t frame) {
    view_scene_.items.clear();
    view_scene_.sun = scene.sun;
    view_scene_.lights = scene.lights;
    view_scene_.sky = scene.sky;
    const Frustum frustum(view.projection * view.view);
    const float smallest = kSmallestPixels / pixels_per_unit_at_1m(view, picture_height);
    for (const DrawItem& item : scene.items) {
        if (!frustum.sees(item.centre, item.radius)) continue;
        const float distance = glm::distance(view.eye, item.centre);
        if (distance > item.radius && item.radius < distance * smallest) continue;
        view_scene_.items.push_back(item);
        DrawItem& kept = view_scene_.items.back();
        if (const GpuMesh* coarse =
                meshes_.mesh_for(*kept.renderer, kMirrorSegments, frame, kMirrorGridStep))
            kept.mesh = coarse;
    }
}

int MirrorPass::draw(FrameScene& scene, const CameraView& screen, int screen_height,
                     SceneRenderer& renderer, const ViewOptions& options, float draw_distance,
                     std::uint64_t frame) {
    std::vector<DrawItem*> surfaces;
    for (DrawItem& item : scene.items)
        if (std::string_view(item.renderer->texture).starts_with(kPicturePrefix))
            surfaces.push_back(&item);
    if (surfaces.empty()) return 0;

    // What each visible surface asks of its camera: a picture of its size on screen.
    const Frustum seen(screen.projection * screen.view);
    const float screen_scale = pixels_per_unit_at_1m(screen, screen_height);
    std::map<std::string, Request> requests;  // ordered, so the pictures take turns the same way
    for (DrawItem* item : surfaces) {
        item->texture = glass_;
        if (!seen.sees(item->centre, item->radius)) continue;
        const std::string target(
            std::string_view(item->renderer->texture).substr(kPicturePrefix.size()));
        const Camera* camera = nullptr;
        for (const Camera* c : scene.target_cameras)
            if (c->target == target) camera = c;
        if (!camera) continue;
        const float across = glm::length(Vec3(item->model[0]));
        const float up = glm::length(Vec3(item->model[1]));
        const float distance = std::max(glm::distance(item->centre, screen.eye), screen.near_clip);
        const float tall = up / distance * screen_scale;
        const float wide = tall * across / std::max(up, 1e-4f);
        Request& r = requests[target];
        r.camera = camera;
        r.width = std::max(r.width, stepped(wide));
        r.height = std::max(r.height, stepped(tall));
    }

    int drawn = 0, turn = 0;
    const bool take_turns = requests.size() > 1;
    for (auto& [target, request] : requests) {
        auto& slot = pictures_[target];
        if (!slot) slot = std::make_unique<RenderTarget>();
        const bool fresh =
            !slot->valid() || slot->width() != request.width || slot->height() != request.height;
        const bool its_turn = !take_turns || static_cast<std::uint64_t>(turn++ % 2) == frame % 2;
        if (!fresh && !its_turn) continue;  // last frame's picture, still good
        if (!slot->ensure(request.width, request.height, 0)) continue;
        CameraView view = camera_view(
            *request.camera, static_cast<float>(request.width) / request.height, draw_distance);
        gather_view(scene, view, request.height, frame);
        slot->bind();
        glDepthMask(GL_TRUE);
        glClearColor(scene.sky.fog.r, scene.sky.fog.g, scene.sky.fog.b, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ViewOptions mirror = options;
        mirror.particles = nullptr;
        mirror.fog_end = view.far_clip;
        mirror.fog_start = view.far_clip / 3.0f;
        renderer.draw_view(view_scene_, view, mirror);
        ++drawn;
    }
    // Handed over only now, so the mirror views above showed every mirror as plain glass.
    for (DrawItem* item : surfaces) {
        const std::string target(
            std::string_view(item->renderer->texture).substr(kPicturePrefix.size()));
        if (!requests.count(target)) continue;
        const RenderTarget* picture = pictures_[target].get();
        if (picture && picture->valid()) item->texture = picture->color_texture();
    }
    return drawn;
}

}  // namespace zv
