/*
 * Holds a menu item's target and member-function selector, plus its selected and enabled flags.
 * The menu calls selected, unselected and activate as a touch moves and ends, and activate calls
 * the selector on the target with the item itself.
 */
#include "engine/render/GEMenuItem.h"

namespace engine {

// The item is disabled and has no target until initWithTarget.
GEMenuItem::GEMenuItem()
    : m_selected(false), m_enabled(false), m_listener(nullptr), m_selector(nullptr), m_scriptTapHandler(0) {}

GEMenuItem::~GEMenuItem() {
    unregisterScriptTapHandler();
}

bool GEMenuItem::initWithTarget(GEObject* target, SEL_MenuHandler selector) {
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    m_listener = target;
    m_selector = selector;
    m_enabled = true;
    m_selected = false;
    return true;
}

void GEMenuItem::setTarget(GEObject* target, SEL_MenuHandler selector) {
    m_listener = target;
    m_selector = selector;
}

GERect GEMenuItem::rect() {
    // Offsets the position by the anchor's share of the size. For example, position (100, 50),
    // size (40, 20) and anchor (0.5, 0.5) give a box at x 80, y 40, 40 by 20.
    const GEPoint& position = getPosition();
    const GESize& size = getContentSize();
    const GEPoint& anchor = getAnchorPoint();
    return GERect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                  size.height);
}

void GEMenuItem::activate() {
    // A disabled item, or one missing its target or selector, does nothing when activated.
    if (m_enabled && m_listener != nullptr && m_selector != nullptr) {
        (m_listener->*m_selector)(this);
    }
}

void GEMenuItem::selected() {
    m_selected = true;
}

void GEMenuItem::unselected() {
    m_selected = false;
}

void GEMenuItem::registerScriptTapHandler(int) {}

void GEMenuItem::unregisterScriptTapHandler() {
    m_scriptTapHandler = 0;
}

bool GEMenuItem::isEnabled() {
    return m_enabled;
}

void GEMenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

bool GEMenuItem::isSelected() {
    return m_selected;
}

}  // namespace engine
