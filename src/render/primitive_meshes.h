#pragma once

// The primitive meshes scene data names, sized as common editors size them so a scale in scene
// data means the same thing:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1
//   cylinder  diameter 1, height 2, along y
//   capsule   diameter 1, height 2 (caps included), along y
//   plane     10 x 10 in x and z, facing +y, texture coordinates 0..1 over it
//   quad      1 x 1 in x and y, facing -z (towards a camera that looks along +z)
// and the shapes of shaped_meshes.h (rounded_box, bevelled_box, tyre, rim, tank, mudguard, tube, log,
// barrel).
// `segments` sets how round the round ones are (the quality level's detail).

#include <string_view>

#include "render/mesh_data.h"

namespace zv {

bool is_primitive_mesh(std::string_view name);
// Whether its detail follows `segments` (and so the distance it is seen from).
bool is_round_primitive(std::string_view name);
// The primitive of that name; an empty mesh for a name that is not one.
MeshData make_primitive_mesh(std::string_view name, int segments);

// Inline triangles of a MeshRenderer: missing normals are computed (smooth), missing texture
// coordinates are taken from x and z at one repeat per 10 m (terrain), missing colours are white.
// Indices that point past the vertices drop their triangle.
MeshData make_inline_mesh(const std::vector<Vec3>& vertices, const std::vector<Vec3>& normals,
                          const std::vector<Vec2>& uvs, const std::vector<int>& indices,
                          const std::vector<Vec4>& colors);

}  // namespace zv
