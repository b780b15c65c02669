#pragma once

#include "engine/render/GEActionInstant.h"

namespace engine {

// A member function of the selector target taking no argument.
using SEL_CallFunc = void (GEObject::*)();

template <typename Class>
SEL_CallFunc callfunc_selector(void (Class::*method)()) {
    return static_cast<SEL_CallFunc>(method);
}

// Calls back into the game (or the engine) when it runs.
class GECallFunc : public GEActionInstant {
public:
    GECallFunc();
    ~GECallFunc() override;

    static GECallFunc* create(GEObject* selectorTarget, SEL_CallFunc selector);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;

    // Retains the new selector target before releasing the old one.
    virtual bool initWithTarget(GEObject* selectorTarget);
    virtual void execute();

protected:
    GEObject* m_selectorTarget;
    SEL_CallFunc m_callFunc;
};

}  // namespace engine
