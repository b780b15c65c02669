/*
 * Builds the platform GL view on a chosen back end, keeps a registry of live views whose newest
 * member is the shared one, and turns keyboard, text-input and touch events into calls on the
 * engine's IME dispatcher and GL view. viewWithFrame picks rasterizer threads, creates the back
 * end, builds the view and lays it out, and registers it only after layout succeeds. Presenting
 * and reading pixels both flush held draws before going to the back end. Keyboard frames are
 * remapped from portrait screen axes to the interface's, adjusted for the viewport, scaled to GL
 * points and dispatched. Touches reach the engine unless they land on the field being edited.
 */
#include "engine/platform/linux/EAGLView.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/GEEGLView.h"
#include "engine/core/GEIMEDispatcher.h"
#include "engine/core/GERenderHooks.h"
#include "engine/platform/GELog.h"
#include "engine/platform/linux/AtomicFileWriter.h"
#include "engine/platform/linux/CustomUITextField.h"
#include "engine/platform/linux/EAGLViewBackend.h"
#include "engine/platform/linux/HeadlessEGLBackend.h"
#include "engine/platform/linux/PngCodec.h"
#include "engine/platform/linux/SDLWindowBackend.h"
#include "engine/platform/linux/SoftwareRasterizerThreads.h"
#include "engine/platform/linux/StatusBarOrientation.h"

namespace engine {

namespace {
// Views made and still alive, oldest first; the last one is the shared view.
std::vector<EAGLView*>& liveViews() {
    // A function-local static, built on first use; it holds raw pointers, and each view erases
    // itself in its destructor.
    static std::vector<EAGLView*> views;
    return views;
}
}  // namespace

std::unique_ptr<EAGLView> EAGLView::viewWithFrame(const GERect& frame, const char* pixelFormat,
                                                  unsigned int depthFormat, Backend backend) {
    // A null format falls back to RGB565, so convertPixelFormat yields GL_RGB565.
    if (pixelFormat == nullptr) {
        pixelFormat = kEAGLColorFormatRGB565;
    }
    // Chosen from the frame in points, truncated to ints, before any back end exists.
    chooseRasterizerThreads(static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
    std::unique_ptr<EAGLViewBackend> surface;
    switch (backend) {
        case Backend::Headless:
            surface = HeadlessEGLBackend::create(convertPixelFormat(pixelFormat), depthFormat);
            break;
        case Backend::Window:
            surface = SDLWindowBackend::create(convertPixelFormat(pixelFormat), depthFormat,
                                               static_cast<int>(frame.size.width), static_cast<int>(frame.size.height));
            break;
    }
    // Either back end may fail to create its surface; the reason is logged there.
    if (surface == nullptr) {
        return nullptr;
    }
    std::unique_ptr<EAGLView> view(new EAGLView(std::move(surface), frame, pixelFormat, depthFormat));
    // On failure the unique_ptr destroys the view; it is not yet registered, so its destructor's
    // erase finds nothing.
    if (!view->layoutSubviews()) {
        return nullptr;
    }
    // Registered only after layout succeeds, so sharedEGLView never hands out a view without a
    // sized surface.
    liveViews().push_back(view.get());
    return view;
}

EAGLView* EAGLView::sharedEGLView() {
    // back() is the newest still alive; once it is destroyed, the one made before it becomes
    // shared again.
    return liveViews().empty() ? nullptr : liveViews().back();
}

EAGLView::EAGLView(std::unique_ptr<EAGLViewBackend> backend, const GERect& frame, const char* pixelFormat,
                   unsigned int depthFormat)
    : UIView(frame),
      m_backend(std::move(backend)),
      m_pixelFormat(pixelFormat != nullptr ? pixelFormat : kEAGLColorFormatRGB565),
      m_depthFormat(depthFormat),
      m_contentScaleFactor(1.0f),
      m_screenScale(1.0f),
      m_needsLayout(true),
      m_isUseUITextField(true),
      m_originalRect(frame) {
    // Paired with removeObserver in the destructor.
    UIKeyboard::sharedKeyboard().addObserver(this);
}

EAGLView::~EAGLView() {
    UIKeyboard::sharedKeyboard().removeObserver(this);
    std::vector<EAGLView*>& views = liveViews();
    // Erase-remove drops every entry equal to this, wherever it sits in the list.
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

int EAGLView::getWidth() const {
    // Truncates toward zero, e.g. 320.7 points gives 320.
    return static_cast<int>(frame().size.width);
}

int EAGLView::getHeight() const {
    return static_cast<int>(frame().size.height);
}

unsigned int EAGLView::convertPixelFormat(const char* pixelFormat) {
    // An exact string compare against the 565 constant; the RGBA8 constant or any other string
    // gives GL_RGBA8_OES.
    if (pixelFormat != nullptr && std::strcmp(pixelFormat, kEAGLColorFormatRGB565) == 0) {
        return GL_RGB565;
    }
    return GL_RGBA8_OES;
}

namespace {

// The renderer may still hold draws back; they belong to the frame.
void flushHeldDraws() {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->flushDraws();
    }
}

}  // namespace

void EAGLView::swapBuffers() {
    // Draws the renderer still holds are flushed first so they land in the presented frame.
    flushHeldDraws();
    m_backend->present();
}

bool EAGLView::makeCurrent() {
    return m_backend->makeCurrent();
}

bool EAGLView::respondsToSetContentScaleFactor() const {
    return m_backend->supportsContentScale();
}

void EAGLView::setContentScaleFactor(float factor) {
    // Only stored; it takes effect at the next layoutSubviews and does not set m_needsLayout.
    m_contentScaleFactor = factor;
}

void EAGLView::setFrame(const GERect& frame) {
    // Exact float compare of the sizes; a move alone leaves the surface as it is.
    const bool resized = frame.size.width != this->frame().size.width || frame.size.height != this->frame().size.height;
    UIView::setFrame(frame);
    if (resized) {
        m_needsLayout = true;
    }
}

bool EAGLView::layoutSubviews() {
    // Cleared first, so a failed layout also clears the flag.
    m_needsLayout = false;
    // Points times scale, rounded half away from zero: 320 points at 2.0 gives 640 pixels, 100.25
    // at 1.5 gives 150.375, which rounds to 150.
    const int width = static_cast<int>(std::lround(frame().size.width * m_contentScaleFactor));
    const int height = static_cast<int>(std::lround(frame().size.height * m_contentScaleFactor));
    if (!m_backend->makeCurrent() || !m_backend->resizeSurface(width, height)) {
        return false;
    }
    // Taken from what the back end reports, which may differ from the size requested.
    m_size.setSize(static_cast<float>(m_backend->getBackingWidth()), static_cast<float>(m_backend->getBackingHeight()));
    GELog("surface size: %dx%d", m_backend->getBackingWidth(), m_backend->getBackingHeight());
    return true;
}


GEPoint EAGLView::convertPointFromViewToSurface(const GEPoint& point) const {
    // The bounds start at the origin; the frame only gives their size.
    return GEPoint(point.x / frame().size.width * m_size.width, point.y / frame().size.height * m_size.height);
}

GERect EAGLView::convertRectFromViewToSurface(const GERect& rect) const {
    const float scaleX = m_size.width / frame().size.width;
    const float scaleY = m_size.height / frame().size.height;
    return GERect(rect.origin.x * scaleX, rect.origin.y * scaleY, rect.size.width * scaleX, rect.size.height * scaleY);
}

bool EAGLView::readPixels(std::vector<unsigned char>* rgba, int* width, int* height) {
    // Flushed first so the read-back includes draws still held by the renderer.
    flushHeldDraws();
    return m_backend->readPixels(rgba, width, height);
}

bool EAGLView::saveFrameToPNG(const std::string& path) {
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    if (!readPixels(&rgba, &width, &height)) {
        return false;
    }
    // A display shows the frame's colours and never its alpha (translucent
    // layers leave it below 255): the picture is what the player sees.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        rgba[alpha] = 255;
    }
    std::vector<unsigned char> encoded;
    if (!PngCodec::encode(rgba.data(), static_cast<unsigned int>(width), static_cast<unsigned int>(height), 4,
                          encoded)) {
        return false;
    }
    // The write's result is the method's result; the alpha-filled buffer is never kept.
    return AtomicFileWriter::write(path.c_str(), encoded.data(), encoded.size());
}

// --- Keyboard and text input ------------------------------------------------

bool EAGLView::canBecomeFirstResponder() {
    // Asking clears composed text, even when the answer is no.
    m_markedText.clear();
    // m_isUseUITextField starts true, so the view refuses until becomeFirstResponder clears it.
    return !m_isUseUITextField;
}

bool EAGLView::becomeFirstResponder() {
    // Cleared before the base call, so the refusal in canBecomeFirstResponder no longer applies.
    m_isUseUITextField = false;
    return UIView::becomeFirstResponder();
}

bool EAGLView::resignFirstResponder() {
    // Restores the refusal, so the view takes the keyboard again only when asked.
    m_isUseUITextField = true;
    return UIView::resignFirstResponder();
}

void EAGLView::insertText(const char* text, std::size_t length) {
    m_markedText.clear();
    // The dispatcher takes an int length, so null, empty and over-INT_MAX input is dropped;
    // composed text is cleared in every case.
    if (text == nullptr || length == 0 || length > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return;
    }
    GEIMEDispatcher::sharedDispatcher()->dispatchInsertText(text, static_cast<int>(length));
}

void EAGLView::deleteBackward() {
    m_markedText.clear();
    GEIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void EAGLView::setMarkedText(const char* text) {
    // Null clears the composed text rather than keeping the old one.
    m_markedText = text != nullptr ? text : "";
}

void EAGLView::unmarkText() {
    if (m_markedText.empty()) {
        return;
    }
    // The copy keeps the text to send alive after the member is cleared.
    const std::string committed = m_markedText;
    m_markedText.clear();
    GEIMEDispatcher::sharedDispatcher()->dispatchInsertText(committed.data(), static_cast<int>(committed.size()));
}

namespace {

void swapSize(GERect* rect) {
    std::swap(rect->size.width, rect->size.height);
}

}  // namespace

void EAGLView::onUIKeyboardNotification(const UIKeyboardNotification& notification) {
    // Copied, so the stored will-show notification keeps the frames as they came.
    GERect begin = notification.frameBegin;
    GERect end = notification.frameEnd;
    const float viewWidth = frame().size.width;
    // Not const: in landscape the interface's height is the view's width.
    float viewHeight = frame().size.height;

    // The keyboard's frames come in the screen's own (portrait) axes; turn
    // them into the interface's.
    switch (statusBarOrientation()) {
        case UIInterfaceOrientationPortrait:
            // Flips y to measure from the bottom: a view 480 high with a keyboard at y 264, 216
            // high, gives y 0.
            begin.origin.y = viewHeight - begin.origin.y - begin.size.height;
            end.origin.y = viewHeight - end.origin.y - end.size.height;
            break;
        case UIInterfaceOrientationPortraitUpsideDown:
            // Upside down mirrors only x; y is left as it came.
            begin.origin.x = viewWidth - (begin.origin.x + begin.size.width);
            end.origin.x = viewWidth - (end.origin.x + end.size.width);
            break;
        case UIInterfaceOrientationLandscapeRight:
            // Landscape right swaps both the size and the origin axes.
            for (GERect* rect : {&begin, &end}) {
                swapSize(rect);
                std::swap(rect->origin.x, rect->origin.y);
            }
            // Used below for the caret, which sits in interface axes.
            viewHeight = viewWidth;
            break;
        case UIInterfaceOrientationLandscapeLeft:
            for (GERect* rect : {&begin, &end}) {
                // The old width is the new height.
                const float oldX = rect->origin.x;
                const float oldWidth = rect->size.width;
                swapSize(rect);
                rect->origin.x = rect->origin.y;
                // E.g. view width 320, old x 104, old width 216 gives y 0.
                rect->origin.y = viewWidth - oldX - oldWidth;
            }
            viewHeight = viewWidth;
            break;
    }

    GEIMEKeyboardNotificationInfo info;
    info.begin = begin;
    info.end = end;
    info.duration = notification.animationDuration;
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    const float viewportY = glView->getViewPortRect().origin.y;
    // Only a positive viewport offset applies: begin's origin moves down by it and both heights
    // shrink by it.
    if (viewportY > 0.0f) {
        info.begin.origin.y += viewportY;
        info.begin.size.height -= viewportY;
        info.end.size.height -= viewportY;
    }
    const float scaleX = glView->getScaleX();
    const float scaleY = glView->getScaleY();
    // Divided into GL points; skipped when retina is on or either scale is not positive, which
    // also avoids dividing by zero.
    if (!glView->isRetinaEnabled() && scaleX > 0.0f && scaleY > 0.0f) {
        for (GERect* rect : {&info.begin, &info.end}) {
            rect->origin.x /= scaleX;
            rect->size.width /= scaleX;
            rect->origin.y /= scaleY;
            rect->size.height /= scaleY;
        }
    }

    GEIMEDispatcher* dispatcher = GEIMEDispatcher::sharedDispatcher();
    switch (notification.name) {
        case UIKeyboardNotification::WillShow:
            // Kept so doAnimationWhenAnotherEditBeClicked can post it again.
            m_keyboardShowNotification = notification;
            m_hasKeyboardShowNotification = true;
            dispatcher->dispatchKeyboardWillShow(info);
            break;
        case UIKeyboardNotification::DidShow:
            dispatcher->dispatchKeyboardDidShow(info);
            m_caretRect = end;
            // Uses the interface-axis end frame, not info.end: view height 480, end y 0 and height
            // 216 gives 480 - (216 + 12) = 252.
            m_caretRect.origin.y = viewHeight - (end.origin.y + end.size.height + kSmallSystemFontSize);
            m_caretRect.size.height = 0.0f;
            m_isKeyboardShown = true;
            break;
        case UIKeyboardNotification::WillHide:
            dispatcher->dispatchKeyboardWillHide(info);
            break;
        case UIKeyboardNotification::DidHide:
            // The caret is cleared before the dispatcher hears of the hide.
            m_caretRect = GERect(0.0f, 0.0f, 0.0f, 0.0f);
            dispatcher->dispatchKeyboardDidHide(info);
            m_isKeyboardShown = false;
            break;
    }
}

void EAGLView::doAnimationWhenKeyboardMoveWithDuration(float /*duration*/, float distance) {
    // Negative distances become 0, which puts the view back at its original frame.
    distance = std::max(distance, 0.0f);
    GEEGLView* glView = GEEGLView::sharedOpenGLView();
    if (!glView->isRetinaEnabled()) {
        // Multiplied by the GL view's Y scale, the inverse of the division in
        // onUIKeyboardNotification.
        distance *= glView->getScaleY();
    }
    // Starts from the frame the view was made with each time, so repeated moves do not add up.
    GERect moved = m_originalRect;
    switch (statusBarOrientation()) {
        case UIInterfaceOrientationPortrait:
            moved.origin.y -= distance;
            break;
        case UIInterfaceOrientationPortraitUpsideDown:
            moved.origin.y += distance;
            break;
        case UIInterfaceOrientationLandscapeRight:
            moved.origin.x += distance;
            break;
        case UIInterfaceOrientationLandscapeLeft:
            moved.origin.x -= distance;
            break;
        // An unknown orientation leaves the frame unchanged.
        default:
            return;
    }
    // setFrame sets m_needsLayout only if the size changed, so a move alone does not.
    setFrame(moved);
}

void EAGLView::doAnimationWhenAnotherEditBeClicked() {
    // Set by the first WillShow; before any, nothing is posted.
    if (m_hasKeyboardShowNotification) {
        const UIKeyboardNotification again = m_keyboardShowNotification;
        UIKeyboard::sharedKeyboard().post(again);
    }
}

bool EAGLView::handleTouchesAfterKeyboardShow(int count, const float xs[], const float ys[]) {
    // Only the first CustomUITextField that is first responder decides; the loop returns on it.
    for (UIView* subview : subviews()) {
        if (dynamic_cast<CustomUITextField*>(subview) == nullptr || !subview->isFirstResponder()) {
            continue;
        }
        // Zero touches count as outside; every touch must fall inside the field's frame.
        bool inside = count > 0;
        for (int i = 0; i < count && inside; ++i) {
            inside = subview->frame().containsPoint(GEPoint(xs[i], ys[i]));
        }
        if (inside) {
            return true;  // the field's own touch: it goes on editing
        }
        // A touch outside ends that field's editing and returns false, so the touch still reaches
        // the engine.
        subview->resignFirstResponder();
        return false;
    }
    return false;
}

void EAGLView::touchesBegan(int count, const int ids[], const float xs[], const float ys[]) {
    // A touch elsewhere ends a platform field's editing and still reaches the
    // screen: its buttons work while a field is being typed into.
    if (m_isKeyboardShown && handleTouchesAfterKeyboardShow(count, xs, ys)) {
        m_touchOnField = true;
        return;
    }
    // Counts over the limit are cut: 12 touches pass as 10.
    GEEGLView::sharedOpenGLView()->handleTouchesBegin(std::min(count, kMaxTouchesPerEvent), ids, xs, ys);
}

void EAGLView::touchesMoved(int count, const int ids[], const float xs[], const float ys[]) {
    // m_touchOnField, set in touchesBegan, holds back moves until the sequence ends or is
    // cancelled.
    if (!m_touchOnField) {
        GEEGLView::sharedOpenGLView()->handleTouchesMove(std::min(count, kMaxTouchesPerEvent), ids, xs, ys);
    }
}

void EAGLView::touchesEnded(int count, const int ids[], const float xs[], const float ys[]) {
    if (m_touchOnField) {
        // Cleared at the end, so the next touch sequence is judged afresh.
        m_touchOnField = false;
        return;
    }
    GEEGLView::sharedOpenGLView()->handleTouchesEnd(std::min(count, kMaxTouchesPerEvent), ids, xs, ys);
}

void EAGLView::touchesCancelled(int count, const int ids[], const float xs[], const float ys[]) {
    if (m_touchOnField) {
        m_touchOnField = false;
        return;
    }
    GEEGLView::sharedOpenGLView()->handleTouchesCancel(std::min(count, kMaxTouchesPerEvent), ids, xs, ys);
}

}  // namespace engine
