/*
 * Plays two finite-time actions back to back on one target, as one interval action whose duration
 * is the sum of theirs; longer lists become nested pairs through foldIntoPairs. m_split is the
 * share of the total time taken by the first action. update maps overall progress into one child's
 * own 0 to 1 progress, finishing, stopping and starting children as the boundary is crossed.
 * m_last records which child ran last (-1 before any), and stop and update rely on it.
 */
#include "engine/render/GESequence.h"

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/ActionPairs.h"

namespace engine {

// m_last of -1 means no child has been started in this run.
GESequence::GESequence() : m_actions{nullptr, nullptr}, m_split(0.0f), m_last(-1) {}

GESequence::~GESequence() {
    for (GEFiniteTimeAction* action : m_actions) {
        if (action != nullptr) {
            action->release();
        }
    }
}

GEFiniteTimeAction* GESequence::createWithList(std::initializer_list<GEFiniteTimeAction*> actions) {
    return foldIntoPairs(actions, &GESequence::createWithTwoActions);
}

GEFiniteTimeAction* GESequence::createWithArray(GEArray* actions) {
    if (actions == nullptr) {
        return nullptr;
    }
    return foldIntoPairs(*actions, &GESequence::createWithTwoActions);
}

GESequence* GESequence::createWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    return createInitialised<GESequence>([&](GESequence* sequence) { return sequence->initWithTwoActions(one, two); });
}

bool GESequence::initWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    // The duration is the sum of the two children: 1 s then 3 s gives 4 s.
    GEActionInterval::initWithDuration(one->getDuration() + two->getDuration());
    // The new pair is retained before the old one is released, so re-initialising with one of the
    // current children keeps it alive.
    one->retain();
    two->retain();
    for (GEFiniteTimeAction* action : m_actions) {
        if (action != nullptr) {
            action->release();
        }
    }
    m_actions[0] = one;
    m_actions[1] = two;
    return true;
}

GEObject* GESequence::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GESequence>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* one = autoreleasedCopy<GEFiniteTimeAction>(m_actions[0]);
    auto* two = autoreleasedCopy<GEFiniteTimeAction>(m_actions[1]);
    copy->initWithTwoActions(one, two);
    return copy;
}

void GESequence::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // With 1 s then 3 s, m_split is 1 / 4 = 0.25.
    m_split = m_actions[0]->getDuration() / m_duration;
    // Reset so that a restarted sequence starts its first child afresh.
    m_last = -1;
}

void GESequence::stop() {
    // Only the child updated last can still be running; the other one was stopped or never
    // started.
    if (m_last != -1) {
        m_actions[m_last]->stop();
    }
    GEActionInterval::stop();
}

void GESequence::update(float time) {
    int found = 0;
    float newTime = 0.0f;
    if (time < m_split) {
        // The first child's progress is time scaled up by the split: time 0.1 with split 0.25
        // gives 0.4. A split of zero falls back to 1.
        newTime = m_split != 0.0f ? time / m_split : 1.0f;
    } else {
        found = 1;
        // The second child's progress over the remaining share: time 0.625 with split 0.25 gives
        // 0.375 / 0.75 = 0.5. A split of 1 leaves no share, so it gives 1 directly.
        newTime = m_split == 1.0f ? 1.0f : (time - m_split) / (1.0f - m_split);
        if (m_last == -1) {
            // The first action was jumped over: it still runs once, to its end.
            m_actions[0]->startWithTarget(m_target);
            m_actions[0]->update(1.0f);
            m_actions[0]->stop();
        } else if (m_last == 0) {
            // The first child was running: it is brought to its end and stopped before the second
            // starts.
            m_actions[0]->update(1.0f);
            m_actions[0]->stop();
        }
    }
    // An instant action or a finished repeat must not run a second time.
    if (found == m_last && m_actions[found]->isDone()) {
        return;
    }
    if (found != m_last) {
        // A child is started only when the running one changes.
        m_actions[found]->startWithTarget(m_target);
    }
    m_actions[found]->update(newTime);
    m_last = found;
}

GEFiniteTimeAction* GESequence::reverse() {
    // The reverse plays the reversed second child first. If either child cannot reverse, the
    // result is null.
    GEFiniteTimeAction* second = m_actions[1]->reverse();
    GEFiniteTimeAction* first = m_actions[0]->reverse();
    if (second == nullptr || first == nullptr) {
        return nullptr;
    }
    return createWithTwoActions(second, first);
}

}  // namespace engine
