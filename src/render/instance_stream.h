#pragma once

// Per-instance data of the meshes drawn in one pass, written on the CPU and uploaded in one go:
// the model matrix (locations 4..7), the normal matrix (8..10), the material colour (11), the
// texture scale and offset (12) and emission with shadow receiving (13). A pass appends its items
// in draw order, uploads, then draws runs of consecutive instances that share a mesh and texture.

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <vector>

namespace zv {

struct DrawItem;

struct InstanceAttribute {
    GLuint location;
    GLint size;          // floats
    std::size_t offset;  // bytes into an instance
};

class InstanceStream {
  public:
    static constexpr int kFloats = 16 + 9 + 4 + 4 + 2;
    static constexpr GLsizei kStride = kFloats * sizeof(float);
    static const std::array<InstanceAttribute, 10>& attributes();

    InstanceStream();
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    void clear() { data_.clear(); }
    // Returns the instance's byte offset in the buffer.
    std::size_t append(const DrawItem& item);
    // Sends what was appended; the previous upload stays valid for draws already issued.
    void upload();
    GLuint buffer() const { return vbo_; }
    std::size_t count() const { return data_.size() / kFloats; }

  private:
    GLuint vbo_ = 0;
    std::vector<float> data_;
};

}  // namespace zv
