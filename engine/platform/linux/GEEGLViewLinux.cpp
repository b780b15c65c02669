/*
 * Backs the GL view singleton with the shared EAGLView. Most calls check for the view first and do
 * nothing or report false without it, and closing the view destroys the shared director caller.
 */
#include "engine/core/GEEGLView.h"

#include "engine/platform/linux/EAGLView.h"
#include "engine/platform/linux/EAGLViewBackend.h"
#include "engine/platform/linux/GEDirectorCaller.h"

namespace engine {

GEEGLView* GEEGLView::sharedOpenGLView() {
    // Built on first call. The screen and design sizes are read from the EAGLView only in this
    // construction, and stay at their defaults if no view exists yet.
    static GEEGLView instance;
    return &instance;
}

GEEGLView::GEEGLView() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        const float width = static_cast<float>(view->getWidth());
        const float height = static_cast<float>(view->getHeight());
        m_screenSize.setSize(width, height);
        m_designResolutionSize.setSize(width, height);
    }
}

GEEGLView::~GEEGLView() = default;

void GEEGLView::end() {
    // Destroying the caller also invalidates its display link, which stops the frames.
    GEDirectorCaller::destroy();
}

bool GEEGLView::isOpenGLReady() {
    return EAGLView::sharedEGLView() != nullptr;
}

void GEEGLView::swapBuffers() {
    if (EAGLView* view = EAGLView::sharedEGLView()) {
        view->swapBuffers();
    }
}

bool GEEGLView::areFramePixelsUnread() const {
    EAGLView* view = EAGLView::sharedEGLView();
    return view != nullptr && view->backend() != nullptr && view->backend()->areFramesUnread();
}

void GEEGLView::setIMEKeyboardState(bool open) {
    EAGLView* view = EAGLView::sharedEGLView();
    if (view == nullptr) {
        return;
    }
    if (open) {
        view->becomeFirstResponder();
    } else {
        view->resignFirstResponder();
    }
}

bool GEEGLView::setContentScaleFactor(float contentScaleFactor) {
    // Once a resolution policy is set, this returns true without changing the scale.
    if (m_resolutionPolicy != kResolutionUnKnown) {
        return true;
    }
    EAGLView* view = EAGLView::sharedEGLView();
    if (view == nullptr || !view->respondsToSetContentScaleFactor()) {
        return false;
    }
    view->setContentScaleFactor(contentScaleFactor);
    view->setNeedsLayout();
    // Both scales take the factor, and retina is marked on.
    m_scaleX = m_scaleY = contentScaleFactor;
    m_isRetinaEnabled = true;
    return true;
}

bool GEEGLView::canSetContentScaleFactor() {
    EAGLView* view = EAGLView::sharedEGLView();
    // Also false when the screen scale is exactly 1.
    return view != nullptr && view->respondsToSetContentScaleFactor() && view->getScreenScale() != 1.0f;
}

}  // namespace engine
