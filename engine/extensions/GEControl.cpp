/*
 * The base touch control. init enables the control, sets touch priority 1 and makes an empty
 * dispatch table, and registerWithTouchDispatcher then claims touches at that priority as a
 * swallowing targeted delegate. Colour, opacity and opacity-modify settings are stored and pushed
 * to direct children that take colour. Handlers are kept per single event bit, each bit keyed by
 * its own value to a list of invocations, and add, remove and send all split a mask into bits with
 * the same helper. The state setters only record flags and call needsLayout, which subclasses fill
 * in.
 */
#include "engine/extensions/GEControl.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GETouch.h"
#include "engine/core/GETouchDispatcher.h"

namespace engine::extension {

namespace {

// Calls `each` with every valid event bit of the mask, lowest first.
template <typename Each>
void forEachEventBit(GEControlEvent mask, Each each) {
    // Only bits 0 to 8 are checked, so higher bits of the mask are ignored. A mask of 33 calls
    // each with 1 and then 32.
    for (int bit = 0; bit < kControlEventTotalNumber; ++bit) {
        const GEControlEvent event = 1u << bit;
        if ((mask & event) != 0) {
            each(event);
        }
    }
}

template <typename Apply>
void forEachRGBAChild(GENode* node, Apply apply) {
    GEArray* children = node->getChildren();
    // A node with no children has a null array, so there is nothing to update.
    if (children == nullptr) {
        return;
    }
    for (GEObject* child : *children) {
        // Children that do not take colour are skipped, and only direct children are reached,
        // never grandchildren.
        if (auto* rgba = dynamic_cast<GERGBAProtocol*>(child)) {
            apply(rgba);
        }
    }
}

}  // namespace

GEControl::GEControl()
    : m_opacity(0),
      m_color{0, 0, 0},
      m_opacityModifyRGB(false),
      m_defaultTouchPriority(0),
      m_state(kControlStateNormal),
      m_enabled(false),
      m_selected(false),
      m_highlighted(false),
      m_dispatchTable(nullptr) {}

GEControl::~GEControl() {
    if (m_dispatchTable != nullptr) {
        m_dispatchTable->release();
    }
}

bool GEControl::init() {
    if (!GELayer::init()) {
        return false;
    }
    m_state = kControlStateNormal;
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    // setDefaultTouchPriority only stores the value, so a new priority takes effect at the next
    // registerWithTouchDispatcher.
    m_defaultTouchPriority = 1;
    // A repeated init drops the old table together with every handler registered in it.
    if (m_dispatchTable != nullptr) {
        m_dispatchTable->release();
    }
    // The control holds this table's one reference, and the destructor releases it.
    m_dispatchTable = new GEDictionary();
    return true;
}

unsigned char GEControl::getOpacity() {
    return m_opacity;
}

void GEControl::setOpacity(unsigned char opacity) {
    m_opacity = opacity;
    forEachRGBAChild(this, [opacity](GERGBAProtocol* child) { child->setOpacity(opacity); });
}

Color3B GEControl::getColor() {
    return m_color;
}

void GEControl::setColor(const Color3B& color) {
    m_color = color;
    forEachRGBAChild(this, [color](GERGBAProtocol* child) { child->setColor(color); });
}

bool GEControl::isOpacityModifyRGB() {
    return m_opacityModifyRGB;
}

void GEControl::setOpacityModifyRGB(bool modify) {
    m_opacityModifyRGB = modify;
    forEachRGBAChild(this, [modify](GERGBAProtocol* child) { child->setOpacityModifyRGB(modify); });
}

int GEControl::getDefaultTouchPriority() {
    return m_defaultTouchPriority;
}

void GEControl::setDefaultTouchPriority(int priority) {
    m_defaultTouchPriority = priority;
}

int GEControl::getState() {
    return m_state;
}

void GEControl::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Enabling always resets the state to normal, even from highlighted.
    m_state = enabled ? kControlStateNormal : kControlStateDisabled;
    needsLayout();
}

bool GEControl::isEnabled() {
    return m_enabled;
}

void GEControl::setSelected(bool selected) {
    m_selected = selected;
    needsLayout();
}

bool GEControl::isSelected() {
    return m_selected;
}

void GEControl::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    needsLayout();
}

bool GEControl::isHighlighted() {
    return m_highlighted;
}

void GEControl::needsLayout() {}

void GEControl::onEnter() {
    GELayer::onEnter();
}

void GEControl::onExit() {
    GELayer::onExit();
}

void GEControl::registerWithTouchDispatcher() {
    // The last argument asks for claimed touches to be swallowed. Nothing is registered when the
    // director has no dispatcher.
    if (GETouchDispatcher* dispatcher = GEDirector::sharedDirector()->getTouchDispatcher()) {
        dispatcher->addTargetedDelegate(this, m_defaultTouchPriority, true);
    }
}

void GEControl::sendActionsForEvents(GEControlEvent controlEvents) {
    forEachEventBit(controlEvents, [this](GEControlEvent event) {
        // A handler may add or remove records of this event; walk a snapshot.
        GEArray* list = dispatchListForEvent(event);
        // The look-up makes an empty list for an event with no handlers, so the snapshot can be
        // empty and then nothing is called.
        GEArray* snapshot = GEArray::createWithCapacity(list->count() + 1);
        snapshot->addObjectsFromArray(list);
        for (GEObject* object : *snapshot) {
            // Each invocation is called with this control as the sender.
            static_cast<GEInvocation*>(object)->invoke(this);
        }
    });
}

void GEControl::addTargetAction(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvents) {
    forEachEventBit(controlEvents, [&](GEControlEvent event) {
        // Adding the same target and handler twice stores two invocations, so both run for each
        // event.
        dispatchListForEvent(event)->addObject(GEInvocation::create(target, action, event));
    });
}

void GEControl::removeTargetAction(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvents) {
    forEachEventBit(controlEvents,
                    [&](GEControlEvent event) { removeTargetActionForEvent(target, action, event); });
}

void GEControl::removeTargetActionForEvent(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent) {
    GEArray* list = dispatchListForEvent(controlEvent);
    // Both null clears the whole list of this one bit; bits outside the mask are untouched.
    if (target == nullptr && action == nullptr) {
        list->removeAllObjects();
        return;
    }
    // Walk backwards so neighbouring matches are all found.
    for (unsigned int i = list->count(); i-- > 0;) {
        auto* invocation = static_cast<GEInvocation*>(list->objectAtIndex(i));
        // A null target matches any target. For example, target T with a null action removes every
        // handler of T for this event.
        const bool targetMatches = target == nullptr || invocation->getTarget() == target;
        const bool actionMatches = action == nullptr || invocation->getAction() == action;
        if (targetMatches && actionMatches) {
            list->removeObjectAtIndex(i);
        }
    }
}

GEArray* GEControl::dispatchListForEvent(GEControlEvent controlEvent) {
    if (m_dispatchTable == nullptr) {
        // Only an uninitialised control gets here; give it a table so lookups stay safe.
        m_dispatchTable = new GEDictionary();
    }
    // The event bit itself is the key, so TouchUpInside is stored under 32.
    const int key = static_cast<int>(controlEvent);
    auto* list = static_cast<GEArray*>(m_dispatchTable->objectForKey(key));
    if (list == nullptr) {
        list = GEArray::create();
        m_dispatchTable->setObject(list, key);
    }
    return list;
}

GEPoint GEControl::getTouchLocation(GETouch* touch) {
    return convertTouchToNodeSpace(touch);
}

bool GEControl::isTouchInside(GETouch* touch) {
    // Converts the view location to GL coordinates and then into the parent's space, where the
    // bounding box is compared. A control without a parent tests the GL point directly.
    const GEPoint location = GEDirector::sharedDirector()->convertToGL(touch->getLocationInView());
    const GEPoint inParent = m_parent != nullptr ? m_parent->convertToNodeSpace(location) : location;
    return getBoundingBox().containsPoint(inParent);
}

}  // namespace engine::extension
