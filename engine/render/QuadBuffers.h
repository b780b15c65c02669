#pragma once

#include <GLES2/gl2.h>

namespace engine {

struct GLVertexArrayFunctions;
struct V3F_C4B_T2F;
struct V3F_C4B_T2F_Quad;

// GL plumbing shared by everything that draws runs of textured quads
// (the texture atlas, particle quads): the fixed index pattern, the vertex
// layout and the buffer names.
namespace QuadBuffers {

constexpr unsigned int kIndicesPerQuad = 6;

// Two triangles per quad: 0 1 2, 3 2 1.
void fillIndices(GLushort* indices, unsigned int quadCount);
// Points the three attributes at interleaved V3F_C4B_T2F vertices in the
// bound array buffer; positionComponents is 3, or 2 for flat quads.
void setAttributePointers(GLint positionComponents);
// Points the three attributes at interleaved V3F_C4B_T2F vertices in client
// memory, unbinding the array buffer that would take the pointers for offsets.
void setClientAttributePointers(const V3F_C4B_T2F* vertices);
// Enables the three attributes, then points them as above: what a vertex
// array object records.
void bindAttributePointers(GLint positionComponents);
// Makes the two buffers and uploads quadCount quads and their indices. With
// vertex array functions it also makes a vertex array object that records the
// attribute pointers (positionComponents as for bindAttributePointers).
// Leaves no buffer and no vertex array bound.
void createBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions,
                   const V3F_C4B_T2F_Quad* quads, const GLushort* indices, unsigned int quadCount,
                   GLint positionComponents);
// Draws indexCount indices from indexOffset of the element buffer: through
// the vertex array object when there is one, otherwise with the attribute
// pointers set anew. Leaves nothing bound.
void drawElements(const GLuint buffers[2], GLuint vertexArray, const GLVertexArrayFunctions* functions,
                  GLsizei indexCount, const void* indexOffset, GLint positionComponents);
// Deletes the two buffers and the vertex array object, and zeroes the names.
void deleteBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions);

}  // namespace QuadBuffers

}  // namespace engine
