#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEPoint.h"
#include "engine/core/GERect.h"
#include "engine/core/GESize.h"
#include "engine/platform/linux/UIKeyboard.h"
#include "engine/platform/linux/UIView.h"

namespace engine {

class EAGLViewBackend;

// Colour formats of the drawable.
constexpr const char* kEAGLColorFormatRGBA8 = "EAGLColorFormatRGBA8";
constexpr const char* kEAGLColorFormatRGB565 = "EAGLColorFormat565";

// The platform view that holds the GL surface: its size in view points, the
// surface in pixels (points times the content scale factor), the present call
// and a read-back of the frame. The back end (headless EGL, a window) is
// chosen when the view is made; everything above sees only this class.
// It also takes the keyboard for the engine's text input when the engine asks
// for it, follows the keyboard's comings and goings, and holds the platform
// text fields laid over the game.
class EAGLView : public UIView, public UIKeyboardObserver {
public:
    // Touches of one event beyond these are dropped.
    static constexpr int kMaxTouchesPerEvent = 10;
    // The platform's small system font size: the caret sits this far above
    // the keyboard.
    static constexpr float kSmallSystemFontSize = 12.0f;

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
    ~EAGLView() override;

    // The bounds in points, truncated.
    int getWidth() const;
    int getHeight() const;
    const GERect& getFrame() const { return frame(); }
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

    // A new frame in points; a new size needs a new layout.
    void setFrame(const GERect& frame) override;
    void setNeedsLayout() { m_needsLayout = true; }
    bool needsLayout() const { return m_needsLayout; }
    // Re-allocates the surface for the current bounds and content scale.
    bool layoutSubviews();

    // The view takes the keyboard only after the engine asked for it
    // (becomeFirstResponder); until then it refuses to. Asking drops any
    // text still being composed.
    bool canBecomeFirstResponder() override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Typed text goes to the engine's text input; both drop composed text.
    void insertText(const char* text, std::size_t length) override;
    void deleteBackward() override;
    // Composed text is kept until it is committed (unmarkText) or replaced.
    void setMarkedText(const char* text) override;
    void unmarkText() override;
    bool hasText() override { return false; }
    const std::string& markedText() const { return m_markedText; }
    const GERect& caretRect() const { return m_caretRect; }

    // The keyboard's frames in GL points, told to the engine's text input.
    void onUIKeyboardNotification(const UIKeyboardNotification& notification) override;
    bool isKeyboardShown() const { return m_isKeyboardShown; }
    // The last will-show notification, or null.
    const UIKeyboardNotification* keyboardShowNotification() const {
        return m_hasKeyboardShowNotification ? &m_keyboardShowNotification : nullptr;
    }

    // Moves the view away from a platform text field's keyboard: the frame
    // it was made with, shifted by distance along the interface's up. This
    // platform does not animate; the move is immediate.
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    // Tells everyone again that the keyboard is coming, for a field that takes
    // over an open keyboard.
    void doAnimationWhenAnotherEditBeClicked();

    // Touches in view points, at most ten of an event, for the engine. While
    // the keyboard is up a new touch only ends the editing of a platform text
    // field, and no touch reaches the engine.
    void touchesBegan(int count, const int ids[], const float xs[], const float ys[]);
    void touchesMoved(int count, const int ids[], const float xs[], const float ys[]);
    void touchesEnded(int count, const int ids[], const float xs[], const float ys[]);
    void touchesCancelled(int count, const int ids[], const float xs[], const float ys[]);

    GEPoint convertPointFromViewToSurface(const GEPoint& point) const;
    GERect convertRectFromViewToSurface(const GERect& rect) const;

    // The pixels of the current frame, RGBA, top row first.
    bool readPixels(std::vector<unsigned char>* rgba, int* width, int* height);
    // The current frame as a PNG file, opaque as a display shows it.
    bool saveFrameToPNG(const std::string& path);

    EAGLView(const EAGLView&) = delete;
    EAGLView& operator=(const EAGLView&) = delete;

private:
    // A new touch while the keyboard is up: true when it lands on the platform
    // field being edited (the field's own); otherwise that field stops editing.
    bool handleTouchesAfterKeyboardShow(int count, const float xs[], const float ys[]);

    std::unique_ptr<EAGLViewBackend> m_backend;
    std::string m_pixelFormat;
    unsigned int m_depthFormat;
    GESize m_size;
    float m_contentScaleFactor;
    float m_screenScale;
    bool m_needsLayout;
    bool m_isUseUITextField;
    std::string m_markedText;
    GERect m_caretRect;
    GERect m_originalRect;
    UIKeyboardNotification m_keyboardShowNotification;
    bool m_hasKeyboardShowNotification = false;
    bool m_isKeyboardShown = false;
    // The touch down now landed on the field being edited: the engine never sees it.
    bool m_touchOnField = false;
    bool m_multipleTouchEnabled = true;
};

}  // namespace engine
