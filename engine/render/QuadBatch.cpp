#include "engine/render/QuadBatch.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GETexture2D.h"

namespace engine {

namespace {

// Short indices reach 65536 vertices.
constexpr std::size_t kMostQuads = 65536 / 4;

constexpr Mat4 kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace

QuadBatch& QuadBatch::shared() {
    static QuadBatch batch;
    return batch;
}

QuadBatch::~QuadBatch() {
    // Flushed at every frame's end and before every purge: nothing is left
    // at exit but on a path that never drew a frame to its end, and by then
    // there may be no GL context to release into.
    m_program = nullptr;
    m_texture = nullptr;
}

void QuadBatch::setEnabled(bool enabled) {
    if (!enabled) {
        flush();
    }
    m_enabled = enabled;
}

bool QuadBatch::sameState(GEGLProgram* program, GETexture2D* texture, unsigned int serverState,
                          BlendFunc blendFunc) const {
    return program == m_program && texture == m_texture && serverState == m_serverState &&
           blendFunc.src == m_blendFunc.src && blendFunc.dst == m_blendFunc.dst;
}

void QuadBatch::hold(GEGLProgram* program, GETexture2D* texture) {
    // Neither may go while quads that draw with them wait.
    program->retain();
    if (texture != nullptr) {
        texture->retain();
    }
    m_program = program;
    m_texture = texture;
}

void QuadBatch::letGo() {
    GEGLProgram* program = m_program;
    GETexture2D* texture = m_texture;
    m_program = nullptr;
    m_texture = nullptr;
    m_vertices.clear();
    m_indices.clear();
    if (texture != nullptr) {
        texture->release();
    }
    if (program != nullptr) {
        program->release();
    }
}

bool QuadBatch::add(const V3F_C4B_T2F_Quad* quads, unsigned int count, Corners corners, GEGLProgram* program,
                    GETexture2D* texture, unsigned int serverState, BlendFunc blendFunc) {
    if (!m_enabled || program == nullptr || count > kMostQuads) {
        return false;
    }
    Mat4 mvp;
    matrixGetModelViewProjection(&mvp);
    const float* m = mvp.mat;
    const auto toClip = [m](const V3F_C4B_T2F& corner) {
        const Vertex3F& v = corner.vertices;
        return ClipVertex{m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14],
                          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15], corner.colors, corner.texCoords};
    };
    if (count == 1 && coversMuchOfTheView({toClip(quads->tl), toClip(quads->bl), toClip(quads->tr), toClip(quads->br)})) {
        return false;
    }
    if (!m_vertices.empty() &&
        (!sameState(program, texture, serverState, blendFunc) || m_vertices.size() / 4 + count > kMostQuads)) {
        flush();
    }
    if (m_vertices.empty()) {
        hold(program, texture);
        m_serverState = serverState;
        m_blendFunc = blendFunc;
    }
    // The strip's second triangle is bl tr br from tr; the atlas's from br.
    static constexpr GLushort kStrip[6] = {0, 1, 2, 2, 1, 3};
    static constexpr GLushort kAtlas[6] = {0, 1, 2, 3, 2, 1};
    const GLushort* pattern = corners == Corners::kStrip ? kStrip : kAtlas;
    for (const V3F_C4B_T2F_Quad* quad = quads; quad != quads + count; ++quad) {
        const auto first = static_cast<GLushort>(m_vertices.size());
        for (int i = 0; i < 6; ++i) {
            m_indices.push_back(static_cast<GLushort>(first + pattern[i]));
        }
        for (const V3F_C4B_T2F* corner : {&quad->tl, &quad->bl, &quad->tr, &quad->br}) {
            m_vertices.push_back(toClip(*corner));
        }
    }
    return true;
}

bool QuadBatch::coversMuchOfTheView(const std::array<ClipVertex, 4>& corners) {
    // The view spans two units each way between the planes; a sixteenth of
    // it is a quarter of a unit squared.
    float left = 1.0f;
    float right = -1.0f;
    float bottom = 1.0f;
    float top = -1.0f;
    for (const ClipVertex& corner : corners) {
        if (!(corner.w > 0.0f)) {
            return true;
        }
        const float x = std::max(-1.0f, std::min(1.0f, corner.x / corner.w));
        const float y = std::max(-1.0f, std::min(1.0f, corner.y / corner.w));
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    return (right - left) * (top - bottom) >= 0.25f;
}

void QuadBatch::flush() {
    if (m_vertices.empty()) {
        return;
    }
    glStateCacheEnable(m_serverState);
    m_program->use();
    m_program->setUniformMat4Array(m_program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), kIdentity.mat, 1);
    glStateCacheBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    glStateCacheBindTexture2D(m_texture != nullptr ? m_texture->getName() : 0);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);

    // The vertices live in client memory: no buffer may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei kStride = sizeof(ClipVertex);
    const auto* base = reinterpret_cast<const unsigned char*>(m_vertices.data());
    glVertexAttribPointer(kGEVertexAttrib_Position, 4, GL_FLOAT, GL_FALSE, kStride, base + offsetof(ClipVertex, x));
    glVertexAttribPointer(kGEVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ClipVertex, texCoords));
    glVertexAttribPointer(kGEVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(ClipVertex, colors));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_SHORT, m_indices.data());
    incrementNumberOfDraws();
    letGo();
}

}  // namespace engine
