#pragma once

// Vertex arrays whose vertices are runs of floats, one attribute after the other (the interface
// batch, the lens flares): attribute i takes sizes[i] floats, in order, from location 0.

#include <initializer_list>

namespace zv {

// Sets up the bound vertex array for the bound buffer; returns the vertex size in floats.
int bind_float_vertex_layout(std::initializer_list<int> sizes);

}  // namespace zv
