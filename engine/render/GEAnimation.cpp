#include "engine/render/GEAnimation.h"

#include "engine/render/GEAnimationFrame.h"
#include "engine/core/GEArray.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

GEAnimation::GEAnimation()
    : m_fTotalDelayUnits(0.0f), m_fDelayPerUnit(0.0f), m_pFrames(nullptr), m_bRestoreOriginalFrame(false), m_uLoops(0) {}

GEAnimation::~GEAnimation() {
    if (m_pFrames != nullptr) {
        m_pFrames->release();
    }
}

GEAnimation* GEAnimation::createWithSpriteFrames(GEArray* spriteFrames, float delay) {
    auto* animation = new GEAnimation();
    animation->initWithSpriteFrames(spriteFrames, delay);
    animation->autorelease();
    return animation;
}

GEAnimation* GEAnimation::create(GEArray* animationFrames, float delayPerUnit, unsigned int loops) {
    auto* animation = new GEAnimation();
    animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    animation->autorelease();
    return animation;
}

bool GEAnimation::initWithSpriteFrames(GEArray* spriteFrames, float delay) {
    m_uLoops = 1;
    m_fDelayPerUnit = delay;
    setFrames(GEArray::create());
    if (spriteFrames != nullptr) {
        for (GEObject* object : *spriteFrames) {
            addSpriteFrame(static_cast<GESpriteFrame*>(object));
        }
    }
    return true;
}

bool GEAnimation::initWithAnimationFrames(GEArray* animationFrames, float delayPerUnit, unsigned int loops) {
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    GEArray* frames = GEArray::create();
    if (animationFrames != nullptr) {
        // The same frame objects, not copies of them.
        frames->addObjectsFromArray(animationFrames);
        for (GEObject* object : *animationFrames) {
            m_fTotalDelayUnits += static_cast<GEAnimationFrame*>(object)->getDelayUnits();
        }
    }
    setFrames(frames);
    return true;
}

void GEAnimation::addSpriteFrame(GESpriteFrame* spriteFrame) {
    auto* frame = new GEAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, 1.0f, nullptr);
    m_pFrames->addObject(frame);
    frame->release();
    m_fTotalDelayUnits += 1.0f;
}

GEObject* GEAnimation::copyWithZone(GEZone* zone) {
    GEAnimation* copy = nullptr;
    if (zone != nullptr && zone->m_pCopyObject != nullptr) {
        copy = static_cast<GEAnimation*>(zone->m_pCopyObject);
    } else {
        copy = new GEAnimation();
    }
    copy->initWithAnimationFrames(m_pFrames, m_fDelayPerUnit, m_uLoops);
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

float GEAnimation::getTotalDelayUnits() {
    return m_fTotalDelayUnits;
}

float GEAnimation::getDelayPerUnit() {
    return m_fDelayPerUnit;
}

void GEAnimation::setDelayPerUnit(float delayPerUnit) {
    m_fDelayPerUnit = delayPerUnit;
}

float GEAnimation::getDuration() {
    return m_fTotalDelayUnits * m_fDelayPerUnit;
}

GEArray* GEAnimation::getFrames() {
    return m_pFrames;
}

void GEAnimation::setFrames(GEArray* frames) {
    if (frames != nullptr) {
        frames->retain();
    }
    if (m_pFrames != nullptr) {
        m_pFrames->release();
    }
    m_pFrames = frames;
}

bool GEAnimation::getRestoreOriginalFrame() {
    return m_bRestoreOriginalFrame;
}

void GEAnimation::setRestoreOriginalFrame(bool restore) {
    m_bRestoreOriginalFrame = restore;
}

unsigned int GEAnimation::getLoops() {
    return m_uLoops;
}

void GEAnimation::setLoops(unsigned int loops) {
    m_uLoops = loops;
}

}  // namespace engine
