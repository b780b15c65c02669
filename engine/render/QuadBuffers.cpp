/*
 * Builds, draws and frees the GL buffers for runs of interleaved V3F_C4B_T2F quads. fillIndices
 * writes the shared element pattern. createBuffers uploads quads and indices into an array buffer
 * and an element buffer, and can record the attribute setup in a vertex array object. drawElements
 * draws either through that object or by pointing the attributes again on each call. deleteBuffers
 * frees everything. Every call takes the array-buffer name at buffers[0] and the element-buffer
 * name at buffers[1], and drawElements picks its path from whether createBuffers made a vertex
 * array.
 */
#include "engine/render/QuadBuffers.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/GETypes.h"
#include "engine/platform/GLVertexArrayFunctions.h"
#include "engine/render/GEGLStateCache.h"

namespace engine {
namespace QuadBuffers {

// indices must have room for quadCount * 6 entries. Each quad's four vertices start at i * 4, so
// quad 2 gives 8 9 10 11 10 9. The values fit in GLushort only while i * 4 + 3 stays at or below
// 65535, which allows at most 16384 quads.
void fillIndices(GLushort* indices, unsigned int quadCount) {
    for (unsigned int i = 0; i < quadCount; ++i) {
        // The cast makes the offset multiply at pointer width rather than in unsigned int.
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

namespace {

// base is 0 for offsets into the bound array buffer.
void pointAttributesAt(std::uintptr_t base, GLint positionComponents) {
    // The stride is a whole vertex because position, colour and texture coordinates are
    // interleaved in one struct.
    constexpr GLsizei kStride = sizeof(V3F_C4B_T2F);
    // The same value is a byte offset when an array buffer is bound, or a client address when none
    // is, so base plus field offset serves both cases.
    auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(kGEVertexAttrib_Position, positionComponents, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(V3F_C4B_T2F, vertices)));
    // Normalised bytes, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          at(offsetof(V3F_C4B_T2F, colors)));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          at(offsetof(V3F_C4B_T2F, texCoords)));
}

}  // namespace

void setAttributePointers(GLint positionComponents) { pointAttributesAt(0, positionComponents); }

void setClientAttributePointers(const V3F_C4B_T2F* vertices) {
    // While an array buffer is bound, GL reads the pointer argument as an offset into it, so the
    // client address would be misread.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    pointAttributesAt(reinterpret_cast<std::uintptr_t>(vertices), 3);
}

void bindAttributePointers(GLint positionComponents) {
    glEnableVertexAttribArray(kGEVertexAttrib_Position);
    glEnableVertexAttribArray(kGEVertexAttrib_Color);
    glEnableVertexAttribArray(kGEVertexAttrib_TexCoords);
    setAttributePointers(positionComponents);
}

// The vertex array is bound before anything else so that the attribute pointers and the
// element-buffer binding set below are recorded into it.
void createBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions,
                   const V3F_C4B_T2F_Quad* quads, const GLushort* indices, unsigned int quadCount,
                   GLint positionComponents) {
    if (functions != nullptr) {
        functions->genVertexArrays(1, vertexArray);
        functions->bindVertexArray(*vertexArray);
    }
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // The size is in bytes; for example, 10 quads upload 10 * sizeof(V3F_C4B_T2F_Quad).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(V3F_C4B_T2F_Quad) * quadCount), quads,
                 GL_DYNAMIC_DRAW);
    // Without a vertex array the pointers are not set here; drawElements sets them on every draw
    // instead.
    if (functions != nullptr) {
        bindAttributePointers(positionComponents);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(GLushort) * kIndicesPerQuad * quadCount),
                 indices, GL_STATIC_DRAW);
    // The vertex array is unbound before the element buffer is unbound, because unbinding the
    // element buffer while the vertex array is still bound would erase the binding it recorded.
    if (functions != nullptr) {
        functions->bindVertexArray(0);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void drawElements(const GLuint buffers[2], GLuint vertexArray, const GLVertexArrayFunctions* functions,
                  GLsizei indexCount, const void* indexOffset, GLint positionComponents) {
    // A nonzero vertexArray exists only when createBuffers had functions, and functions is
    // dereferenced here unchecked, so callers must pass the same non-null functions.
    if (vertexArray != 0) {
        functions->bindVertexArray(vertexArray);
        // indexOffset is a byte offset into the element buffer; starting at quad 3 means 3 * 6 * 2
        // = 36.
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indexOffset);
        functions->bindVertexArray(0);
        return;
    }
    // Without vertex array objects the pointers are set on every draw.
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);
    // The array buffer must be bound before setAttributePointers, because the pointers are taken
    // as offsets into whatever buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    setAttributePointers(positionComponents);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, indexOffset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void deleteBuffers(GLuint buffers[2], GLuint* vertexArray, const GLVertexArrayFunctions* functions) {
    // When both names are already 0 the delete call is skipped, so calling this twice is harmless.
    if (buffers[0] != 0 || buffers[1] != 0) {
        glDeleteBuffers(2, buffers);
        buffers[0] = 0;
        buffers[1] = 0;
    }
    if (*vertexArray != 0) {
        // Without functions the name is only zeroed, not deleted.
        if (functions != nullptr) {
            functions->deleteVertexArrays(1, vertexArray);
        }
        *vertexArray = 0;
    }
}

}  // namespace QuadBuffers
}  // namespace engine
