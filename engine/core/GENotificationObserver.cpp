/*
 * Holds one registration's target, selector, name and object, and hands each back unchanged.
 */
#include "engine/core/GENotificationObserver.h"

namespace engine {

GENotificationObserver::GENotificationObserver(GEObject* target, SEL_CallFuncO selector, const char* name,
                                               GEObject* object)
    : m_target(target), m_selector(selector), m_name(name != nullptr ? name : ""), m_object(object) {}

GENotificationObserver::~GENotificationObserver() = default;

GEObject* GENotificationObserver::getTarget() {
    return m_target;
}

SEL_CallFuncO GENotificationObserver::getSelector() {
    return m_selector;
}

const char* GENotificationObserver::getName() {
    return m_name.c_str();
}

GEObject* GENotificationObserver::getObject() {
    return m_object;
}

}  // namespace engine
