#pragma once

#include <GLES2/gl2.h>

namespace engine {

struct GLVertexArrayFunctions;

// GL plumbing shared by everything that draws runs of textured quads
// (the texture atlas, particle quads): the fixed index pattern, the vertex
// layout and the buffer names.
namespace QuadBuffers {

constexpr unsigned int kIndicesPerQuad = 6;

// Two triangles per quad: 0 1 2, 3 2 1.
void fillIndices(GLushort* indices, unsigned int quadCount);
// Points the three attributes at interleaved V3F_C4B_T2F vertices in the
// bound array buffer; positionComponents is 3, or 2 for flat quads.
void bindAttributePointers(GLint positionComponents);
// Deletes the two buffers and the vertex array object, and zeroes the names.
void deleteBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions);

}  // namespace QuadBuffers

}  // namespace engine
