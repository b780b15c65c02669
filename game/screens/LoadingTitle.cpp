#include "game/screens/LoadingTitle.h"

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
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
constexpr unsigned char kTimerOpacity = 127;
constexpr float kTimerScale = 0.8f;
constexpr engine::Color3B kTimerColour{100, 100, 100};

}  // namespace

bool loadLoadingTitle(engine::GEObject* owner, engine::GENode* layer) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(kLoadingTitleLayout, owner);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the loading screen stays empty", kLoadingTitleLayout);
        return false;
    }
    if (layer != nullptr) {
        layer->addChild(root);
    }
    return true;
}

void addLoadingTimer(engine::GENode* guide) {
    if (guide == nullptr) {
        return;
    }
    engine::GESpriteFrameCache* cache = engine::GESpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile(kTimerSheet);
    engine::GEArray* frames = engine::GEArray::create();
    for (int number = 1; number <= kTimerFrameCount; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, kTimerFrameFormat, number);
        engine::GESpriteFrame* frame = cache->spriteFrameByName(name);
        if (frame == nullptr) {
            engine::GELog("%s has no %s; the loading screen shows no timer", kTimerSheet, name);
            return;
        }
        frames->addObject(frame);
    }
    engine::GESprite* timer = engine::GESprite::createWithSpriteFrame(
        static_cast<engine::GESpriteFrame*>(frames->objectAtIndex(0)));
    timer->setOpacity(kTimerOpacity);
    timer->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    const engine::GESize area = guide->getContentSize();
    timer->setPosition(engine::GEPoint(area.width / 2.0f, area.height / 2.0f));
    timer->setColor(kTimerColour);
    timer->setScale(kTimerScale);
    guide->addChild(timer);
    engine::GEAnimation* turn = engine::GEAnimation::createWithSpriteFrames(frames, kTimerFrameDelay);
    timer->runAction(engine::GERepeatForever::create(engine::GEAnimate::create(turn)));
}

}  // namespace VRKLibrary
