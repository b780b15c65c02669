#include "engine/render/QuadBuffers.h"

#include <cstddef>

#include "engine/render/GEGLStateCache.h"
#include "engine/core/GETypes.h"
#include "engine/platform/GLVertexArrayFunctions.h"

namespace engine {
namespace QuadBuffers {

void fillIndices(GLushort* indices, unsigned int quadCount) {
    for (unsigned int i = 0; i < quadCount; ++i) {
        GLushort* slot = indices + static_cast<std::size_t>(i) * kIndicesPerQuad;
        const auto first = static_cast<GLushort>(i * 4);
        slot[0] = first;
        slot[1] = static_cast<GLushort>(first + 1);
        slot[2] = static_cast<GLushort>(first + 2);
        slot[3] = static_cast<GLushort>(first + 3);
        slot[4] = static_cast<GLushort>(first + 2);
        slot[5] = static_cast<GLushort>(first + 1);
    }
}

void bindAttributePointers(GLint positionComponents) {
    glEnableVertexAttribArray(kGEVertexAttrib_Position);
    glEnableVertexAttribArray(kGEVertexAttrib_Color);
    glEnableVertexAttribArray(kGEVertexAttrib_TexCoords);
    glVertexAttribPointer(kGEVertexAttrib_Position, positionComponents, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(V3F_C4B_T2F),
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
}

void deleteBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions) {
    if (buffers[0] != 0 || buffers[1] != 0) {
        glDeleteBuffers(2, buffers);
        buffers[0] = 0;
        buffers[1] = 0;
    }
    if (*vertexArray != 0) {
        if (functions != nullptr) {
            functions->deleteVertexArrays(1, vertexArray);
        }
        *vertexArray = 0;
    }
}

}  // namespace QuadBuffers
}  // namespace engine
