#pragma once

// What the renderer draws for an object: a mesh with one material. The mesh is a primitive ("box",
// "sphere", "cylinder", "capsule", "plane", "quad"), a named mesh from the generated assets, or
// inline triangles (terrain and roads from the level tools). Headless, nothing is drawn; game code
// still sets colours, texture offsets and visibility here.

#include <string>
#include <vector>

#include "engine/component.h"

namespace zv {

class TypeRegistry;

class MeshRenderer : public Component {
  public:
    std::string mesh = "box";
    Color color{1.0f};          // with opacity in alpha
    std::string texture;        // "" none
    Vec2 texture_offset{0.0f};  // scrolled by game code (belts, water)
    Vec2 texture_scale{1.0f};
    bool transparent = false;  // drawn after opaque meshes, blended
    bool cast_shadows = true;
    bool receive_shadows = true;
    float emission = 0.0f;  // glow, for lamps and the bloom pass
    // Inline mesh: positions, optional normals and texture coordinates, triangle indices.
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    std::vector<Vec4> vertex_colors;

    // Bumped when the inline mesh changes, so a renderer knows to upload it again.
    int revision = 0;
};

void register_render_model_types(TypeRegistry& registry);

}  // namespace zv
