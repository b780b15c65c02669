/*
 * Plays a logo splash. buildUI loads the sheet kSheet, collects up to three frames, and runs one
 * action sequence on a transparent sprite: fade in, pause, the frames, pause, fade out, then
 * onLogoFinished opens the resource fork. Every step is kStepSeconds, so the total is 0.2 + 0.2 +
 * 0.6 + 0.2 + 0.2 = 1.4 s. releaseUI drops the sprite and removes the sheet's frames.
 */
#include "game/devscreens/T_LogoEventTarget.h"

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GEDelayTime.h"
#include "engine/render/GEFadeIn.h"
#include "engine/render/GEFadeOut.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKUtils.h"

namespace VRKLibrary {

namespace {

constexpr int kLogoFrameCount = 3;

}  // namespace

T_LogoEventTarget::T_LogoEventTarget() : VRKEventTarget(1.0f / 60.0f) {
    setTouchEnabled(true);
}

T_LogoEventTarget::~T_LogoEventTarget() = default;

void T_LogoEventTarget::buildUI() {
    VRKUtils::getInstance()->addSpriteFrames(kSheet);
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    engine::GEArray* frames = engine::GEArray::create();
    for (int step = 0; step < kLogoFrameCount; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "crv_logo_%d.png", step);
        // Missing frames are skipped, so the animation plays only the frames found, in order.
        if (engine::GESpriteFrame* frame = cache->spriteFrameByName(name)) {
            frames->addObject(frame);
        }
    }
    // The first frame found is the starting image; with none, the sprite is empty.
    m_logoSprite = frames->count() > 0
                       ? engine::GESprite::createWithSpriteFrame(static_cast<engine::GESpriteFrame*>(frames->objectAtIndex(0)))
                       : engine::GESprite::create();
    if (static_cast<int>(frames->count()) < kLogoFrameCount) {
        engine::GELog("T_LogoEventTarget: %s.plist lacks logo frames; the logo stays blank", kSheet);
    }
    m_logoSprite->setPosition(engine::GEPoint(240, 160));
    // Starts fully transparent so the fade-in is the first thing seen.
    m_logoSprite->setOpacity(0);
    getLayer(kWorldLayer)->addChild(m_logoSprite);

    // Without frames the timing stays the same, so the chain still goes on.
    engine::GEFiniteTimeAction* frameStep =
        frames->count() > 0 ? static_cast<engine::GEFiniteTimeAction*>(engine::GEAnimate::create(
                                  engine::GEAnimation::createWithSpriteFrames(frames, kStepSeconds)))
                            : engine::GEDelayTime::create(kStepSeconds * kLogoFrameCount);
    // onLogoFinished runs only as the last action, after the fade-out ends.
    m_logoSprite->runAction(engine::GESequence::create(
        engine::GEFadeIn::create(kStepSeconds), engine::GEDelayTime::create(kStepSeconds), frameStep,
        engine::GEDelayTime::create(kStepSeconds), engine::GEFadeOut::create(kStepSeconds),
        engine::GECallFunc::create(this, engine::callfunc_selector(&T_LogoEventTarget::onLogoFinished))));
}

void T_LogoEventTarget::releaseUI() {
    releaseAllObjects();
    m_logoSprite = nullptr;
    // The sheet is removed after the sprite that used its frames is released.
    VRKUtils::getInstance()->removeSpriteFrames(kSheet);
}

void T_LogoEventTarget::onLogoFinished() {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kResourceFork);
}

}  // namespace VRKLibrary
