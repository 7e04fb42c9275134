/*
 * Sums the sizes first, because each attribute call needs the whole stride, then places the
 * attributes one by one.
 */
#include "render/float_vertex_layout.h"

#include <epoxy/gl.h>

namespace zv {

int bind_float_vertex_layout(std::initializer_list<int> sizes) {
    int total = 0;
    for (int s : sizes) total += s;
    const GLsizei stride = total * static_cast<GLsizei>(sizeof(float));
    GLuint location = 0;
    int offset = 0;
    for (int s : sizes) {
        glEnableVertexAttribArray(location);
        // Sizes {2, 2, 4} give a 32-byte stride and byte offsets 0, 8 and 16.
        glVertexAttribPointer(
            location, s, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
        offset += s;
        ++location;
    }
    return total;
}

}  // namespace zv
