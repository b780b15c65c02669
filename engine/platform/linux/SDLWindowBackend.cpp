/*
 * Creates and runs the desktop window that serves as a GL view: create starts SDL video, asks for
 * an OpenGL ES 2.0 context with the requested colour and depth sizes, makes the window and
 * context, turns on vsync where it can and links the shared keyboard to SDL's text input. The
 * default framebuffer is the surface, so resizeSurface and makeCurrent rebind framebuffer 0. The
 * keep-frames setting is read once, in create, so it applies only to windows made after it is set.
 */
#include "engine/platform/linux/SDLWindowBackend.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "engine/platform/GELog.h"
#include "engine/platform/linux/FramebufferReadback.h"
#include "engine/platform/linux/UIKeyboard.h"

namespace engine {

namespace {
bool s_keepsPresentedFrames = false;
}

void SDLWindowBackend::setKeepsPresentedFrames(bool keeps) {
    s_keepsPresentedFrames = keeps;
}

std::unique_ptr<SDLWindowBackend> SDLWindowBackend::create(unsigned int colourFormat, unsigned int depthFormat,
                                                           int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        GELog("no window: %s", SDL_GetError());
        return nullptr;
    }
    // Each failure below returns null and drops backend, whose destructor releases whatever was
    // made so far and quits the video subsystem started above.
    std::unique_ptr<SDLWindowBackend> backend(new SDLWindowBackend());
    // GL_RGB565 asks for 5, 6 and 5 bits with no alpha; any other format asks for 8 bits in all
    // four channels.
    const bool rgb565 = colourFormat == GL_RGB565;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, rgb565 ? 0 : 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthFormat != 0 ? 16 : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    backend->m_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (backend->m_window == nullptr) {
        GELog("no window: %s", SDL_GetError());
        return nullptr;
    }
    backend->m_context = SDL_GL_CreateContext(backend->m_window);
    if (backend->m_context == nullptr || SDL_GL_MakeCurrent(backend->m_window, backend->m_context) != 0) {
        GELog("no GL ES 2.0 context for the window: %s", SDL_GetError());
        return nullptr;
    }
    // A swap interval of 1 makes each swap wait for the display; whether it was accepted is what
    // hasVsync reports.
    backend->m_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!backend->m_vsync) {
        GELog("no vsync (%s): frames are paced by a timer", SDL_GetError());
    }
    backend->m_keepsFrames = s_keepsPresentedFrames;
    SDL_GL_GetDrawableSize(backend->m_window, &backend->m_backingWidth, &backend->m_backingHeight);
    // Typed text arrives only while the keyboard is up, as on a phone.
    SDL_StopTextInput();
    // The keyboard turns SDL's text input on and off through this switch; the destructor removes
    // it again.
    UIKeyboard::sharedKeyboard().setTextInputSwitch([](bool on) {
        if (on) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    if (UIKeyboard::sharedKeyboard().isVisible()) {
        SDL_StartTextInput();
    }
    return backend;
}

SDLWindowBackend::~SDLWindowBackend() {
    if (m_window != nullptr) {
        UIKeyboard::sharedKeyboard().setTextInputSwitch(nullptr);
    }
    if (m_context != nullptr) {
        if (SDL_GL_GetCurrentContext() == m_context) {
            SDL_GL_MakeCurrent(m_window, nullptr);
        }
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SDLWindowBackend::resizeSurface(int widthInPixels, int heightInPixels) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    // The window is resized only when its size differs; the drawable size is read back either way,
    // and a zero size makes this report failure.
    if (width != widthInPixels || height != heightInPixels) {
        SDL_SetWindowSize(m_window, widthInPixels, heightInPixels);
    }
    SDL_GL_GetDrawableSize(m_window, &m_backingWidth, &m_backingHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return m_backingWidth > 0 && m_backingHeight > 0;
}

bool SDLWindowBackend::makeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) {
        GELog("cannot make the window's GL context current: %s", SDL_GetError());
        return false;
    }
    // Rebinding 0 sends drawing to the window whatever framebuffer was left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void SDLWindowBackend::present() {
    if (m_keepsFrames) {
        readBackBuffer(&m_lastFrame, &m_lastFrameWidth, &m_lastFrameHeight);
    }
    SDL_GL_SwapWindow(m_window);
    ++m_presentCount;
}

bool SDLWindowBackend::readPixels(std::vector<unsigned char>* rgba, int* width, int* height) {
    // Before the first kept frame exists, this falls back to reading the current back buffer.
    if (m_keepsFrames && !m_lastFrame.empty()) {
        *rgba = m_lastFrame;
        *width = m_lastFrameWidth;
        *height = m_lastFrameHeight;
        return true;
    }
    return readBackBuffer(rgba, width, height);
}

bool SDLWindowBackend::readBackBuffer(std::vector<unsigned char>* rgba, int* width, int* height) {
    // Until a drawable size is known there is nothing to read.
    if (m_backingWidth <= 0 || m_backingHeight <= 0) {
        return false;
    }
    if (!readFramebufferTopDown(0, m_backingWidth, m_backingHeight, rgba)) {
        return false;
    }
    *width = m_backingWidth;
    *height = m_backingHeight;
    return true;
}

}  // namespace engine
