#include "engine/core/GEEGLViewProtocol.h"

#include <cmath>

#include "engine/core/GERenderHooks.h"

namespace engine {

namespace {

GEEGLViewProtocol::DesignResolutionListener s_designResolutionListener = nullptr;

// Scales are kept to two decimals, nudged up first so that 1.995 gives 2.00.
float cutScale(float scale) {
    return static_cast<float>(std::trunc((static_cast<double>(scale) + 0.009) * 100.0) * 0.01);
}

}  // namespace

GEEGLViewProtocol::GEEGLViewProtocol()
    : m_pDelegate(nullptr),
      m_obScreenSize(0.0f, 0.0f),
      m_obDesignResolutionSize(0.0f, 0.0f),
      m_obViewPortRect(0.0f, 0.0f, 0.0f, 0.0f),
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_eResolutionPolicy(kResolutionUnKnown),
      m_bIsRetinaEnabled(false) {}

GEEGLViewProtocol::~GEEGLViewProtocol() = default;

const GESize& GEEGLViewProtocol::getDesignResolutionSize() const {
    return m_obDesignResolutionSize;
}

const GESize& GEEGLViewProtocol::getFrameSize() const {
    return m_obScreenSize;
}

void GEEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize.setSize(width, height);
    m_obDesignResolutionSize.setSize(width, height);
}

GESize GEEGLViewProtocol::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return GESize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

GEPoint GEEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return GEPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) * 0.5f,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) * 0.5f);
    }
    return GEPoint(0.0f, 0.0f);
}

void GEEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy) {
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    m_obDesignResolutionSize.setSize(width, height);

    m_fScaleX = m_obScreenSize.width / m_obDesignResolutionSize.width;
    m_fScaleY = m_obScreenSize.height / m_obDesignResolutionSize.height;
    if (resolutionPolicy == kResolutionShowAll) {
        m_fScaleX = m_fScaleY = (m_fScaleX < m_fScaleY) ? m_fScaleX : m_fScaleY;
    } else if (resolutionPolicy == kResolutionNoBorder) {
        m_fScaleX = m_fScaleY = (m_fScaleX > m_fScaleY) ? m_fScaleX : m_fScaleY;
    }
    m_fScaleX = cutScale(m_fScaleX);
    m_fScaleY = cutScale(m_fScaleY);

    const float viewPortW = m_obDesignResolutionSize.width * m_fScaleX;
    const float viewPortH = m_obDesignResolutionSize.height * m_fScaleY;
    m_obViewPortRect.setRect((m_obScreenSize.width - viewPortW) * 0.5f, (m_obScreenSize.height - viewPortH) * 0.5f,
                             viewPortW, viewPortH);

    m_eResolutionPolicy = resolutionPolicy;

    if (s_designResolutionListener != nullptr) {
        s_designResolutionListener(this);
    }
}

void GEEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate) {
    m_pDelegate = delegate;
}

bool GEEGLViewProtocol::setContentScaleFactor(float contentScaleFactor) {
    m_fScaleX = m_fScaleY = contentScaleFactor;
    return false;
}

void GEEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->setViewport(static_cast<int>(x * m_fScaleX + m_obViewPortRect.origin.x),
                           static_cast<int>(y * m_fScaleY + m_obViewPortRect.origin.y), static_cast<int>(w * m_fScaleX),
                           static_cast<int>(h * m_fScaleY));
    }
}

void GEEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h) {
    if (GERenderHooks* hooks = GERenderHooks::installed()) {
        hooks->setScissorBox(static_cast<int>(x * m_fScaleX + m_obViewPortRect.origin.x),
                             static_cast<int>(y * m_fScaleY + m_obViewPortRect.origin.y),
                             static_cast<int>(w * m_fScaleX), static_cast<int>(h * m_fScaleY));
    }
}

bool GEEGLViewProtocol::canSetContentScaleFactor() {
    return false;
}

TouchViewMapping GEEGLViewProtocol::touchMapping() const {
    TouchViewMapping mapping;
    mapping.viewportX = m_obViewPortRect.origin.x;
    mapping.viewportY = m_obViewPortRect.origin.y;
    mapping.scaleX = m_fScaleX;
    mapping.scaleY = m_fScaleY;
    mapping.retinaEnabled = m_bIsRetinaEnabled;
    return mapping;
}

void GEEGLViewProtocol::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesBegin(m_pDelegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesMove(m_pDelegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesEnd(m_pDelegate, touchMapping(), num, ids, xs, ys);
}

void GEEGLViewProtocol::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    TouchSlotTable::sharedTouchSlotTable()->handleTouchesCancel(m_pDelegate, touchMapping(), num, ids, xs, ys);
}

const GERect& GEEGLViewProtocol::getViewPortRect() const {
    return m_obViewPortRect;
}

float GEEGLViewProtocol::getScaleX() const {
    return m_fScaleX;
}

float GEEGLViewProtocol::getScaleY() const {
    return m_fScaleY;
}

bool GEEGLViewProtocol::isRetinaEnabled() const {
    return m_bIsRetinaEnabled;
}

void GEEGLViewProtocol::setDesignResolutionListener(DesignResolutionListener listener) {
    s_designResolutionListener = listener;
}

}  // namespace engine
