#pragma once

#include "engine/core/TypeInfo.h"
#include "engine/render/GECallFunc.h"

namespace engine {

class GENode;

// A member function of the selector target taking the node the action runs on.
using SEL_CallFuncN = void (GEObject::*)(GENode*);

template <typename Class>
SEL_CallFuncN callfuncN_selector(void (Class::*method)(GENode*)) {
    return static_cast<SEL_CallFuncN>(method);
}

// A callback that is handed the node the action runs on.
class GECallFuncN : public GECallFunc, public TypeInfo {
public:
    GECallFuncN();
    ~GECallFuncN() override;

    static GECallFuncN* create(GEObject* selectorTarget, SEL_CallFuncN selector);

    GEObject* copyWithZone(GEZone* zone) override;
    void execute() override;
    long getClassTypeInfo() override;
    virtual bool initWithTarget(GEObject* selectorTarget, SEL_CallFuncN selector);
    using GECallFunc::initWithTarget;

protected:
    SEL_CallFuncN m_callFuncN;
};

}  // namespace engine
