/*
 * Resolves the OES vertex-array entry points through eglGetProcAddress on the first call and
 * returns the shared table, or null when any of the three is missing.
 */
#include "engine/platform/GLVertexArrayFunctions.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <type_traits>

namespace engine {

// The lookups below cast eglGetProcAddress results to the interface's pointer types, which holds
// only if GLsizei and GLuint are exactly these plain types.
static_assert(std::is_same_v<GLsizei, int> && std::is_same_v<GLuint, unsigned int>,
              "the interface spells GL's counts and names as plain types");

namespace {

template <typename Function>
Function lookUp(const char* name) {
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

GLVertexArrayFunctions loadFunctions(bool* complete) {
    GLVertexArrayFunctions functions = {
        lookUp<decltype(GLVertexArrayFunctions::genVertexArrays)>("glGenVertexArraysOES"),
        lookUp<decltype(GLVertexArrayFunctions::bindVertexArray)>("glBindVertexArrayOES"),
        lookUp<decltype(GLVertexArrayFunctions::deleteVertexArrays)>("glDeleteVertexArraysOES"),
    };
    *complete = functions.genVertexArrays != nullptr && functions.bindVertexArray != nullptr &&
                functions.deleteVertexArrays != nullptr;
    return functions;
}

}  // namespace

const GLVertexArrayFunctions* glVertexArrayFunctions() {
    static bool complete = false;
    static const GLVertexArrayFunctions functions = loadFunctions(&complete);
    return complete ? &functions : nullptr;
}

}  // namespace engine
