#include "engine/render/GERepeat.h"

#include <cmath>

#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEActionInstant.h"

namespace engine {

GERepeat::GERepeat()
    : m_uTimes(0), m_uTotal(0), m_fNextDt(0.0f), m_bActionInstant(false), m_pInnerAction(nullptr) {}

GERepeat::~GERepeat() {
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
}

GERepeat* GERepeat::create(GEFiniteTimeAction* action, unsigned int times) {
    auto* repeat = new GERepeat();
    repeat->initWithAction(action, times);
    repeat->autorelease();
    return repeat;
}

bool GERepeat::initWithAction(GEFiniteTimeAction* action, unsigned int times) {
    GEActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    m_uTimes = times;
    action->retain();
    if (m_pInnerAction != nullptr) {
        m_pInnerAction->release();
    }
    m_pInnerAction = action;
    m_bActionInstant = dynamic_cast<GEActionInstant*>(action) != nullptr;
    m_uTotal = 0;
    return true;
}

GEObject* GERepeat::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERepeat>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* inner = static_cast<GEFiniteTimeAction*>(m_pInnerAction->copy());
    inner->autorelease();
    copy->initWithAction(inner, m_uTimes);
    return copy;
}

void GERepeat::startWithTarget(GENode* target) {
    m_uTotal = 0;
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    GEActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void GERepeat::stop() {
    m_pInnerAction->stop();
    GEActionInterval::stop();
}

void GERepeat::update(float time) {
    float share = m_pInnerAction->getDuration() / m_fDuration;
    if (time < m_fNextDt) {
        // An instant action would run on every update; it runs only in the loop below.
        if (!m_bActionInstant) {
            m_pInnerAction->update(std::fmod(time * static_cast<float>(m_uTimes), 1.0f));
        }
        return;
    }
    while (time > m_fNextDt && m_uTotal < m_uTimes) {
        m_pInnerAction->update(1.0f);
        m_uTotal++;
        m_pInnerAction->stop();
        m_pInnerAction->startWithTarget(m_pTarget);
        m_fNextDt += share;
    }
    if (time >= 1.0f && m_uTotal < m_uTimes) {
        m_uTotal++;
    }
    if (m_bActionInstant) {
        return;
    }
    if (m_uTotal == m_uTimes) {
        m_pInnerAction->update(1.0f);
        m_pInnerAction->stop();
    } else {
        // The progress within the current run, scaled to the run: without the
        // division the action would jump back for the frame that crosses a run.
        m_pInnerAction->update((time - (m_fNextDt - share)) / share);
    }
}

bool GERepeat::isDone() {
    return m_uTotal == m_uTimes;
}

GEFiniteTimeAction* GERepeat::reverse() {
    GEFiniteTimeAction* inner = m_pInnerAction->reverse();
    return inner != nullptr ? GERepeat::create(inner, m_uTimes) : nullptr;
}

}  // namespace engine
