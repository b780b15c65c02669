/*
 * Repeats a finite-time action a set number of times inside one interval, whose duration is the
 * inner duration multiplied by the count. update gets the overall progress from 0 to 1 and maps it
 * onto the inner action. m_nextDt marks the end of the current run as a fraction of the whole.
 * Each crossing of that mark finishes the inner action with update(1), restarts it and moves the
 * mark on by one share. m_total counts finished runs until it reaches m_times, which is also what
 * isDone reports.
 */
#include "engine/render/GERepeat.h"

#include <cmath>

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEActionInstant.h"

namespace engine {

GERepeat::GERepeat()
    : m_times(0), m_total(0), m_nextDt(0.0f), m_actionInstant(false), m_innerAction(nullptr) {}

GERepeat::~GERepeat() {
    if (m_innerAction != nullptr) {
        m_innerAction->release();
    }
}

GERepeat* GERepeat::create(GEFiniteTimeAction* action, unsigned int times) {
    return createInitialised<GERepeat>([&](GERepeat* repeat) { return repeat->initWithAction(action, times); });
}

bool GERepeat::initWithAction(GEFiniteTimeAction* action, unsigned int times) {
    GEActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    m_times = times;
    action->retain();
    if (m_innerAction != nullptr) {
        m_innerAction->release();
    }
    m_innerAction = action;
    // Instant actions are detected once here, so that update can fire them only at run boundaries.
    m_actionInstant = dynamic_cast<GEActionInstant*>(action) != nullptr;
    m_total = 0;
    return true;
}

GEObject* GERepeat::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GERepeat>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* inner = autoreleasedCopy<GEFiniteTimeAction>(m_innerAction);
    copy->initWithAction(inner, m_times);
    return copy;
}

void GERepeat::startWithTarget(GENode* target) {
    m_total = 0;
    // The first boundary is one share of the whole: 3 runs of a 1 s action give 1/3.
    m_nextDt = m_innerAction->getDuration() / m_duration;
    GEActionInterval::startWithTarget(target);
    m_innerAction->startWithTarget(target);
}

void GERepeat::stop() {
    m_innerAction->stop();
    GEActionInterval::stop();
}

void GERepeat::update(float time) {
    // Example with 3 runs: at 0.2 the inner action gets fmod(0.6, 1) = 0.6; at 0.5 one run
    // finishes, the mark moves to 2/3 and the inner action gets (0.5 - 1/3) / (1/3) = 0.5.
    float share = m_innerAction->getDuration() / m_duration;
    if (time < m_nextDt) {
        // An instant action would run on every update; it runs only in the loop below.
        if (!m_actionInstant) {
            m_innerAction->update(std::fmod(time * static_cast<float>(m_times), 1.0f));
        }
        return;
    }
    while (time > m_nextDt && m_total < m_times) {
        m_innerAction->update(1.0f);
        m_total++;
        m_innerAction->stop();
        m_innerAction->startWithTarget(m_target);
        m_nextDt += share;
    }
    // Reaching 1.0 counts the last run, because the loop's strict comparison stops when the mark
    // equals 1.0.
    if (time >= 1.0f && m_total < m_times) {
        m_total++;
    }
    if (m_actionInstant) {
        return;
    }
    if (m_total == m_times) {
        m_innerAction->update(1.0f);
        m_innerAction->stop();
    } else {
        // The progress within the current run, scaled to the run: without the
        // division the action would jump back for the frame that crosses a run.
        m_innerAction->update((time - (m_nextDt - share)) / share);
    }
}

bool GERepeat::isDone() {
    return m_total == m_times;
}

GEFiniteTimeAction* GERepeat::reverse() {
    GEFiniteTimeAction* inner = m_innerAction->reverse();
    return inner != nullptr ? GERepeat::create(inner, m_times) : nullptr;
}

}  // namespace engine
