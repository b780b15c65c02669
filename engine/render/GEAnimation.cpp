/*
 * Holds a frame animation: an array of animation frames, each with its own count of delay units,
 * plus the length of one unit, a loop count and a restore flag. Both init paths fill the array and
 * add each frame's units to m_totalDelayUnits, which getDuration multiplies by the unit length.
 * The frame array is retained through setFrames and released in the destructor.
 */
#include "engine/render/GEAnimation.h"

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

GEAnimation::GEAnimation()
    : m_totalDelayUnits(0.0f), m_delayPerUnit(0.0f), m_frames(nullptr), m_restoreOriginalFrame(false), m_loops(0) {}

GEAnimation::~GEAnimation() {
    if (m_frames != nullptr) {
        m_frames->release();
    }
}

GEAnimation* GEAnimation::createWithSpriteFrames(GEArray* spriteFrames, float delay) {
    return createInitialised<GEAnimation>([&](GEAnimation* animation) {
        return animation->initWithSpriteFrames(spriteFrames, delay);
    });
}

GEAnimation* GEAnimation::create(GEArray* animationFrames, float delayPerUnit, unsigned int loops) {
    return createInitialised<GEAnimation>([&](GEAnimation* animation) {
        return animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops);
    });
}

bool GEAnimation::initWithSpriteFrames(GEArray* spriteFrames, float delay) {
    // Sprite-frame animations play once, and each frame counts one delay unit, so delay is how
    // long each frame is shown.
    m_loops = 1;
    m_delayPerUnit = delay;
    // addSpriteFrame adds to m_frames, so the array must exist before the loop below.
    setFrames(GEArray::create());
    if (spriteFrames != nullptr) {
        for (GEObject* object : *spriteFrames) {
            addSpriteFrame(static_cast<GESpriteFrame*>(object));
        }
    }
    return true;
}

bool GEAnimation::initWithAnimationFrames(GEArray* animationFrames, float delayPerUnit, unsigned int loops) {
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    GEArray* frames = GEArray::create();
    if (animationFrames != nullptr) {
        // The same frame objects, not copies of them.
        frames->addObjectsFromArray(animationFrames);
        for (GEObject* object : *animationFrames) {
            // Units are summed over the given frames; for example, frames of 1, 2 and 1 units give
            // 4.
            m_totalDelayUnits += static_cast<GEAnimationFrame*>(object)->getDelayUnits();
        }
    }
    setFrames(frames);
    return true;
}

void GEAnimation::addSpriteFrame(GESpriteFrame* spriteFrame) {
    // The release after adding drops the reference new gave, and the frame then lives on through
    // the array.
    auto* frame = new GEAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, 1.0f, nullptr);
    m_frames->addObject(frame);
    frame->release();
    m_totalDelayUnits += 1.0f;
}

GEObject* GEAnimation::copyWithZone(GEZone* zone) {
    GEAnimation* copy = nullptr;
    if (zone != nullptr && zone->m_copyObject != nullptr) {
        copy = static_cast<GEAnimation*>(zone->m_copyObject);
    } else {
        copy = new GEAnimation();
    }
    copy->initWithAnimationFrames(m_frames, m_delayPerUnit, m_loops);
    copy->setRestoreOriginalFrame(m_restoreOriginalFrame);
    return copy;
}

float GEAnimation::getTotalDelayUnits() {
    return m_totalDelayUnits;
}

float GEAnimation::getDelayPerUnit() {
    return m_delayPerUnit;
}

void GEAnimation::setDelayPerUnit(float delayPerUnit) {
    m_delayPerUnit = delayPerUnit;
}

// For example, 4 units at 0.1 seconds per unit give 0.4 seconds; setDelayPerUnit changes this
// result, but the unit total stays the same.
float GEAnimation::getDuration() {
    return m_totalDelayUnits * m_delayPerUnit;
}

GEArray* GEAnimation::getFrames() {
    return m_frames;
}

void GEAnimation::setFrames(GEArray* frames) {
    // Retaining before releasing keeps the array alive when the same array is set again.
    if (frames != nullptr) {
        frames->retain();
    }
    if (m_frames != nullptr) {
        m_frames->release();
    }
    m_frames = frames;
}

bool GEAnimation::getRestoreOriginalFrame() {
    return m_restoreOriginalFrame;
}

void GEAnimation::setRestoreOriginalFrame(bool restore) {
    m_restoreOriginalFrame = restore;
}

unsigned int GEAnimation::getLoops() {
    return m_loops;
}

void GEAnimation::setLoops(unsigned int loops) {
    m_loops = loops;
}

}  // namespace engine
