/*
 * Runs a menu whose items are its children, following a single claimed touch through a two-state
 * machine. touchBegan claims a touch only while waiting, enabled and visible up the ancestor
 * chain, and only if the touch lands on an item. touchMoved moves the selection between items.
 * touchEnded activates the item still selected, while touchCancelled only unselects. Colour and
 * opacity are forwarded to every child that takes them, and each touch registration uses the
 * stored handler priority.
 */
#include "engine/render/GEMenu.h"

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"
#include "engine/render/GEMenuItem.h"

namespace engine {

// The menu stays disabled until initWithArray, which also turns touches on.
GEMenu::GEMenu()
    : m_color(kColor3BWhite), m_opacity(0), m_enabled(false), m_state(kStateWaiting),
      m_selectedItem(nullptr),
      m_handlerPriority(kHandlerPriority) {}

GEMenu::~GEMenu() = default;

// The array is made on the first item. An empty list, or one starting with null, therefore passes
// null and gives an empty menu, and items after the first null are dropped.
GEMenu* GEMenu::createWithList(std::initializer_list<GEMenuItem*> items) {
    GEArray* array = nullptr;
    for (GEMenuItem* item : items) {
        if (item == nullptr) {
            break;
        }
        if (array == nullptr) {
            array = GEArray::create();
        }
        array->addObject(item);
    }
    return createWithArray(array);
}

GEMenu* GEMenu::createWithArray(GEArray* items) {
    return createInitialised<GEMenu>([&](GEMenu* menu) { return menu->initWithArray(items); });
}

bool GEMenu::initWithArray(GEArray* items) {
    if (!GELayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    m_enabled = true;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    const GESize winSize = GEDirector::sharedDirector()->getWinSize();
    setContentSize(winSize);
    setPosition(GEPoint(winSize.width / 2.0f, winSize.height / 2.0f));
    if (items != nullptr) {
        // Items get z-orders 0, 1, 2 and so on, in array order.
        int zOrder = 0;
        for (GEObject* object : *items) {
            addChild(static_cast<GEMenuItem*>(object), zOrder);
            zOrder++;
        }
    }
    m_selectedItem = nullptr;
    m_state = kStateWaiting;
    return true;
}

// --- Colour and switches -------------------------------------------------

Color3B GEMenu::getColor() {
    return m_color;
}

void GEMenu::setColor(const Color3B& color) {
    m_color = color;
    if (m_children == nullptr) {
        return;
    }
    // Only children implementing the colour protocol take the colour; others are skipped. The menu
    // keeps the value for getColor either way.
    for (GEObject* child : *m_children) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(child)) {
            rgba->setColor(color);
        }
    }
}

unsigned char GEMenu::getOpacity() {
    return m_opacity;
}

void GEMenu::setOpacity(unsigned char opacity) {
    m_opacity = opacity;
    if (m_children == nullptr) {
        return;
    }
    // As with colour, only children implementing the protocol take the opacity.
    for (GEObject* child : *m_children) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(child)) {
            rgba->setOpacity(opacity);
        }
    }
}

void GEMenu::setOpacityModifyRGB(bool) {}

bool GEMenu::isOpacityModifyRGB() {
    return false;
}

bool GEMenu::isEnabled() {
    return m_enabled;
}

void GEMenu::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// --- Children and life cycle ----------------------------------------------

void GEMenu::addChild(GENode* child) {
    GELayer::addChild(child);
}

void GEMenu::addChild(GENode* child, int zOrder) {
    GELayer::addChild(child, zOrder);
}

void GEMenu::addChild(GENode* child, int zOrder, int tag) {
    GELayer::addChild(child, zOrder, tag);
}

void GEMenu::onExit() {
    // Leaving the scene mid-press cancels the press: nothing is activated.
    if (m_state == kStateTrackingTouch) {
        if (m_selectedItem != nullptr) {
            m_selectedItem->unselected();
        }
        m_state = kStateWaiting;
        m_selectedItem = nullptr;
    }
    GELayer::onExit();
}

void GEMenu::registerWithTouchDispatcher() {
    // With no dispatcher present, the menu is simply not registered.
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, m_handlerPriority, true);
    }
}

void GEMenu::setHandlerPriority(int priority) {
    // The same priority leaves nothing to move, so re-registering is skipped.
    if (m_handlerPriority == priority) {
        return;
    }
    m_handlerPriority = priority;
    // Only a menu currently on the dispatcher (running, touch-enabled, not suspended) is moved.
    // Otherwise the stored value is used at its next registration.
    if (!m_running || !m_touchEnabled || m_touchSuspended) {
        return;
    }
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        // The menu is removed and added again so the new priority takes effect.
        dispatcher->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

// --- Touches ---------------------------------------------------------------

bool GEMenu::touchBegan(GETouch* touch, void*) {
    // One touch at a time: a second finger during a press is refused, as are touches on a hidden
    // or disabled menu.
    if (m_state != kStateWaiting || !m_visible || !m_enabled) {
        return false;
    }
    // A hidden ancestor hides the menu on screen, so its items must not react either.
    for (GENode* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    m_selectedItem = itemForTouch(touch);
    // With no item under the touch, returning false leaves the touch to other handlers.
    if (m_selectedItem == nullptr) {
        return false;
    }
    // Once claimed, the menu tracks this touch until it ends or is cancelled.
    m_state = kStateTrackingTouch;
    m_selectedItem->selected();
    return true;
}

void GEMenu::touchMoved(GETouch* touch, void*) {
    GEMenuItem* item = itemForTouch(touch);
    // If the touch is still over the same item, or still over none, nothing changes.
    if (item == m_selectedItem) {
        return;
    }
    if (m_selectedItem != nullptr) {
        m_selectedItem->unselected();
    }
    // The selection may become null when the finger leaves every item, so lifting there activates
    // nothing.
    m_selectedItem = item;
    if (m_selectedItem != nullptr) {
        m_selectedItem->selected();
    }
}

void GEMenu::touchEnded(GETouch*, void*) {
    if (m_selectedItem != nullptr) {
        // The item is unselected first, so it is back at rest when its handler runs.
        m_selectedItem->unselected();
        m_selectedItem->activate();
    }
    m_state = kStateWaiting;
}

void GEMenu::touchCancelled(GETouch*, void*) {
    if (m_selectedItem != nullptr) {
        m_selectedItem->unselected();
    }
    m_state = kStateWaiting;
}

GEMenuItem* GEMenu::itemForTouch(GETouch* touch) {
    // Converts the view location to GL space once, then into each item's own space to test it
    // against (0, 0, width, height). Children are checked in order and the first hit wins;
    // non-items are skipped.
    const GEPoint location = GEDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    if (m_children == nullptr) {
        return nullptr;
    }
    for (GEObject* object : *m_children) {
        auto* item = dynamic_cast<GEMenuItem*>(object);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        const GEPoint local = item->convertToNodeSpace(location);
        const GESize& size = item->getContentSize();
        if (GERect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace engine
