#include "engine/render/GESpawn.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/render/ActionPairs.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GESequence.h"

namespace engine {

GESpawn::GESpawn() : m_pOne(nullptr), m_pTwo(nullptr) {}

GESpawn::~GESpawn() {
    if (m_pOne != nullptr) {
        m_pOne->release();
    }
    if (m_pTwo != nullptr) {
        m_pTwo->release();
    }
}

GEFiniteTimeAction* GESpawn::createWithList(std::initializer_list<GEFiniteTimeAction*> actions) {
    return foldIntoPairs(actions, &GESpawn::createWithTwoActions);
}

GESpawn* GESpawn::createWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    auto* spawn = new GESpawn();
    spawn->initWithTwoActions(one, two);
    spawn->autorelease();
    return spawn;
}

bool GESpawn::initWithTwoActions(GEFiniteTimeAction* one, GEFiniteTimeAction* two) {
    float d1 = one->getDuration();
    float d2 = two->getDuration();
    GEActionInterval::initWithDuration(d1 > d2 ? d1 : d2);
    if (d1 > d2) {
        two = GESequence::createWithTwoActions(two, GEDelayTime::create(d1 - d2));
    } else if (d1 < d2) {
        one = GESequence::createWithTwoActions(one, GEDelayTime::create(d2 - d1));
    }
    one->retain();
    two->retain();
    if (m_pOne != nullptr) {
        m_pOne->release();
    }
    if (m_pTwo != nullptr) {
        m_pTwo->release();
    }
    m_pOne = one;
    m_pTwo = two;
    return true;
}

GEObject* GESpawn::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GESpawn>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* one = static_cast<GEFiniteTimeAction*>(m_pOne->copy());
    auto* two = static_cast<GEFiniteTimeAction*>(m_pTwo->copy());
    one->autorelease();
    two->autorelease();
    copy->initWithTwoActions(one, two);
    return copy;
}

void GESpawn::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    m_pOne->startWithTarget(target);
    m_pTwo->startWithTarget(target);
}

void GESpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    GEActionInterval::stop();
}

void GESpawn::update(float time) {
    if (m_pOne != nullptr) {
        m_pOne->update(time);
    }
    if (m_pTwo != nullptr) {
        m_pTwo->update(time);
    }
}

GEFiniteTimeAction* GESpawn::reverse() {
    GEFiniteTimeAction* one = m_pOne->reverse();
    GEFiniteTimeAction* two = m_pTwo->reverse();
    if (one == nullptr || two == nullptr) {
        return nullptr;
    }
    return createWithTwoActions(one, two);
}

}  // namespace engine
