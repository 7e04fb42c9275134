#include "render/mirror_pass.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh_renderer.h"
#include "render/camera_view.h"
#include "render/frame_scene.h"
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

struct Request {
    const Camera* camera = nullptr;
    int width = 0;
    int height = 0;
};

int stepped(float pixels) {
    int n = static_cast<int>(std::ceil(pixels / kSizeStep)) * kSizeStep;
    return std::clamp(n, MirrorPass::kMinSide, MirrorPass::kMaxSide);
}

bool sees(const Mat4& view_projection, const Vec3& centre, float radius) {
    Mat4 t = glm::transpose(view_projection);
    const Vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius * glm::length(Vec3(p))) return false;
    return true;
}

}  // namespace

MirrorPass::MirrorPass() {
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

int MirrorPass::draw(FrameScene& scene, const CameraView& screen, int screen_height, SceneRenderer& renderer,
                     const ViewOptions& options, float draw_distance) {
    std::vector<DrawItem*> surfaces;
    for (DrawItem& item : scene.items)
        if (std::string_view(item.renderer->texture).starts_with(kPicturePrefix)) surfaces.push_back(&item);
    if (surfaces.empty()) return 0;

    // What each visible surface asks of its camera: a picture of its size on screen.
    const Mat4 view_projection = screen.projection * screen.view;
    const float pixels_per_unit_at_1m =
        static_cast<float>(screen_height) / (2.0f * std::tan(glm::radians(screen.vertical_fov) * 0.5f));
    std::unordered_map<std::string, Request> requests;
    for (DrawItem* item : surfaces) {
        item->texture = glass_;
        if (!sees(view_projection, item->centre, item->radius)) continue;
        const std::string target(std::string_view(item->renderer->texture).substr(kPicturePrefix.size()));
        const Camera* camera = nullptr;
        for (const Camera* c : scene.target_cameras)
            if (c->target == target) camera = c;
        if (!camera) continue;
        const float across = glm::length(Vec3(item->model[0]));
        const float up = glm::length(Vec3(item->model[1]));
        const float distance = std::max(glm::distance(item->centre, screen.eye), screen.near_clip);
        const float tall = up / distance * pixels_per_unit_at_1m;
        const float wide = tall * across / std::max(up, 1e-4f);
        Request& r = requests[target];
        r.camera = camera;
        r.width = std::max(r.width, stepped(wide));
        r.height = std::max(r.height, stepped(tall));
    }

    int drawn = 0;
    for (auto& [target, request] : requests) {
        auto& slot = pictures_[target];
        if (!slot) slot = std::make_unique<RenderTarget>();
        if (!slot->ensure(request.width, request.height, 0)) continue;
        slot->bind();
        glDepthMask(GL_TRUE);
        glClearColor(scene.sky.fog.r, scene.sky.fog.g, scene.sky.fog.b, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CameraView view = camera_view(*request.camera, static_cast<float>(request.width) / request.height, draw_distance);
        ViewOptions mirror = options;
        mirror.fog_end = view.far_clip;
        mirror.fog_start = view.far_clip / 3.0f;
        renderer.draw_view(scene, view, mirror);
        ++drawn;
    }
    // Handed over only now, so the mirror views above showed every mirror as plain glass.
    for (DrawItem* item : surfaces) {
        const std::string_view target = std::string_view(item->renderer->texture).substr(kPicturePrefix.size());
        auto it = requests.find(std::string(target));
        if (it == requests.end()) continue;
        const RenderTarget* picture = pictures_[it->first].get();
        if (picture && picture->valid()) item->texture = picture->color_texture();
    }
    return drawn;
}

}  // namespace zv
