#include "engine/render/GEAnimate.h"

#include <cmath>

#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/core/GEArray.h"
#include "engine/core/GERetained.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

namespace {

unsigned int frameCount(GEAnimation* animation) {
    GEArray* frames = animation->getFrames();
    return frames != nullptr ? frames->count() : 0;
}

}  // namespace

GEAnimate::GEAnimate()
    : m_pAnimation(nullptr), m_nNextFrame(0), m_pOrigFrame(nullptr), m_uExecutedLoops(0) {}

GEAnimate::~GEAnimate() {
    if (m_pAnimation != nullptr) {
        m_pAnimation->release();
    }
    if (m_pOrigFrame != nullptr) {
        m_pOrigFrame->release();
    }
}

GEAnimate* GEAnimate::create(GEAnimation* animation) {
    auto* animate = new GEAnimate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

bool GEAnimate::initWithAnimation(GEAnimation* animation) {
    float singleDuration = animation->getDuration();
    GEActionInterval::initWithDuration(singleDuration * static_cast<float>(animation->getLoops()));
    m_nNextFrame = 0;
    setAnimation(animation);
    if (m_pOrigFrame != nullptr) {
        m_pOrigFrame->release();
        m_pOrigFrame = nullptr;
    }
    m_uExecutedLoops = 0;

    m_splitTimes.clear();
    m_splitTimes.reserve(frameCount(animation));
    float accumulatedUnits = 0.0f;
    float secondsPerUnit = singleDuration / animation->getTotalDelayUnits();
    if (GEArray* frames = animation->getFrames()) {
        for (GEObject* object : *frames) {
            auto* frame = static_cast<GEAnimationFrame*>(object);
            m_splitTimes.push_back(accumulatedUnits * secondsPerUnit / singleDuration);
            accumulatedUnits += frame->getDelayUnits();
        }
    }
    return true;
}

GEAnimation* GEAnimate::getAnimation() {
    return m_pAnimation;
}

void GEAnimate::setAnimation(GEAnimation* animation) {
    assignRetained(m_pAnimation, animation);
}

GEObject* GEAnimate::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEAnimate>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* animation = static_cast<GEAnimation*>(m_pAnimation->copy());
    animation->autorelease();
    copy->initWithAnimation(animation);
    return copy;
}

void GEAnimate::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    if (m_pOrigFrame != nullptr) {
        m_pOrigFrame->release();
        m_pOrigFrame = nullptr;
    }
    auto* sprite = dynamic_cast<GESprite*>(target);
    if (m_pAnimation->getRestoreOriginalFrame() && sprite != nullptr) {
        m_pOrigFrame = sprite->displayFrame();
        if (m_pOrigFrame != nullptr) {
            m_pOrigFrame->retain();
        }
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void GEAnimate::stop() {
    auto* sprite = dynamic_cast<GESprite*>(m_pTarget);
    if (m_pAnimation->getRestoreOriginalFrame() && sprite != nullptr) {
        sprite->setDisplayFrame(m_pOrigFrame);
    }
    GEActionInterval::stop();
}

void GEAnimate::update(float time) {
    if (time < 1.0f) {
        time *= static_cast<float>(m_pAnimation->getLoops());
        auto loopNumber = static_cast<unsigned int>(time);
        if (loopNumber > m_uExecutedLoops) {
            m_nNextFrame = 0;
            m_uExecutedLoops++;
        }
        time = std::fmod(time, 1.0f);
    }
    GEArray* frames = m_pAnimation->getFrames();
    auto* sprite = dynamic_cast<GESprite*>(m_pTarget);
    if (frames == nullptr || sprite == nullptr) {
        return;
    }
    // The split list was built for the frames at creation; never read past either.
    auto count = static_cast<unsigned int>(m_splitTimes.size());
    if (frames->count() < count) {
        count = frames->count();
    }
    for (auto i = static_cast<unsigned int>(m_nNextFrame); i < count; ++i) {
        if (m_splitTimes[i] <= time) {
            auto* frame = static_cast<GEAnimationFrame*>(frames->objectAtIndex(i));
            sprite->setDisplayFrame(frame->getSpriteFrame());
            m_nNextFrame = static_cast<int>(i) + 1;
            break;
        }
    }
}

GEFiniteTimeAction* GEAnimate::reverse() {
    GEArray* frames = m_pAnimation->getFrames();
    unsigned int count = frameCount(m_pAnimation);
    GEArray* reversed = GEArray::createWithCapacity(count);
    for (unsigned int i = count; i > 0; --i) {
        GEObject* frameCopy = frames->objectAtIndex(i - 1)->copy();
        frameCopy->autorelease();
        reversed->addObject(frameCopy);
    }
    GEAnimation* animation =
        GEAnimation::create(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    animation->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return GEAnimate::create(animation);
}

}  // namespace engine
