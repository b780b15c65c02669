#pragma once

#include <vector>

namespace engine {

// What a GL view needs of the system that gives it a GL ES 2.0 context and a
// surface: one implementation per back end (headless EGL, a window).
class EAGLViewBackend {
public:
    virtual ~EAGLViewBackend() = default;

    // (Re)allocates the colour (and depth) storage at this size in pixels.
    virtual bool resizeSurface(int widthInPixels, int heightInPixels) = 0;
    virtual int getBackingWidth() const = 0;
    virtual int getBackingHeight() const = 0;
    // Makes the context current and the view's framebuffer the drawing target.
    virtual bool makeCurrent() = 0;
    // Presents the finished frame.
    virtual void present() = 0;
    // The pixels of the frame drawn so far, RGBA, the top row first.
    virtual bool readPixels(std::vector<unsigned char>* rgba, int* width, int* height) = 0;
    // Whether the surface can follow a content scale factor.
    virtual bool supportsContentScale() const = 0;
    // Whether frames go where nobody reads their pixels.
    virtual bool areFramesUnread() const = 0;
};

}  // namespace engine
