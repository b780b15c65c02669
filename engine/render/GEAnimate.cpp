/*
 * Drives a sprite's display frame from an animation. initWithAnimation turns each frame's delay
 * units into a start time as a share of one loop. update maps progress to a loop and a position
 * within it and shows the first due frame from the next unshown one. startWithTarget and stop save
 * and restore the sprite's frame when the animation asks for it; held references are released in
 * the destructor.
 */
#include "engine/render/GEAnimate.h"

#include <cmath>

#include "engine/core/GEArray.h"
#include "engine/core/GECreate.h"
#include "engine/core/GERetained.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEAnimationFrame.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

namespace {

unsigned int frameCount(GEAnimation* animation) {
    GEArray* frames = animation->getFrames();
    // An animation without a frame array counts as empty.
    return frames != nullptr ? frames->count() : 0;
}

}  // namespace

GEAnimate::GEAnimate()
    : m_animation(nullptr), m_nextFrame(0), m_origFrame(nullptr), m_executedLoops(0) {}

GEAnimate::~GEAnimate() {
    if (m_animation != nullptr) {
        m_animation->release();
    }
    if (m_origFrame != nullptr) {
        m_origFrame->release();
    }
}

GEAnimate* GEAnimate::create(GEAnimation* animation) {
    return createInitialised<GEAnimate>([&](GEAnimate* animate) { return animate->initWithAnimation(animation); });
}

bool GEAnimate::initWithAnimation(GEAnimation* animation) {
    float singleDuration = animation->getDuration();
    // The action's duration covers every loop: a 2-second animation with 3 loops runs 6 seconds.
    GEActionInterval::initWithDuration(singleDuration * static_cast<float>(animation->getLoops()));
    m_nextFrame = 0;
    setAnimation(animation);
    if (m_origFrame != nullptr) {
        m_origFrame->release();
        m_origFrame = nullptr;
    }
    m_executedLoops = 0;

    m_splitTimes.clear();
    m_splitTimes.reserve(frameCount(animation));
    float accumulatedUnits = 0.0f;
    float secondsPerUnit = singleDuration / animation->getTotalDelayUnits();
    if (GEArray* frames = animation->getFrames()) {
        for (GEObject* object : *frames) {
            auto* frame = static_cast<GEAnimationFrame*>(object);
            // Each split is the units before that frame over the total. Example: delay units 1, 2,
            // 1 over 2 seconds give 0.5 seconds per unit and splits 0, 0.25, 0.75.
            m_splitTimes.push_back(accumulatedUnits * secondsPerUnit / singleDuration);
            accumulatedUnits += frame->getDelayUnits();
        }
    }
    return true;
}

GEAnimation* GEAnimate::getAnimation() {
    return m_animation;
}

void GEAnimate::setAnimation(GEAnimation* animation) {
    assignRetained(m_animation, animation);
}

GEObject* GEAnimate::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEAnimate>(zone, ownZone);
    GEActionInterval::copyWithZone(zone);
    auto* animation = autoreleasedCopy<GEAnimation>(m_animation);
    copy->initWithAnimation(animation);
    return copy;
}

void GEAnimate::startWithTarget(GENode* target) {
    GEActionInterval::startWithTarget(target);
    // Drops any frame kept by an earlier run before saving the one shown now.
    if (m_origFrame != nullptr) {
        m_origFrame->release();
        m_origFrame = nullptr;
    }
    auto* sprite = dynamic_cast<GESprite*>(target);
    if (m_animation->getRestoreOriginalFrame() && sprite != nullptr) {
        m_origFrame = sprite->displayFrame();
        if (m_origFrame != nullptr) {
            m_origFrame->retain();
        }
    }
    m_nextFrame = 0;
    m_executedLoops = 0;
}

void GEAnimate::stop() {
    auto* sprite = dynamic_cast<GESprite*>(m_target);
    if (m_animation->getRestoreOriginalFrame() && sprite != nullptr) {
        // Restores the saved frame, which may be null when the sprite showed none.
        sprite->setDisplayFrame(m_origFrame);
    }
    GEActionInterval::stop();
}

void GEAnimate::update(float time) {
    // At exactly 1 the progress is left whole, so every remaining split is due.
    if (time < 1.0f) {
        // Below 1 the progress becomes loops plus position: with 3 loops, 0.5 gives 1.5, so loop 1
        // begins, the frame index goes back to 0 and the position is 0.5.
        time *= static_cast<float>(m_animation->getLoops());
        auto loopNumber = static_cast<unsigned int>(time);
        if (loopNumber > m_executedLoops) {
            m_nextFrame = 0;
            // The loop count moves by one per update, however far the progress jumped.
            m_executedLoops++;
        }
        time = std::fmod(time, 1.0f);
    }
    GEArray* frames = m_animation->getFrames();
    auto* sprite = dynamic_cast<GESprite*>(m_target);
    if (frames == nullptr || sprite == nullptr) {
        return;
    }
    // The split list was built for the frames at creation; never read past either.
    auto count = static_cast<unsigned int>(m_splitTimes.size());
    if (frames->count() < count) {
        count = frames->count();
    }
    // Stops at the first due frame, so the display changes at most once per update.
    for (auto i = static_cast<unsigned int>(m_nextFrame); i < count; ++i) {
        if (m_splitTimes[i] <= time) {
            auto* frame = static_cast<GEAnimationFrame*>(frames->objectAtIndex(i));
            sprite->setDisplayFrame(frame->getSpriteFrame());
            m_nextFrame = static_cast<int>(i) + 1;
            break;
        }
    }
}

GEFiniteTimeAction* GEAnimate::reverse() {
    GEArray* frames = m_animation->getFrames();
    unsigned int count = frameCount(m_animation);
    GEArray* reversed = GEArray::createWithCapacity(count);
    for (unsigned int i = count; i > 0; --i) {
        // Frames are copied from last to first, each copy autoreleased.
        GEObject* frameCopy = frames->objectAtIndex(i - 1)->copy();
        frameCopy->autorelease();
        reversed->addObject(frameCopy);
    }
    GEAnimation* animation =
        GEAnimation::create(reversed, m_animation->getDelayPerUnit(), m_animation->getLoops());
    animation->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return GEAnimate::create(animation);
}

}  // namespace engine
