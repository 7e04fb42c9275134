/*
 * Copies a mesh into GL buffers and draws many instances of it. upload records the per-vertex
 * layout once in the vertex array and may be called again to replace the contents; draw_instanced
 * then points the instance attributes at a caller's buffer before each draw. Both need the GL
 * context current.
 */
#include "render/gpu_mesh.h"

#include <vector>

#include "render/instance_stream.h"

namespace zv {

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::upload(const MeshData& data) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // A divisor of 1 steps these once per instance. They get no pointers here, because
        // draw_instanced sets them for each run.
        for (const InstanceAttribute& a : InstanceStream::attributes()) {
            glEnableVertexAttribArray(a.location);
            glVertexAttribDivisor(a.location, 1);
        }
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // vbo_ is bound again.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // Indices in 16 bits where the vertices allow: half the index buffer, which a software
    // renderer keeps in the process's memory.
    std::size_t index_bytes = sizeof(std::uint32_t);
    // 65536 vertices have 65535 as their highest index, which still fits 16 bits; one more vertex
    // needs 32.
    if (data.vertices.size() <= 0x10000) {
        std::vector<std::uint16_t> narrow(data.indices.begin(), data.indices.end());
        index_bytes = sizeof(std::uint16_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * index_bytes),
                     narrow.data(), GL_STATIC_DRAW);
        index_type_ = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * index_bytes),
                     data.indices.data(), GL_STATIC_DRAW);
        index_type_ = GL_UNSIGNED_INT;
    }
    // Unbound so that a later index buffer binding elsewhere can't replace this mesh's.
    glBindVertexArray(0);
    index_count_ = static_cast<GLsizei>(data.indices.size());
    centre_ = (data.bounds_min + data.bounds_max) * 0.5f;
    // Half the box's diagonal: a box of 6 by 8 by 0 gives 5.
    radius_ = glm::length(data.bounds_max - data.bounds_min) * 0.5f;
    cull_back_faces_ = data.cull_back_faces;
    bytes_ = data.vertices.size() * sizeof(MeshVertex) + data.indices.size() * index_bytes;
}

void GpuMesh::draw_instanced(GLuint instances, std::size_t offset, int count) const {
    // Also covers a mesh never uploaded, whose vao_ is still 0.
    if (!index_count_ || count <= 0) return;
    glBindVertexArray(vao_);
    // glVertexAttribPointer captures the buffer bound at that moment, so this comes before the
    // loop; locations 0 to 3 keep vbo_.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Without a base instance in GL 3.3 and GLES 3.0, each run points the attributes at its slice.
    for (const InstanceAttribute& a : InstanceStream::attributes())
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, InstanceStream::kStride,
                              reinterpret_cast<void*>(offset + a.offset));
    glDrawElementsInstanced(GL_TRIANGLES, index_count_, index_type_, nullptr, count);
}

}  // namespace zv
