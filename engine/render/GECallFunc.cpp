/*
 * Keeps a retained target object and a member-function pointer as an instant action: update
 * ignores its time and calls execute, which calls the function on the target only when both are
 * set. A copy holds the same target, retained once more, and the destructor releases it.
 */
#include "engine/render/GECallFunc.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"

namespace engine {

GECallFunc::GECallFunc() : m_selectorTarget(nullptr), m_callFunc(nullptr) {}

GECallFunc::~GECallFunc() {
    if (m_selectorTarget != nullptr) {
        m_selectorTarget->release();
    }
}

GECallFunc* GECallFunc::create(GEObject* selectorTarget, SEL_CallFunc selector) {
    return createInitialised<GECallFunc>([&](GECallFunc* action) {
        action->m_callFunc = selector;
        return action->initWithTarget(selectorTarget);
    });
}

bool GECallFunc::initWithTarget(GEObject* selectorTarget) {
    if (selectorTarget != nullptr) {
        selectorTarget->retain();
    }
    // Releasing only after the retain means passing the current target again cannot free it in
    // between.
    if (m_selectorTarget != nullptr) {
        m_selectorTarget->release();
    }
    m_selectorTarget = selectorTarget;
    return true;
}

GEObject* GECallFunc::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GECallFunc>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    copy->initWithTarget(m_selectorTarget);
    copy->m_callFunc = m_callFunc;
    return copy;
}

void GECallFunc::update(float) {
    execute();
}

void GECallFunc::execute() {
    if (m_callFunc != nullptr && m_selectorTarget != nullptr) {
        (m_selectorTarget->*m_callFunc)();
    }
}

}  // namespace engine
