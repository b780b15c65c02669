/*
 * Stores a target-action record. create returns it autoreleased, the getters return the stored
 * fields, and invoke calls the action on the target.
 */
#include "engine/extensions/GEInvocation.h"

namespace engine::extension {

GEInvocation::GEInvocation(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent)
    : m_action(action), m_target(target), m_controlEvent(controlEvent) {}

GEInvocation* GEInvocation::create(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent) {
    auto* invocation = new GEInvocation(target, action, controlEvent);
    invocation->autorelease();
    return invocation;
}

SEL_ControlHandler GEInvocation::getAction() {
    return m_action;
}

GEObject* GEInvocation::getTarget() {
    return m_target;
}

GEControlEvent GEInvocation::getControlEvent() {
    return m_controlEvent;
}

void GEInvocation::invoke(GEObject* sender) {
    // The event passed is the stored one, which may be a mask of several bits.
    if (m_target != nullptr && m_action != nullptr) {
        (m_target->*m_action)(sender, m_controlEvent);
    }
}

}  // namespace engine::extension
