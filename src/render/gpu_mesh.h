#pragma once

// A mesh on the GPU: one vertex array with interleaved position, normal, texture coordinate and
// colour (attribute locations 0..3, as every scene shader declares them) and 16-bit indices, or
// 32-bit ones for a mesh of more than 65536 vertices.
// Meshes are drawn instanced: each instance's model matrix, normal matrix and material come from
// a second buffer (locations 4..13, see instance_stream.h), so every copy of a mesh with the same
// texture is one draw call, which is what a software rasteriser and a phone's driver both want.

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

#include "render/mesh_data.h"

namespace zv {

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void upload(const MeshData& data);
    // `count` instances whose data starts `offset` bytes into `instances`.
    void draw_instanced(GLuint instances, std::size_t offset, int count) const;
    bool empty() const { return index_count_ == 0; }
    int triangles() const { return index_count_ / 3; }

    // Bounds in the mesh's own space: a sphere around the box's centre.
    Vec3 centre() const { return centre_; }
    float radius() const { return radius_; }
    bool cull_back_faces() const { return cull_back_faces_; }
    // Ground tiles (grid_lod.h) know their steepest slope, as its cosine; other meshes say -1.
    float ground_slope_cos() const { return ground_slope_cos_; }
    void set_ground_slope_cos(float c) { ground_slope_cos_ = c; }
    std::size_t bytes() const { return bytes_; }

  private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei index_count_ = 0;
    GLenum index_type_ = GL_UNSIGNED_INT;  // 16 bits where every vertex can be reached so
    Vec3 centre_{0.0f};
    float radius_ = 0.0f;
    bool cull_back_faces_ = true;
    float ground_slope_cos_ = -1.0f;
    std::size_t bytes_ = 0;
};

}  // namespace zv
