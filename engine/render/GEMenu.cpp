#include "engine/render/GEMenu.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/render/GEMenuItem.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"

namespace engine {

GEMenu::GEMenu()
    : m_tColor(kColor3BWhite), m_cOpacity(0), m_bEnabled(false), m_eState(kStateWaiting), m_pSelectedItem(nullptr) {}

GEMenu::~GEMenu() = default;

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
    auto* menu = new GEMenu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool GEMenu::initWithArray(GEArray* items) {
    if (!GELayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    m_bEnabled = true;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    const GESize winSize = GEDirector::sharedDirector()->getWinSize();
    setContentSize(winSize);
    setPosition(GEPoint(winSize.width / 2.0f, winSize.height / 2.0f));
    if (items != nullptr) {
        int zOrder = 0;
        for (GEObject* object : *items) {
            addChild(static_cast<GEMenuItem*>(object), zOrder);
            zOrder++;
        }
    }
    m_pSelectedItem = nullptr;
    m_eState = kStateWaiting;
    return true;
}

// --- Colour and switches -------------------------------------------------

Color3B GEMenu::getColor() {
    return m_tColor;
}

void GEMenu::setColor(const Color3B& color) {
    m_tColor = color;
    if (m_pChildren == nullptr) {
        return;
    }
    for (GEObject* child : *m_pChildren) {
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(child)) {
            rgba->setColor(color);
        }
    }
}

unsigned char GEMenu::getOpacity() {
    return m_cOpacity;
}

void GEMenu::setOpacity(unsigned char opacity) {
    m_cOpacity = opacity;
    if (m_pChildren == nullptr) {
        return;
    }
    for (GEObject* child : *m_pChildren) {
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
    return m_bEnabled;
}

void GEMenu::setEnabled(bool enabled) {
    m_bEnabled = enabled;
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
    if (m_eState == kStateTrackingTouch) {
        if (m_pSelectedItem != nullptr) {
            m_pSelectedItem->unselected();
        }
        m_eState = kStateWaiting;
        m_pSelectedItem = nullptr;
    }
    GELayer::onExit();
}

void GEMenu::registerWithTouchDispatcher() {
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, kHandlerPriority, true);
    }
}

// --- Touches ---------------------------------------------------------------

bool GEMenu::touchBegan(GETouch* touch, void*) {
    if (m_eState != kStateWaiting || !m_bVisible || !m_bEnabled) {
        return false;
    }
    for (GENode* ancestor = m_pParent; ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) {
            return false;
        }
    }
    m_pSelectedItem = itemForTouch(touch);
    if (m_pSelectedItem == nullptr) {
        return false;
    }
    m_eState = kStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void GEMenu::touchMoved(GETouch* touch, void*) {
    GEMenuItem* item = itemForTouch(touch);
    if (item == m_pSelectedItem) {
        return;
    }
    if (m_pSelectedItem != nullptr) {
        m_pSelectedItem->unselected();
    }
    m_pSelectedItem = item;
    if (m_pSelectedItem != nullptr) {
        m_pSelectedItem->selected();
    }
}

void GEMenu::touchEnded(GETouch*, void*) {
    if (m_pSelectedItem != nullptr) {
        m_pSelectedItem->unselected();
        m_pSelectedItem->activate();
    }
    m_eState = kStateWaiting;
}

void GEMenu::touchCancelled(GETouch*, void*) {
    if (m_pSelectedItem != nullptr) {
        m_pSelectedItem->unselected();
    }
    m_eState = kStateWaiting;
}

GEMenuItem* GEMenu::itemForTouch(GETouch* touch) {
    const GEPoint location = GEDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    if (m_pChildren == nullptr) {
        return nullptr;
    }
    for (GEObject* object : *m_pChildren) {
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
