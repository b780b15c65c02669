#include "engine/render/GERepeatForever.h"

#include "engine/render/ActionCopyTarget.h"

namespace engine {

GERepeatForever::GERepeatForever() : m_pInnerAction(nullptr) {}

GERepeatForever::~GERepeatForever() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
}

GERepeatForever* GERepeatForever::create(GEActionInterval* action) {
    auto* repeat = new GERepeatForever();
    repeat->initWithAction(action);
    repeat->autorelease();
    return repeat;
}

bool GERepeatForever::initWithAction(GEActionInterval* action) {
    action->retain();
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
    m_pInnerAction = action;
    return true;
}

GEObject* GERepeatForever::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERepeatForever>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    // The endless repeat has no duration of its own.
    copy->m_fDuration = m_fDuration;
    auto* inner = static_cast<GEActionInterval*>(m_pInnerAction->copy());
    inner->autorelease();
    copy->initWithAction(inner);
    return copy;
}

void GERepeatForever::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void GERepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // The first step only starts the inner clock; the second carries the overshoot.
        m_pInnerAction->step(0.0f);
        m_pInnerAction->step(overshoot);
    }
}

bool GERepeatForever::isDone() {
    return false;
}

GEFiniteTimeAction* GERepeatForever::reverse() {
    auto* inner = dynamic_cast<GEActionInterval*>(m_pInnerAction->reverse());
    return inner != nullptr ? GERepeatForever::create(inner) : nullptr;
}

}  // namespace engine
