#pragma once

#include <SDL2/SDL_video.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/linux/EAGLViewBackend.h"

namespace engine {

// A GL view in a desktop window: an SDL2 window with an OpenGL ES 2.0 context
// whose default framebuffer is the surface. The window is not resizable; the
// view's layout sets its size.
class SDLWindowBackend : public EAGLViewBackend {
public:
    static constexpr const char* kWindowTitle = "Runner";

    // Null, with the reason logged, when there is no display or no GL ES 2.0.
    // colourFormat is GL_RGBA8_OES or GL_RGB565; depthFormat 0 for none.
    static std::unique_ptr<SDLWindowBackend> create(unsigned int colourFormat, unsigned int depthFormat, int width,
                                                    int height);
    ~SDLWindowBackend() override;

    // A window's back buffer is gone once it is swapped, so reading a frame
    // back needs a copy taken before the swap. Set before the view is made
    // when frames will be read (screenshots); it costs a read-back per frame.
    static void setKeepsPresentedFrames(bool keeps);

    bool resizeSurface(int widthInPixels, int heightInPixels) override;
    int getBackingWidth() const override { return m_backingWidth; }
    int getBackingHeight() const override { return m_backingHeight; }
    bool makeCurrent() override;
    void present() override;
    // The last presented frame when frames are kept, else the back buffer.
    bool readPixels(std::vector<unsigned char>* rgba, int* width, int* height) override;
    bool supportsContentScale() const override { return false; }
    bool areFramesUnread() const override { return false; }

    // Whether the swap waits for the display's refresh.
    bool hasVsync() const { return m_vsync; }
    // Buffer swaps so far; the frame loop tells presented refreshes by it.
    unsigned long presentCount() const { return m_presentCount; }

    SDLWindowBackend(const SDLWindowBackend&) = delete;
    SDLWindowBackend& operator=(const SDLWindowBackend&) = delete;

private:
    SDLWindowBackend() = default;
    bool readBackBuffer(std::vector<unsigned char>* rgba, int* width, int* height);

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    int m_backingWidth = 0;
    int m_backingHeight = 0;
    bool m_vsync = false;
    bool m_keepsFrames = false;
    unsigned long m_presentCount = 0;
    std::vector<unsigned char> m_lastFrame;
    int m_lastFrameWidth = 0;
    int m_lastFrameHeight = 0;
};

}  // namespace engine
