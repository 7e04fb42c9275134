#pragma once

// A camera: perspective projection with near and far clip distances. The renderer draws through
// the cameras of the scene in order of `depth`; one with a `target` name renders into that
// off-screen picture (the mirror) instead of the screen.

#include <string>

#include "engine/component.h"

namespace zv {

class TypeRegistry;

class Camera : public Component {
  public:
    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    int depth = 0;
    std::string target;  // empty: the screen
    Color background{0.45f, 0.62f, 0.85f, 1.0f};
    // Pictures a second this camera's view is drawn at most, however often its scene changes; 0
    // every frame. A menu's slowly moving backdrop needs a few, and a scene that stands still is
    // drawn once whatever this says: the renderer keeps its picture while nothing in it changes.
    float max_redraw_rate = 0.0f;

    Mat4 view_matrix() const;
    Mat4 projection_matrix(float aspect) const;
    // World-space ray through a point in pixels (origin top left) of a viewport of `size`.
    void screen_ray(const Vec2& point, const Vec2& size, Vec3& origin, Vec3& direction) const;
    // Pixel position of a world point, and whether it is in front of the camera.
    bool world_to_screen(const Vec3& world, const Vec2& size, Vec2& out) const;
};

void register_camera_types(TypeRegistry& registry);

}  // namespace zv
