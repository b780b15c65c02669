#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GEObject.h"

namespace engine {

class GETexture2D;

// Captures what a node draws into a texture: while it is active the
// framebuffer that holds the texture is bound and starts transparent.
class GEGrabber : public GEObject {
public:
    GEGrabber();
    ~GEGrabber() override;

    // Attaches the texture to the grabber's framebuffer.
    void grab(GETexture2D* texture);
    void beforeRender(GETexture2D* texture);
    void afterRender(GETexture2D* texture);

    GLuint getFramebuffer() const { return m_fbo; }

private:
    GLuint m_fbo;
    GLint m_oldFbo;
    GLfloat m_oldClearColor[4];
};

}  // namespace engine
