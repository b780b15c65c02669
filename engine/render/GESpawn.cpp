/*
 * Runs two finite-time actions on one target at the same time, as one interval action lasting as
 * long as the longer. initWithTwoActions pads the shorter child with a sequence ending in a delay,
 * so both children span the full duration and the same normalised time can drive both. Lists
 * become nested pairs through foldIntoPairs. Start, stop and update are forwarded to both
 * children.
 */
#include "engine/render/GESpawn.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/ActionPairs.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GESequence.h"

namespace engine {

GESpawn::GESpawn() : m_one(nullptr), m_two(nullptr) {}

GESpawn::~GESpawn() {
    if (m_one != nullptr) {
        m_one->release();
    }
    if (m_two != nullptr) {
        m_two->release();
    }
}

GEFiniteTimeAction* GESpawn::createWithList(std::initializer_list<GEFiniteTimeAction*> actions) {
    return foldIntoPairs(actions, &GESpawn::createWithTwoActions);
}

GESpawn* GESpawn::createWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    return createInitialised<GESpawn>([&](GESpawn* spawn) { return spawn->initWithTwoActions(one, two); });
}

bool GESpawn::initWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    float d1 = one->getDuration();
    float d2 = two->getDuration();
    // With 2 s and 5 s the spawn lasts 5 s, and the first child becomes a sequence of itself
    // followed by a 3 s delay.
    GEActionInterval::initWithDuration(d1 > d2 ? d1 : d2);
    if (d1 > d2) {
        two = GESequence::createWithTwoActions(two, GEDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = GESequence::createWithTwoActions(one, GEDelayTime::create(d2 - d1));
    }
    // The new pair is retained before the old pair is released, as in GESequence.
    one->retain();
    two->retain();
    if (m_one != nullptr) {
        m_one->release();
    }
    if (m_two != nullptr) {
        m_two->release();
    }
    m_one = one;
    m_two = two;
    return true;
}

GEObject* GESpawn::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GESpawn>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* one = autoreleasedCopy<GEFiniteTimeAction>(m_one);
    auto* two = autoreleasedCopy<GEFiniteTimeAction>(m_two);
    copy->initWithTwoActions(one, two);
    return copy;
}

void GESpawn::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_one->startWithTarget(target);
    m_two->startWithTarget(target);
}

void GESpawn::stop() {
    m_one->stop();
    m_two->stop();
    GEActionInterval::stop();
}

void GESpawn::update(float time) {
    if (m_one != nullptr) {
        // Both children get the same time; the padding makes that time mean the same point in
        // each.
        m_one->update(time);
    }
    if (m_two != nullptr) {
        m_two->update(time);
    }
}

GEFiniteTimeAction* GESpawn::reverse() {
    // Each padded child reverses as its sequence does. If either child cannot reverse, the result
    // is null.
    GEFiniteTimeAction* one = m_one->reverse();
    GEFiniteTimeAction* two = m_two->reverse();
    if (one == nullptr || two == nullptr) {
        return nullptr;
    }
    return createWithTwoActions(one, two);
}

}  // namespace engine
