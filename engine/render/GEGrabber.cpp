#include "engine/render/GEGrabber.h"

#include "engine/platform/GELog.h"
#include "engine/render/GETexture2D.h"

namespace engine {

GEGrabber::GEGrabber() : m_FBO(0), m_oldFBO(0), m_oldClearColor{0, 0, 0, 0} {
    glGenFramebuffers(1, &m_FBO);
}

GEGrabber::~GEGrabber() {
    if (m_FBO != 0) {
        glDeleteFramebuffers(1, &m_FBO);
    }
}

void GEGrabber::grab(GETexture2D* texture) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture != nullptr ? texture->getName() : 0, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        GELog("the grabber's framebuffer is not complete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GEGrabber::beforeRender(GETexture2D*) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_FBO);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m_oldClearColor);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GEGrabber::afterRender(GETexture2D*) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    glClearColor(m_oldClearColor[0], m_oldClearColor[1], m_oldClearColor[2], m_oldClearColor[3]);
}

}  // namespace engine
