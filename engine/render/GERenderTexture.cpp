/*
 * Creates an offscreen framebuffer whose colour attachment is a GETexture2D, optionally with a
 * depth or depth-and-stencil renderbuffer, and shows that texture through a child sprite.
 * initWithWidthAndHeight sizes the storage in pixels, rounding it up to powers of two when the
 * configuration lacks NPOT support, and then rebinds the framebuffer and renderbuffer that were
 * bound before it ran. begin flushes the shared quad batch, pushes the matrix stack, sets a
 * viewport and orthographic projection for the texture, and binds the framebuffer. end flushes
 * again, rebinds the framebuffer saved by begin, pops the matrix and re-applies the director's
 * projection.
 */
#include "engine/render/GERenderTexture.h"

#include <memory>
#include <new>

#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEMatrixStack.h"
#include "engine/core/PowerOfTwo.h"
#include "engine/platform/GELog.h"
#include "engine/render/BlendFuncs.h"
#include "engine/render/GEConfiguration.h"
#include "engine/render/GESprite.h"
#include "engine/render/GETexture2D.h"
#include "engine/render/QuadBatch.h"

namespace engine {

GERenderTexture::GERenderTexture()
    : m_sprite(nullptr),
      m_fbo(0),
      m_depthRenderBuffer(0),
      m_oldFBO(0),
      m_texture(nullptr),
      m_pixelFormat(kGETexture2DPixelFormat_RGBA8888) {}

// Zero names mean init never got far enough to create them, so nothing is deleted; the sprite and
// texture are not touched here.
GERenderTexture::~GERenderTexture() {
    if (m_fbo != 0) {
        glDeleteFramebuffers(1, &m_fbo);
    }
    if (m_depthRenderBuffer != 0) {
        glDeleteRenderbuffers(1, &m_depthRenderBuffer);
    }
}

GERenderTexture* GERenderTexture::create(int width, int height) {
    return createInitialised<GERenderTexture>([&](GERenderTexture* texture) {
        return texture->initWithWidthAndHeight(width, height, kGETexture2DPixelFormat_RGBA8888, 0);
    });
}

bool GERenderTexture::initWithWidthAndHeight(int width, int height, int pixelFormat, GLenum depthStencilFormat) {
    if (width <= 0 || height <= 0) {
        GELog("a render texture of %d x %d points is refused", width, height);
        return false;
    }
    // Only whole scale factors change the size: 1.5 keeps it.
    const auto scale = static_cast<unsigned int>(GEDirector::sharedDirector()->getContentScaleFactor());
    // Example: 100 x 60 points at scale 2 gives 200 x 120 pixels.
    const unsigned int pixelsWide = static_cast<unsigned int>(width) * scale;
    const unsigned int pixelsHigh = static_cast<unsigned int>(height) * scale;

    // The binding in place now is recorded so init can rebind it when it finishes.
    GLint oldFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    m_oldFBO = oldFramebuffer;

    unsigned int storageWide = pixelsWide;
    unsigned int storageHigh = pixelsHigh;
    // Without NPOT support the storage grows to the next powers of two, so 200 x 120 becomes 256 x
    // 128, while the content size passed below stays 200 x 120.
    if (!GEConfiguration::sharedConfiguration()->isSupportsNPOT()) {
        storageWide = nextPowerOfTwo(storageWide);
        storageHigh = nextPowerOfTwo(storageHigh);
    }

    // Four bytes per pixel whatever the pixel format; 256 x 128 needs 131072 zeroed bytes, from
    // which the texture is initialised.
    const std::size_t bytes = static_cast<std::size_t>(storageWide) * storageHigh * 4;
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bytes]());
    if (!pixels) {
        GELog("no memory for a render texture of %u x %u pixels", storageWide, storageHigh);
        return false;
    }
    m_pixelFormat = pixelFormat;
    m_texture = new GETexture2D();
    if (!m_texture->initWithData(pixels.get(), pixelFormat, storageWide, storageHigh,
                                  GESize(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)))) {
        GELog("a render texture's texture could not be made");
        m_texture->release();
        m_texture = nullptr;
        return false;
    }
    // The staging buffer is freed as soon as the texture has been made from it.
    pixels.reset();

    // Saved so the renderbuffer bound before init can be rebound at its end.
    GLint oldRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);

    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);

    if (depthStencilFormat != 0) {
        glGenRenderbuffers(1, &m_depthRenderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthRenderBuffer);
        // The renderbuffer takes the storage size, not the content size, so it matches the whole
        // colour texture.
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, static_cast<GLsizei>(storageWide),
                              static_cast<GLsizei>(storageHigh));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderBuffer);
        // With the combined format, one renderbuffer serves as both the depth and the stencil
        // attachment.
        if (depthStencilFormat == kDepth24Stencil8) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthRenderBuffer);
        }
    }

    m_texture->setNearestTexParameters();

    m_sprite = GESprite::createWithTexture(m_texture);
    // The sprite keeps the texture from here on.
    m_texture->release();
    m_sprite->setScaleY(-1.0f);
    addChild(m_sprite);
    m_sprite->setBlendFunc(kBlendPremultiplied);

    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderbuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    return true;
}

void GERenderTexture::begin() {
    // Queued quads belong to the framebuffer drawn before.
    QuadBatch::shared().flush();
    matrixPush();
    const GESize& texturePixels = m_texture->getContentSizeInPixels();
    const GESize windowPixels = GEDirector::sharedDirector()->getWinSizeInPixels();
    // The viewport covers only the content size in pixels, so any power-of-two padding in the
    // storage is left out.
    glViewport(0, 0, static_cast<GLsizei>(texturePixels.width), static_cast<GLsizei>(texturePixels.height));

    // The window's projection, scaled so that the texture's own size in
    // points fills the framebuffer.
    const float widthRatio = windowPixels.width / texturePixels.width;
    // Example: a 960 x 640 window and a 200 x 120 texture give ratios 4.8 and about 5.33, so the
    // ortho box spans about plus or minus 0.208 by 0.1875.
    const float heightRatio = windowPixels.height / texturePixels.height;
    Mat4 ortho;
    mat4Orthographic(&ortho, -1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio, -1.0f,
                     1.0f);
    matrixMultiply(&ortho);

    // The binding is read again here, so end returns to whatever was bound at begin, not at init.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    m_texture->markContentChanged();
}

void GERenderTexture::end() {
    // Flushed before unbinding, so quads queued between begin and end are drawn into the texture.
    QuadBatch::shared().flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_oldFBO));
    matrixPop();
    GEDirector* director = GEDirector::sharedDirector();
    // Re-applying the director's own projection replaces the projection that begin set up for the
    // texture.
    director->setProjection(director->getProjection());
}

GESprite* GERenderTexture::getSprite() {
    return m_sprite;
}

// Only the pointer changes: the child added in init stays in the node, and the new sprite is not
// added as a child.
void GERenderTexture::setSprite(GESprite* sprite) {
    m_sprite = sprite;
}

}  // namespace engine
