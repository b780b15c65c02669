#pragma once

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/EAGLViewBackend.h"

namespace engine {

// A GL view with no screen: EGL on Mesa's surfaceless platform, a GL ES 2.0
// context with no window surface, and a framebuffer object of the requested
// size that stands in for the screen. An RGBA8 view keeps its colour blue
// first, as a window's is, where the driver offers that layout.
class HeadlessEGLBackend : public EAGLViewBackend {
public:
    // Null, with the reason logged, when EGL or the context cannot be had.
    // colourFormat is GL_RGBA8_OES or GL_RGB565; depthFormat 0 for no depth buffer.
    static std::unique_ptr<HeadlessEGLBackend> create(GLenum colourFormat, GLenum depthFormat);
    // Opens the GL driver as the first view of this size would, so that a
    // broken set-up is told before anything starts: why it cannot be opened
    // ("eglInitialize failed (EGL error 0x3001)"), or empty when it can.
    static std::string driverProblem(int viewWidth, int viewHeight);
    ~HeadlessEGLBackend() override;

    bool resizeSurface(int widthInPixels, int heightInPixels) override;
    int getBackingWidth() const override { return m_backingWidth; }
    int getBackingHeight() const override { return m_backingHeight; }
    bool makeCurrent() override;
    void present() override;
    bool readPixels(std::vector<unsigned char>* rgba, int* width, int* height) override;
    bool supportsContentScale() const override { return true; }

    // While set, frames go to a one-pixel framebuffer of the same formats:
    // every draw call still runs, but no pixel is shaded that nobody reads.
    // Cleared, the view's own framebuffer is the target again.
    bool setFramesUnread(bool unread);
    bool areFramesUnread() const override { return m_framesUnread; }

    HeadlessEGLBackend(const HeadlessEGLBackend&) = delete;
    HeadlessEGLBackend& operator=(const HeadlessEGLBackend&) = delete;

private:
    HeadlessEGLBackend(GLenum colourFormat, GLenum depthFormat);
    bool initContext();
    // A framebuffer object and its attachments; 0 for names not made. The
    // colour is a renderbuffer, or a texture when it is laid out blue first.
    struct RenderTarget {
        GLuint framebuffer = 0;
        GLuint colour = 0;
        GLuint colourTexture = 0;
        GLuint depth = 0;
    };

    // Gives the target storage of this size in the view's formats, making
    // its names on first use; leaves it bound. False when it is incomplete.
    bool allocate(RenderTarget& target, int widthInPixels, int heightInPixels);
    void allocateColour(RenderTarget& target, int widthInPixels, int heightInPixels);
    static void release(RenderTarget& target);
    void deleteFramebuffer();
    GLuint drawingFramebuffer() const { return m_framesUnread ? m_scratch.framebuffer : m_view.framebuffer; }

    EGLDisplay m_display;
    EGLContext m_context;
    EGLSurface m_surface;
    GLenum m_colourFormat;
    GLenum m_depthFormat;
    // Mesa's software driver shades a blue-first target on faster paths; an
    // RGBA renderbuffer cannot have that layout, a texture can.
    bool m_colourBlueFirst;
    // The view's own target, which is read back, and the one-pixel one.
    RenderTarget m_view;
    RenderTarget m_scratch;
    bool m_framesUnread;
    int m_backingWidth;
    int m_backingHeight;
};

}  // namespace engine
