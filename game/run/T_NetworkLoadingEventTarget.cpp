/*
 * Builds the network-wait overlay: a half-dark veil over the visible area and a centred timer
 * sprite looping through a sprite-sheet animation. releaseUI takes both down again, together with
 * the sheet's cached frames.
 */
#include "game/run/T_NetworkLoadingEventTarget.h"

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/core/GEDirector.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GERepeatForever.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"

namespace VRKLibrary {

namespace {

// 127 of 255, so the screens below stay visible through the veil.
constexpr unsigned char kVeilOpacity = 127;

}  // namespace

void T_NetworkLoadingEventTarget::buildUI() {
    engine::GENode* layer = getLayer(kWorldLayer);
    // Without the world layer the overlay shows nothing at all.
    if (layer == nullptr) {
        return;
    }
    const engine::GESize size = engine::GEDirector::sharedDirector()->getVisibleSize();
    m_veil = engine::GELayerColor::create(engine::Color4B{0, 0, 0, kVeilOpacity}, size.width, size.height);
    if (m_veil != nullptr) {
        layer->addChild(m_veil);
    }
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(kTimerSheet);
    engine::GEArray* frames = engine::GEArray::create();
    for (int number = 1; number <= kTimerFrameCount; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "timer_%02d.png", number);
        engine::GESpriteFrame* frame = cache->spriteFrameByName(name);
        // Every one of the kTimerFrameCount frames must resolve; a single missing frame leaves the
        // veil up with no timer.
        if (frame == nullptr) {
            engine::GELog("%s has no %s; the wait shows no timer", kTimerSheet, name);
            return;
        }
        frames->addObject(frame);
    }
    engine::GESprite* timer =
        engine::GESprite::createWithSpriteFrame(static_cast<engine::GESpriteFrame*>(frames->objectAtIndex(0)));
    timer->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    timer->setPosition(engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
    layer->addChild(timer);
    // One turn lasts 12 × 0.07 = 0.84 s and repeats until the overlay is released.
    engine::GEAnimation* turn = engine::GEAnimation::createWithSpriteFrames(frames, kTimerFrameDelay);
    timer->runAction(engine::GERepeatForever::create(engine::GEAnimate::create(turn)));
}

void T_NetworkLoadingEventTarget::releaseUI() {
    BlankET::releaseUI();
    releaseAllObjects();
    // Cleared so that no pointer to the released veil remains.
    m_veil = nullptr;
    // The sheet's frames leave the cache with the overlay, so each buildUI adds them again.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(kTimerSheet);
}

}  // namespace VRKLibrary
