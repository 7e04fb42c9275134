#pragma once

// A level-sized scene for the renderer's benchmark and its preview: ground, a winding road, a few
// hundred props (crates, barrels, posts, trees), a truck with its mud overlay and headlights, the
// sun with shadows under a Sky, dust, a lens flare on the sun, the game camera with post effects,
// a rear mirror camera, and a HUD (speed, gear, pedals, pause, the mirror, a Russian caption).

namespace zv {

class Engine;
class PostEffects;

struct RenderScene {
    PostEffects* post = nullptr;
    int meshes = 0;
};

RenderScene build_render_scene(Engine& engine, int props = 300);

}  // namespace zv
