/*
 * Keeps one shared registry of observers in an array, made on first use. addObserver makes a
 * GENotificationObserver for each new target and name pair; removeObserver drops the first match.
 * Both compare targets by address and names by content.
 */
#include "engine/core/GENotificationCenter.h"

#include <cstring>

#include "engine/core/GEArray.h"

namespace engine {

namespace {
GENotificationCenter* s_sharedNotifCenter = nullptr;
constexpr unsigned int kInitialObserverCapacity = 3;
}  // namespace

GENotificationCenter* GENotificationCenter::sharedNotificationCenter() {
    // Made on first use. After purgeNotificationCenter drops it, the next call makes a fresh,
    // empty one.
    if (s_sharedNotifCenter == nullptr) {
        s_sharedNotifCenter = new GENotificationCenter();
    }
    return s_sharedNotifCenter;
}

void GENotificationCenter::purgeNotificationCenter() {
    if (s_sharedNotifCenter != nullptr) {
        s_sharedNotifCenter->release();
        s_sharedNotifCenter = nullptr;
    }
}

GENotificationCenter::GENotificationCenter()
    : m_observers(new GEArray()), m_scriptHandler(0) {
    m_observers->initWithCapacity(kInitialObserverCapacity);
}

GENotificationCenter::~GENotificationCenter() {
    unregisterScriptObserver();
    m_observers->release();
}

bool GENotificationCenter::observerExisted(GEObject* target, const char* name) {
    for (GEObject* element : *m_observers) {
        auto* observer = static_cast<GENotificationObserver*>(element);
        // Names match by content, so two buffers holding the same text count as one name. name is
        // never null here, because addObserver checks it first.
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0) {
            return true;
        }
    }
    return false;
}

void GENotificationCenter::addObserver(GEObject* target, SEL_CallFuncO selector, const char* name,
                                       GEObject* object) {
    if (name == nullptr || observerExisted(target, name)) {
        return;
    }
    auto* observer = new GENotificationObserver(target, selector, name, object);
    // The creating reference goes to the current autorelease pool, which drops it when it drains.
    observer->autorelease();
    m_observers->addObject(observer);
}

void GENotificationCenter::removeObserver(GEObject* target, const char* name) {
    if (name == nullptr) {
        return;
    }
    for (GEObject* element : *m_observers) {
        auto* observer = static_cast<GENotificationObserver*>(element);
        if (observer->getTarget() == target && std::strcmp(observer->getName(), name) == 0) {
            // Returning at once stops the loop from going on over the array it has just changed,
            // and removes at most one observer.
            m_observers->removeObject(observer);
            return;
        }
    }
}

void GENotificationCenter::unregisterScriptObserver() {
    m_scriptHandler = 0;
}

unsigned int GENotificationCenter::observerCount() const {
    return m_observers->count();
}

}  // namespace engine
