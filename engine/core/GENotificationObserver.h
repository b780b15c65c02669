#pragma once

#include <string>

#include "engine/core/GEObject.h"

namespace engine {

// A member function of a target called with one object.
using SEL_CallFuncO = void (GEObject::*)(GEObject*);

// One registration in the notification centre: who wants which name.
class GENotificationObserver : public GEObject {
public:
    // target and object are not retained; name is copied.
    GENotificationObserver(GEObject* target, SEL_CallFuncO selector, const char* name, GEObject* object);
    ~GENotificationObserver() override;

    virtual GEObject* getTarget();
    virtual SEL_CallFuncO getSelector();
    virtual const char* getName();
    virtual GEObject* getObject();

private:
    GEObject* m_target;
    SEL_CallFuncO m_selector;
    std::string m_name;
    GEObject* m_object;
};

}  // namespace engine
