#pragma once

namespace engine {

// The vertex-array-object entry points of the GL_OES_vertex_array_object
// extension, looked up once from the GL implementation. The counts and names
// are GL's GLsizei and GLuint, spelled as plain types so that this header
// needs no GL header.
struct GLVertexArrayFunctions {
    void (*genVertexArrays)(int count, unsigned int* arrays);
    void (*bindVertexArray)(unsigned int array);
    void (*deleteVertexArrays)(int count, const unsigned int* arrays);
};

// Null when the implementation has no such entry points; callers then keep
// their attribute pointers themselves.
const GLVertexArrayFunctions* glVertexArrayFunctions();

}  // namespace engine
