#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GEPoint.h"
#include "GERect.h"
#include "GESize.h"

namespace engine {

class EAGLViewBackend;

// Colour formats of the drawable.
constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";

// The platform view that holds the GL surface: its size in view points, the
// surface in pixels (points times the content scale factor), the present call
// and a read-back of the frame. The back end (headless EGL, a window) is
// chosen when the view is made; everything above sees only this class.
class EAGLView {
public:
    enum class Backend { Headless, Window };

    // Null, with the reason logged, when no GL surface can be made.
    // depthFormat is a GL depth format (GL_DEPTH_COMPONENT16) or 0 for none.
    static std::unique_ptr<EAGLView> viewWithFrame(const GERect& frame, const char* pixelFormat,
                                                   unsigned int depthFormat, Backend backend = Backend::Headless);
    // The last view made that is still alive (an earlier one again once a
    // later one is gone), or null.
    static EAGLView* sharedEGLView();

    EAGLView(std::unique_ptr<EAGLViewBackend> backend, const GERect& frame, const char* pixelFormat,
             unsigned int depthFormat);
    ~EAGLView();

    // The bounds in points, truncated.
    int getWidth() const;
    int getHeight() const;
    const GERect& getFrame() const { return m_frame; }
    // The surface in pixels.
    const GESize& surfaceSize() const { return m_size; }
    const std::string& pixelFormat() const { return m_pixelFormat; }
    unsigned int depthFormat() const { return m_depthFormat; }
    bool multiSampling() const { return false; }
    // Off: only the first finger of several reaches the engine.
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    // The back end; the frame loop asks a window for its vsync and swaps.
    EAGLViewBackend* backend() const { return m_backend.get(); }

    // GL internal format for a colour format: RGB565 for "EAGLColorFormat565", RGBA8 otherwise.
    static unsigned int convertPixelFormat(const char* pixelFormat);

    void swapBuffers();
    bool makeCurrent();

    // Whether the view can draw at a content scale factor other than 1.
    bool respondsToSetContentScaleFactor() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }
    // Pixels per point of the screen the view is on (1 for a plain screen).
    float getScreenScale() const { return m_screenScale; }
    void setScreenScale(float scale) { m_screenScale = scale; }

    // A new size of the view in points.
    void setFrame(const GERect& frame);
    void setNeedsLayout() { m_needsLayout = true; }
    bool needsLayout() const { return m_needsLayout; }
    // Re-allocates the surface for the current bounds and content scale.
    bool layoutSubviews();

    // The view takes the keyboard only after the engine asked for it
    // (becomeFirstResponder); until then it refuses to.
    bool canBecomeFirstResponder() const { return !m_isUseUITextField; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return m_isFirstResponder; }

    GEPoint convertPointFromViewToSurface(const GEPoint& point) const;
    GERect convertRectFromViewToSurface(const GERect& rect) const;

    // The pixels of the current frame, RGBA, top row first.
    bool readPixels(std::vector<unsigned char>* rgba, int* width, int* height);
    // The current frame as a PNG file.
    bool saveFrameToPNG(const std::string& path);

    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

private:
    std::unique_ptr<EAGLViewBackend> m_backend;
    GERect m_frame;
    std::string m_pixelFormat;
    unsigned int m_depthFormat;
    GESize m_size;
    float m_contentScaleFactor;
    float m_screenScale;
    bool m_needsLayout;
    bool m_isUseUITextField;
    bool m_isFirstResponder;
    bool m_multipleTouchEnabled = true;
};

}  // namespace engine
