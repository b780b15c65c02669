#include "engine/render/GECallFunc.h"

#include "engine/render/ActionCopyTarget.h"

namespace engine {

GECallFunc::GECallFunc() : m_pSelectorTarget(nullptr), m_pCallFunc(nullptr) {}

GECallFunc::~GECallFunc() {
    if (m_pSelectorTarget != nullptr) {
        m_pSelectorTarget->release();
    }
}

GECallFunc* GECallFunc::create(GEObject* selectorTarget, SEL_CallFunc selector) {
    auto* action = new GECallFunc();
    action->initWithTarget(selectorTarget);
    action->m_pCallFunc = selector;
    action->autorelease();
    return action;
}

bool GECallFunc::initWithTarget(GEObject* selectorTarget) {
    if (selectorTarget != nullptr) {
        selectorTarget->retain();
    }
    if (m_pSelectorTarget != nullptr) {
        m_pSelectorTarget->release();
    }
    m_pSelectorTarget = selectorTarget;
    return true;
}

GEObject* GECallFunc::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GECallFunc>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    copy->initWithTarget(m_pSelectorTarget);
    copy->m_pCallFunc = m_pCallFunc;
    return copy;
}

void GECallFunc::update(float) {
    execute();
}

void GECallFunc::execute() {
    if (m_pCallFunc != nullptr && m_pSelectorTarget != nullptr) {
        (m_pSelectorTarget->*m_pCallFunc)();
    }
}

}  // namespace engine
