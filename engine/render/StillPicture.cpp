#include "engine/render/StillPicture.h"

#include <GLES2/gl2ext.h>

#include <cstring>

#include "engine/core/GEDrawCounter.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/GENode.h"
#include "engine/core/GEOccluders.h"
#include "engine/core/GETypes.h"
#include "engine/render/FramePixels.h"
#include "engine/render/GEGLProgram.h"
#include "engine/render/GEGLStateCache.h"
#include "engine/render/GEShaderCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/QuadBuffers.h"

namespace engine {

namespace {

const Mat4 kUnmoved = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace

StillPicture::~StillPicture() { release(); }

bool StillPicture::draw(GENode* root, const GEOccluders::Box& box, bool newPicture) {
    // The picture runs from the framebuffer's corner to the viewport's far
    // corner, so that the root draws into it at the frame's own pixels (the
    // boxes draws cut with the scissor included).
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLsizei width = viewport[0] + viewport[2];
    const GLsizei height = viewport[1] + viewport[3];
    if (width <= 0 || height <= 0) {
        return false;
    }
    // A context made since holds none of the picture's names.
    if (m_framebuffer != 0 && (glIsFramebuffer(m_framebuffer) != GL_TRUE || glIsTexture(m_texture) != GL_TRUE)) {
        m_framebuffer = 0;
        m_texture = 0;
        m_kept = false;
    }
    if (newPicture) {
        if (!makeTarget(width, height)) {
            return false;
        }
    } else if (!m_kept || width != m_width || height != m_height) {
        return false;
    }
    if (newPicture || GEOccluders::area(box) > 0) {
        drawInto(root, box, newPicture);
    }
    putBack();
    return true;
}

void StillPicture::release() {
    if (m_framebuffer != 0) {
        glDeleteFramebuffers(1, &m_framebuffer);
    }
    if (m_texture != 0) {
        glStateCacheDeleteTexture(m_texture);
    }
    m_framebuffer = 0;
    m_texture = 0;
    m_width = 0;
    m_height = 0;
    m_kept = false;
}

bool StillPicture::makeTarget(GLsizei width, GLsizei height) {
    if (m_framebuffer != 0 && width == m_width && height == m_height) {
        return true;
    }
    release();
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glGenTextures(1, &m_texture);
    glStateCacheBindTexture2D(m_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Blue first where the driver has it: the layout a frame has, which the
    // software driver copies on its fastest paths.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool blueFirst = extensions != nullptr && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888") != nullptr;
    const GLenum format = blueFirst ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
    if (!complete) {
        release();
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

void StillPicture::drawInto(GENode* root, const GEOccluders::Box& box, bool newPicture) {
    QuadBatch::shared().flush();
    GLint frame = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Outside the box the picture holds what the frame would: every draw
    // there is cut away, as an unchanged draw would blend over itself.
    if (!newPicture) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        QuadBatch::shared().setCutBox(&box);
    }
    // The frame was cleared a moment ago: the picture starts as it did.
    glClear(GL_COLOR_BUFFER_BIT);
    GEOccluders& occluders = GEOccluders::shared();
    occluders.begin(FramePixels::currentTarget());
    root->findOccluders(occluders);
    root->visit();
    QuadBatch::shared().flush();
    occluders.clear();
    if (!newPicture) {
        QuadBatch::shared().setCutBox(nullptr);
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame));
    m_kept = true;
}

void StillPicture::putBack() {
    QuadBatch::shared().flush();
    GEGLProgram* program = GEShaderCache::sharedShaderCache()->programForKey(kGEShader_PositionTexture);
    if (program == nullptr) {
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, m_width, m_height);
    // Texel for pixel, over everything below: no blending.
    glStateCacheEnable(0);
    program->use();
    program->setUniformMat4Array(program->getUniformLocation(GEGLProgram::kUniformMVPMatrix), kUnmoved.mat, 1);
    glStateCacheBindTexture2D(m_texture);
    glStateCacheEnableVertexAttribs(kGEVertexAttribFlag_PosColorTex);
    const Color4B white = {255, 255, 255, 255};
    const V3F_C4B_T2F corners[4] = {
        {{-1, -1, 0}, white, {0, 0}},
        {{1, -1, 0}, white, {1, 0}},
        {{-1, 1, 0}, white, {0, 1}},
        {{1, 1, 0}, white, {1, 1}},
    };
    QuadBuffers::setClientAttributePointers(corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    incrementNumberOfDraws();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace engine
