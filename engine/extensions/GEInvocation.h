#pragma once

#include "engine/core/GEObject.h"

namespace engine::extension {

// One control event bit, or a mask of several.
using GEControlEvent = unsigned int;

// A member function of a target called with the sending control and the event.
using SEL_ControlHandler = void (GEObject::*)(GEObject* sender, GEControlEvent event);

template <typename Class>
SEL_ControlHandler control_selector(void (Class::*method)(GEObject*, GEControlEvent)) {
    return static_cast<SEL_ControlHandler>(method);
}

// A target-action record kept by a control for one event. The target is not
// retained: the game removes its records before its target goes.
class GEInvocation : public GEObject {
public:
    GEInvocation(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent);

    static GEInvocation* create(GEObject* target, SEL_ControlHandler action, GEControlEvent controlEvent);

    virtual SEL_ControlHandler getAction();
    virtual GEObject* getTarget();
    virtual GEControlEvent getControlEvent();

    // Calls the handler on the target with the record's own event; nothing
    // when either is missing.
    void invoke(GEObject* sender);

private:
    SEL_ControlHandler m_action;
    GEObject* m_target;
    GEControlEvent m_controlEvent;
};

}  // namespace engine::extension
