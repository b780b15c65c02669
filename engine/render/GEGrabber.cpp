/*
 * Owns one framebuffer object for capturing into a texture. grab attaches the texture, and
 * beforeRender and afterRender bracket the drawing: they switch to that framebuffer with a
 * transparent clear, then switch back. These two must be called in pairs because they share the
 * saved binding and clear colour.
 */
#include "engine/render/GEGrabber.h"

#include "engine/platform/GELog.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBatch.h"

namespace engine {

GEGrabber::GEGrabber() : m_fbo(0), m_oldFbo(0), m_oldClearColor{0, 0, 0, 0} {
    glGenFramebuffers(1, &m_fbo);
}

GEGrabber::~GEGrabber() {
    if (m_fbo != 0) {
        glDeleteFramebuffers(1, &m_fbo);
    }
}

void GEGrabber::grab(GETexture2D* texture) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture != nullptr ? texture->getName() : 0, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        GELog("the grabber's framebuffer is not complete");
    }
    // The earlier binding is restored, so attaching leaves the current drawing target as it was. A
    // null texture attaches name 0.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GEGrabber::beforeRender(GETexture2D*) {
    // This flush comes first so quads already queued land in the previous framebuffer.
    QuadBatch::shared().flush();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GEGrabber::afterRender(GETexture2D*) {
    // This flush comes before switching back so queued quads land in the texture.
    QuadBatch::shared().flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFbo));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace engine
