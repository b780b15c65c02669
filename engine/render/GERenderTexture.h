#pragma once

#include <GLES2/gl2.h>

#include "engine/core/GENode.h"

namespace engine {

class GESprite;
class GETexture2D;

// A node with an offscreen framebuffer whose colour attachment is a texture:
// between begin() and end() every draw lands in the texture, which the child
// sprite then shows the right way up.
class GERenderTexture : public GENode {
public:
    // The depth-and-stencil format that is attached as a stencil buffer too.
    static constexpr GLenum kDepth24Stencil8 = 0x88F0;

    GERenderTexture();
    ~GERenderTexture() override;

    // RGBA8888 without a depth buffer; null when it cannot be made.
    static GERenderTexture* create(int width, int height);

    // Sizes in points; depthStencilFormat 0 means no depth buffer.
    bool initWithWidthAndHeight(int width, int height, int pixelFormat, GLenum depthStencilFormat);

    // Used in pairs; begin does not clear.
    void begin();
    void end();

    virtual GESprite* getSprite();
    // Not retained: the sprite is held as a child.
    virtual void setSprite(GESprite* sprite);

    GETexture2D* getTexture() const { return m_texture; }
    GLuint getFramebuffer() const { return m_fbo; }
    GLuint getDepthRenderBuffer() const { return m_depthRenderBuffer; }

private:
    GESprite* m_sprite;
    GLuint m_fbo;
    GLuint m_depthRenderBuffer;
    GLint m_oldFBO;
    GETexture2D* m_texture;
    int m_pixelFormat;
};

}  // namespace engine
