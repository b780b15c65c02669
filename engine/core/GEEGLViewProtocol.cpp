/*
 * Fits a design resolution into the frame. setDesignResolutionSize divides the frame size by the
 * design size on each axis, merges the two scales by policy, rounds them with cutScale and centres
 * a viewport of the scaled design in the frame. Visible size and origin, GL viewports and scissor
 * boxes, and the touch mapping all read those scales and that viewport. setFrameSize resets the
 * design size but not the scales, so the frame must be set before the design resolution. One
 * file-wide listener, if set, is told after each design resolution is applied.
 */
#include "engine/core/GEEGLViewProtocol.h"

#include <cmath>

#include "engine/core/GERenderHooks.h"

namespace engine {

namespace {

// One listener is shared by all views; null means nobody is told, and setting another replaces it.
GEEGLViewProtocol::DesignResolutionListener s_designResolutionListener = nullptr;

// Scales are kept to two decimals, nudged up first so that 1.995 gives 2.00.
float cutScale(float scale) {
    // Worked in double and truncated after the nudge: 1.333 gives 134.2, then 134, then 1.34,
    // while 0.75 gives 75.9, then 75, and stays 0.75.
    return static_cast<float>(std::trunc((static_cast<double>(scale) + 0.009) * 100.0) * 0.01);
}

}  // namespace

GEEGLViewProtocol::GEEGLViewProtocol()
    : m_delegate(nullptr),
      m_screenSize(0.0f, 0.0f),
      m_designResolutionSize(0.0f, 0.0f),
      m_viewPortRect(0.0f, 0.0f, 0.0f, 0.0f),
      m_scaleX(1.0f),
      m_scaleY(1.0f),
      m_resolutionPolicy(kResolutionUnKnown),
      m_isRetinaEnabled(false) {}

GEEGLViewProtocol::~GEEGLViewProtocol() = default;

const GESize& GEEGLViewProtocol::getDesignResolutionSize() const {
    return m_designResolutionSize;
}

const GESize& GEEGLViewProtocol::getFrameSize() const {
    return m_screenSize;
}

// Scales and viewport are not recomputed here, so they keep the values from the last design
// resolution.
void GEEGLViewProtocol::setFrameSize(float width, float height) {
    m_screenSize.setSize(width, height);
    m_designResolutionSize.setSize(width, height);
}

GESize GEEGLViewProtocol::getVisibleSize() const {
    // Example: frame 1024x768 and design 480x320 give scales of about 2.13 and 2.4; NoBorder takes
    // 2.4, so the visible size is about 426.7x320.
    if (m_resolutionPolicy == kResolutionNoBorder) {
        return GESize(m_screenSize.width / m_scaleX, m_screenSize.height / m_scaleY);
    }
    return m_designResolutionSize;
}

GEPoint GEEGLViewProtocol::getVisibleOrigin() const {
    if (m_resolutionPolicy == kResolutionNoBorder) {
        // The visible part is centred in the design; in the same example the origin is about
        // (26.7, 0).
        return GEPoint((m_designResolutionSize.width - m_screenSize.width / m_scaleX) * 0.5f,
                       (m_designResolutionSize.height - m_screenSize.height / m_scaleY) * 0.5f);
    }
    return GEPoint(0.0f, 0.0f);
}

void GEEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
    // A zero side leaves the old size, scales and policy in place and tells no listener; it also
    // avoids dividing by zero.
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    m_designResolutionSize.setSize(width, height);

    m_scaleX = m_screenSize.width / m_designResolutionSize.width;
    m_scaleY = m_screenSize.height / m_designResolutionSize.height;
    // ExactFit and UnKnown keep the two scales apart.
    if (resolutionPolicy == kResolutionShowAll) {
        m_scaleX = m_scaleY = (m_scaleX < m_scaleY) ? m_scaleX : m_scaleY;
    } else if (resolutionPolicy == kResolutionNoBorder) {
        m_scaleX = m_scaleY = (m_scaleX > m_scaleY) ? m_scaleX : m_scaleY;
    }
    m_scaleX = cutScale(m_scaleX);
    m_scaleY = cutScale(m_scaleY);

    // In the NoBorder example the viewport is 1152x768 at (-64, 0): it is wider than the frame,
    // and its edges are cut.
    const float viewPortW = m_designResolutionSize.width * m_scaleX;
    const float viewPortH = m_designResolutionSize.height * m_scaleY;
    m_viewPortRect.setRect((m_screenSize.width - viewPortW) * 0.5f, (m_screenSize.height - viewPortH) * 0.5f,
                             viewPortW, viewPortH);

    m_resolutionPolicy = resolutionPolicy;

    // Called last, so the listener sees the new size, scales, viewport and policy.
    if (s_designResolutionListener != nullptr) {
        s_designResolutionListener(this);
    }
}

void GEEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) {
    m_delegate = delegate;
}

bool GEEGLViewProtocol::setContentScaleFactor(float contentScaleFactor) {
    // Sets both scales without touching the viewport or policy, yet reports false.
    m_scaleX = m_scaleY = contentScaleFactor;
    return false;
}

void GEEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        // Design points become pixels by scaling, then shifting by the viewport origin, truncated
        // to int; x 0 and w 480 give -64 and 1152 in the example.
        hooks->setViewport(static_cast<int>(x * m_scaleX + m_viewPortRect.origin.x),
                           static_cast<int>(y * m_scaleY + m_viewPortRect.origin.y), static_cast<int>(w * m_scaleX),
                           static_cast<int>(h * m_scaleY));
    }
}

void GEEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->setScissorBox(static_cast<int>(x * m_scaleX + m_viewPortRect.origin.x),
                             static_cast<int>(y * m_scaleY + m_viewPortRect.origin.y),
                             static_cast<int>(w * m_scaleX), static_cast<int>(h * m_scaleY));
    }
}

bool GEEGLViewProtocol::canSetContentScaleFactor() {
    return false;
}

// Built on each call, so touches after a new design resolution use the new scales and viewport.
TouchViewMapping GEEGLViewProtocol::touchMapping() const {
    TouchViewMapping mapping;
    mapping.viewportX = m_viewPortRect.origin.x;
    mapping.viewportY = m_viewPortRect.origin.y;
    mapping.scaleX = m_scaleX;
    mapping.scaleY = m_scaleY;
    mapping.retinaEnabled = m_isRetinaEnabled;
    return mapping;
}

void GEEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    // Each touch phase goes to the one shared table with the delegate as it stands, which is null
    // until setTouchDelegate is called.
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesBegin(m_delegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesMove(m_delegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesEnd(m_delegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesCancel(m_delegate, touchMapping(), num, ids, xs, ys);
}

const GERect& GEEGLViewProtocol::getViewPortRect() const {
    return m_viewPortRect;
}

float GEEGLViewProtocol::getScaleX() const {
    return m_scaleX;
}

float GEEGLViewProtocol::getScaleY() const {
    return m_scaleY;
}

bool GEEGLViewProtocol::isRetinaEnabled() const {
    return m_isRetinaEnabled;
}

void GEEGLViewProtocol::setDesignResolutionListener(DesignResolutionListener listener) {
    s_designResolutionListener = listener;
}

}  // namespace engine
