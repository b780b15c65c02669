/*
 * Looks up the three OES vertex-array entry points through EGL once, on the first call, and hands
 * out the table only when every one of them was found.
 */
#include "engine/platform/linux/GLVertexArrayFunctions.h"

#include <EGL/egl.h>

namespace engine {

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
    // A function-local static is initialised once, and thread-safely. complete is set as a side
    // effect of that single initialisation, so later calls only read it.
    static const GLVertexArrayFunctions functions = loadFunctions(&complete);
    return complete ? &functions : nullptr;
}

}  // namespace engine
