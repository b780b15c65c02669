#include "engine/render/GEMenuItem.h"

namespace engine {

GEMenuItem::GEMenuItem()
    : m_bSelected(false), m_bEnabled(false), m_pListener(nullptr), m_pfnSelector(nullptr), m_nScriptTapHandler(0) {}

GEMenuItem::~GEMenuItem() {
    unregisterScriptTapHandler();
}

bool GEMenuItem::initWithTarget(GEObject* target, SEL_MenuHandler selector) {
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void GEMenuItem::setTarget(GEObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

GERect GEMenuItem::rect() {
    const GEPoint& position = getPosition();
    const GESize& size = getContentSize();
    const GEPoint& anchor = getAnchorPoint();
    return GERect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                  size.height);
}

void GEMenuItem::activate() {
    if (m_bEnabled && m_pListener != nullptr && m_pfnSelector != nullptr) {
        (m_pListener->*m_pfnSelector)(this);
    }
}

void GEMenuItem::selected() {
    m_bSelected = true;
}

void GEMenuItem::unselected() {
    m_bSelected = false;
}

void GEMenuItem::registerScriptTapHandler(int) {}

void GEMenuItem::unregisterScriptTapHandler() {
    m_nScriptTapHandler = 0;
}

bool GEMenuItem::isEnabled() {
    return m_bEnabled;
}

void GEMenuItem::setEnabled(bool enabled) {
    m_bEnabled = enabled;
}

bool GEMenuItem::isSelected() {
    return m_bSelected;
}

}  // namespace engine
