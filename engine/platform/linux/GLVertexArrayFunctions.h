#pragma once

#include <GLES2/gl2.h>

namespace engine {

// The vertex-array-object entry points of the GL_OES_vertex_array_object
// extension, looked up once from the GL implementation.
struct GLVertexArrayFunctions {
    void (*genVertexArrays)(GLsizei count, GLuint* arrays);
    void (*bindVertexArray)(GLuint array);
    void (*deleteVertexArrays)(GLsizei count, const GLuint* arrays);
};

// Null when the implementation has no such entry points; callers then keep
// their attribute pointers themselves.
const GLVertexArrayFunctions* glVertexArrayFunctions();

}  // namespace engine
