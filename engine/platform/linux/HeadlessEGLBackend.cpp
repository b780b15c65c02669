/*
 * Runs a GL ES 2.0 context with no window: it opens Mesa's surfaceless EGL display, creates a
 * context, and draws into framebuffer objects instead of a window surface. create builds the
 * context through initContext, and resizeSurface then gives the view's target its storage.
 * makeCurrent, resizeSurface and setFramesUnread bind whichever target drawingFramebuffer picks,
 * the view's or the one-pixel scratch one. present only finishes GL work, and readPixels copies
 * the view's target back. The GL calls here assume this backend's context is current.
 */
#include "engine/platform/linux/HeadlessEGLBackend.h"
#include "engine/platform/GELog.h"
#include "engine/platform/linux/FramebufferReadback.h"
#include "engine/platform/linux/SoftwareRasterizerThreads.h"

#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string eglFailure(const char* what) {
    char text[96];
    // Formats what failed with the pending EGL error code; eglGetError also resets that code, so
    // each failure is reported once.
    std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04X)", what, static_cast<unsigned int>(eglGetError()));
    return text;
}

void logEGLFailure(const char* what) {
    GELog("headless GL: %s", eglFailure(what).c_str());
}

// Without an X server the default display fails; Mesa's surfaceless platform
// needs no window system at all. The display, initialised, or EGL_NO_DISPLAY
// and why in *failure.
EGLDisplay openSurfacelessDisplay(std::string* failure) {
    // eglGetPlatformDisplayEXT is an extension entry point and must be fetched by name; it is null
    // where the EGL library lacks it.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        *failure = "eglGetPlatformDisplayEXT is not available";
        return EGL_NO_DISPLAY;
    }
    const EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        *failure = eglFailure("eglGetPlatformDisplayEXT");
        return EGL_NO_DISPLAY;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        *failure = eglFailure("eglInitialize");
        return EGL_NO_DISPLAY;
    }
    return display;
}

void logPendingGLError(const char* where) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        GELog("OpenGL error 0x%04X in %s", static_cast<unsigned int>(error), where);
    }
}

// Whole-word search in a space-separated list: in "GL_EXT_foo2 GL_EXT_foo", the first hit for
// GL_EXT_foo is followed by '2' and rejected. The search then resumes one character later and
// reaches the second hit, which follows a space and ends the string.
bool hasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const size_t length = std::strlen(name);
    for (const char* found = std::strstr(extensions, name); found != nullptr; found = std::strstr(found + 1, name)) {
        // found[-1] is read only when found is past the start of the string.
        const bool startsWord = found == extensions || found[-1] == ' ';
        const bool endsWord = found[length] == '\0' || found[length] == ' ';
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<HeadlessEGLBackend> HeadlessEGLBackend::create(GLenum colourFormat, GLenum depthFormat) {
    std::unique_ptr<HeadlessEGLBackend> backend(new HeadlessEGLBackend(colourFormat, depthFormat));
    // On failure the unique_ptr destroys the partly built backend, and its destructor releases
    // whatever was created.
    if (!backend->initContext()) {
        return nullptr;
    }
    return backend;
}

std::string HeadlessEGLBackend::driverProblem(int viewWidth, int viewHeight) {
    // The driver reads its thread setting when it loads, which is now.
    chooseRasterizerThreads(viewWidth, viewHeight);
    std::string failure;
    // Only the reason is kept; the display stays initialised, as the destructor describes, for the
    // views opened later.
    openSurfacelessDisplay(&failure);
    return failure;
}

HeadlessEGLBackend::HeadlessEGLBackend(GLenum colourFormat, GLenum depthFormat)
    : m_display(EGL_NO_DISPLAY),
      m_context(EGL_NO_CONTEXT),
      m_surface(EGL_NO_SURFACE),
      m_colourFormat(colourFormat),
      m_depthFormat(depthFormat),
      m_colourBlueFirst(false),
      m_framesUnread(false),
      m_backingWidth(0),
      m_backingHeight(0) {}

HeadlessEGLBackend::~HeadlessEGLBackend() {
    if (m_display != EGL_NO_DISPLAY) {
        // Framebuffer names can only be deleted while their context is current; if it cannot be
        // made current, their deletion is skipped.
        if (m_context != EGL_NO_CONTEXT && eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
            deleteFramebuffer();
        }
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_surface != EGL_NO_SURFACE) {
            eglDestroySurface(m_display, m_surface);
        }
        if (m_context != EGL_NO_CONTEXT) {
            eglDestroyContext(m_display, m_context);
        }
    }
    // The display stays initialised for the life of the process: it is shared
    // by every view, and terminating it unloads the driver, whose caches then
    // look leaked.
}

bool HeadlessEGLBackend::initContext() {
    std::string failure;
    m_display = openSurfacelessDisplay(&failure);
    if (m_display == EGL_NO_DISPLAY) {
        GELog("headless GL: %s", failure.c_str());
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logEGLFailure("eglBindAPI");
        return false;
    }

    // The pbuffer bit lets the fallback surface below be made from this same config.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // eglChooseConfig can succeed yet match nothing, so a zero count is a failure too.
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        logEGLFailure("eglChooseConfig");
        return false;
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) {
        logEGLFailure("eglCreateContext");
        return false;
    }

    // Drawing goes to our own framebuffer object; a window-system surface is
    // only needed where EGL cannot make a context current without one.
    if (!hasExtension(eglQueryString(m_display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        // One pixel is enough: the surface only lets the context become current, and every frame
        // is drawn into a framebuffer object.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, pbufferAttributes);
        if (m_surface == EGL_NO_SURFACE) {
            logEGLFailure("eglCreatePbufferSurface");
            return false;
        }
    }
    // With the surfaceless extension, m_surface is still EGL_NO_SURFACE here, which that extension
    // allows.
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        logEGLFailure("eglMakeCurrent");
        return false;
    }
    // glGetString needs a current context, so this check comes after eglMakeCurrent; any colour
    // format other than GL_RGBA8_OES never uses the blue-first texture.
    m_colourBlueFirst =
        m_colourFormat == GL_RGBA8_OES &&
        hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_EXT_texture_format_BGRA8888");
    return true;
}

void HeadlessEGLBackend::release(RenderTarget& target) {
    // Zero names were never made and are skipped; the target is then reset so that a later
    // allocate makes fresh names.
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.colour != 0) {
        glDeleteRenderbuffers(1, &target.colour);
    }
    if (target.colourTexture != 0) {
        glDeleteTextures(1, &target.colourTexture);
    }
    if (target.depth != 0) {
        glDeleteRenderbuffers(1, &target.depth);
    }
    target = RenderTarget{};
}

// Needs this backend's context current. Afterwards drawingFramebuffer yields 0, the default
// framebuffer, until the next resize.
void HeadlessEGLBackend::deleteFramebuffer() {
    release(m_view);
    release(m_scratch);
    m_framesUnread = false;
}

bool HeadlessEGLBackend::allocate(RenderTarget& target, int widthInPixels, int heightInPixels) {
    // The names are kept across resizes; only the storage changes.
    if (target.framebuffer == 0) {
        glGenFramebuffers(1, &target.framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    allocateColour(target, widthInPixels, heightInPixels);
    if (m_depthFormat != 0) {
        if (target.depth == 0) {
            glGenRenderbuffers(1, &target.depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, m_depthFormat, widthInPixels, heightInPixels);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_view.colour);
    logPendingGLError("HeadlessEGLBackend::allocate");

    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Only a texture-backed colour gets a second try. The texture is dropped and the blue-first
    // flag cleared, so the recursive call builds a renderbuffer, leaves colourTexture 0 and cannot
    // recurse again.
    if (status != GL_FRAMEBUFFER_COMPLETE && target.colourTexture != 0) {
        // A driver that names the layout but cannot draw into it.
        glDeleteTextures(1, &target.colourTexture);
        target.colourTexture = 0;
        // Cleared for the whole backend: later allocations of either target, and the size limit in
        // resizeSurface, use the renderbuffer path.
        m_colourBlueFirst = false;
        return allocate(target, widthInPixels, heightInPixels);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        GELog("Failed to make complete framebuffer object 0x%X", static_cast<unsigned int>(status));
        return false;
    }
    return true;
}

void HeadlessEGLBackend::allocateColour(RenderTarget& target, int widthInPixels, int heightInPixels) {
    // BGRA serves as both the internal and the pixel format, as the BGRA8888 extension requires;
    // the null data only reserves storage.
    if (m_colourBlueFirst) {
        if (target.colourTexture == 0) {
            glGenTextures(1, &target.colourTexture);
        }
        // The engine tracks its own texture bindings; this one is put back.
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glBindTexture(GL_TEXTURE_2D, target.colourTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, widthInPixels, heightInPixels, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     nullptr);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colourTexture, 0);
        return;
    }
    if (target.colour == 0) {
        glGenRenderbuffers(1, &target.colour);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, target.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, m_colourFormat, widthInPixels, heightInPixels);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.colour);
}

bool HeadlessEGLBackend::setFramesUnread(bool unread) {
    // Without a view framebuffer nothing can switch, so the result only says whether the state
    // already matches: asking for true before the first resize returns false.
    if (m_view.framebuffer == 0 || unread == m_framesUnread) {
        return unread == m_framesUnread;
    }
    // The scratch target is made once, at 1 by 1, and kept after frames are read again, so later
    // switches need no allocation.
    if (unread && m_scratch.framebuffer == 0 && !allocate(m_scratch, 1, 1)) {
        release(m_scratch);
        // allocate left the scratch framebuffer bound; the view's is put back because
        // m_framesUnread stays false.
        glBindFramebuffer(GL_FRAMEBUFFER, m_view.framebuffer);
        return false;
    }
    m_framesUnread = unread;
    glBindFramebuffer(GL_FRAMEBUFFER, drawingFramebuffer());
    return true;
}

bool HeadlessEGLBackend::resizeSurface(int widthInPixels, int heightInPixels) {
    if (widthInPixels <= 0 || heightInPixels <= 0) {
        GELog("headless GL: refusing a surface of %dx%d pixels", widthInPixels,
                     heightInPixels);
        return false;
    }
    GLint maxSize = 0;
    // The limit follows the colour storage: the texture size for the blue-first texture, the
    // renderbuffer size otherwise. With a limit of 4096, a 4097 by 10 surface is refused.
    glGetIntegerv(m_colourBlueFirst ? GL_MAX_TEXTURE_SIZE : GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (widthInPixels > maxSize || heightInPixels > maxSize) {
        GELog("headless GL: a surface of %dx%d pixels is over the limit of %d",
                     widthInPixels, heightInPixels, maxSize);
        return false;
    }
    const bool made = allocate(m_view, widthInPixels, heightInPixels);
    // The size is recorded even when allocate fails. The binding goes back to the scratch target
    // while frames are unread, so a resize never redirects drawing.
    m_backingWidth = widthInPixels;
    m_backingHeight = heightInPixels;
    glBindFramebuffer(GL_FRAMEBUFFER, drawingFramebuffer());
    return made;
}

bool HeadlessEGLBackend::makeCurrent() {
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
        logEGLFailure("eglMakeCurrent");
        return false;
    }
    if (m_view.framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, drawingFramebuffer());
    }
    return true;
}

void HeadlessEGLBackend::present() {
    // Nothing is shown; finishing the frame makes it ready to be read back.
    glFinish();
}

bool HeadlessEGLBackend::readPixels(std::vector<unsigned char>* rgba, int* width, int* height) {
    if (m_view.framebuffer == 0 || m_backingWidth <= 0 || m_backingHeight <= 0) {
        return false;
    }
    // This is always the view's framebuffer, even while frames go to the scratch one; the output
    // sizes are written only on success.
    if (!readFramebufferTopDown(m_view.framebuffer, m_backingWidth, m_backingHeight, rgba)) {
        return false;
    }
    *width = m_backingWidth;
    *height = m_backingHeight;
    return true;
}

}  // namespace engine
