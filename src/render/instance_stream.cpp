/*
 * Packs each draw item into 35 consecutive floats on the CPU, then copies the whole array into one
 * GL vertex buffer. The attribute table gives the byte layout that append() writes, so the two
 * must change together. Constructing, uploading and destroying need a current GL context.
 */
#include "render/instance_stream.h"

#include <cmath>

#include "render/frame_scene.h"

namespace zv {

const std::array<InstanceAttribute, 10>& InstanceStream::attributes() {
    static const std::array<InstanceAttribute, 10> list = {{
        {4, 4, 0},
        {5, 4, 4 * sizeof(float)},
        {6, 4, 8 * sizeof(float)},
        {7, 4, 12 * sizeof(float)},
        {8, 3, 16 * sizeof(float)},
        {9, 3, 19 * sizeof(float)},
        {10, 3, 22 * sizeof(float)},
        {11, 4, 25 * sizeof(float)},
        {12, 4, 29 * sizeof(float)},
        {13, 2, 33 * sizeof(float)},
    }};
    return list;
}

InstanceStream::InstanceStream() { glGenBuffers(1, &vbo_); }

InstanceStream::~InstanceStream() { glDeleteBuffers(1, &vbo_); }

std::size_t InstanceStream::append(const DrawItem& item) {
    // Taken before the inserts, so it is where this item starts: 0 for the first, 140 for the
    // second.
    std::size_t offset = data_.size() * sizeof(float);
    const DrawMaterial& r = item.material;
    const float* m = &item.model[0][0];
    data_.insert(data_.end(), m, m + 16);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale. A
    // uniform scale of 0.001 gives a determinant near 1e-9 and is still inverted.
    glm::mat3 linear(item.model);
    // A flattened object (a scale of 0) has no inverse; its normals are left as they are.
    glm::mat3 normal = std::fabs(glm::determinant(linear)) > 1e-12f
                           ? glm::transpose(glm::inverse(linear))
                           : glm::mat3(1.0f);
    const float* n = &normal[0][0];
    data_.insert(data_.end(), n, n + 9);
    data_.insert(data_.end(),
                 {r.color.r, r.color.g, r.color.b, r.color.a, r.uv_transform.x, r.uv_transform.y,
                  r.uv_transform.z, r.uv_transform.w, r.emission, r.receive_shadows ? 1.0f : 0.0f});
    return offset;
}

void InstanceStream::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)),
                 data_.data(), GL_STREAM_DRAW);
}

}  // namespace zv
