/*
 * Builds a sprite that turns endlessly. The sheet is added to the shared frame cache, its twelve
 * numbered frames are collected in order, and a sprite showing the first frame is added to the
 * parent and given a repeat-forever animation.
 */
#include "game/screens/TurningTimer.h"

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GERepeatForever.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"

namespace VRKLibrary {

namespace {

constexpr const char* kTimerSheet = "timer.plist";
constexpr const char* kTimerFrameFormat = "timer_%02d.png";
constexpr int kTimerFrameCount = 12;
constexpr float kTimerFrameDelay = 0.07f;

}  // namespace

engine::GESprite* addTurningTimer(engine::GENode* parent, int tag, const char* withoutIt) {
    if (parent == nullptr) {
        return nullptr;
    }
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(kTimerSheet);
    engine::GEArray* frames = engine::GEArray::create();
    for (int number = 1; number <= kTimerFrameCount; ++number) {
        char name[32];
        // The format gives two-digit names: number 3 becomes "timer_03.png", so the frames run 01
        // to 12.
        std::snprintf(name, sizeof name, kTimerFrameFormat, number);
        engine::GESpriteFrame* frame = cache->spriteFrameByName(name);
        // A missing frame stops the build before any sprite exists, so nothing is added to the
        // parent.
        if (frame == nullptr) {
            engine::GELog("%s has no %s; %s", kTimerSheet, name, withoutIt);
            return nullptr;
        }
        frames->addObject(frame);
    }
    engine::GESprite* timer =
        engine::GESprite::createWithSpriteFrame(static_cast<engine::GESpriteFrame*>(frames->objectAtIndex(0)));
    timer->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    // Added at z order 0 under the caller's tag, so the caller can find or remove it by that tag.
    parent->addChild(timer, 0, tag);
    // Twelve frames at 0.07 s each make one turn last 0.84 s.
    engine::GEAnimation* turn = engine::GEAnimation::createWithSpriteFrames(frames, kTimerFrameDelay);
    timer->runAction(engine::GERepeatForever::create(engine::GEAnimate::create(turn)));
    return timer;
}

}  // namespace VRKLibrary
