#include "game/screens/RankPanelSupport.h"

#include <cstdio>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/extensions/GEBReader.h"
#include "engine/extensions/GENodeLoaderLibrary.h"
#include "engine/platform/GELog.h"
#include "engine/render/GEAnimate.h"
#include "engine/render/GEAnimation.h"
#include "engine/render/GEMenuItem.h"
#include "engine/render/GERepeatForever.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/screens/LobbyEventTarget.h"

namespace rankpanel {

namespace {

constexpr const char* kTimerSheet = "timer.plist";
constexpr const char* kTimerFrameFormat = "timer_%02d.png";
constexpr int kTimerFrameCount = 12;
constexpr float kTimerFrameDelay = 0.07f;

VRKLibrary::LobbyEventTarget* lobby() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    if (static_cast<int>(screens->registry.size()) <= VRKLibrary::ScreenId::kLobby) {
        return nullptr;
    }
    return dynamic_cast<VRKLibrary::LobbyEventTarget*>(screens->getTarget(VRKLibrary::ScreenId::kLobby));
}

}  // namespace

engine::GENode* loadPanelLayout(const char* fileName, engine::GEObject* owner, engine::GENode* parent) {
    auto* reader = new engine::extension::GEBReader(engine::extension::GENodeLoaderLibrary::getDefaultLibrary(),
                                                    nullptr, nullptr, nullptr);
    reader->autorelease();
    engine::GENode* root = reader->loadFile(fileName, owner);
    if (root == nullptr) {
        engine::GELog("%s could not be loaded; the panel stays empty", fileName);
        return nullptr;
    }
    if (parent != nullptr) {
        parent->addChild(root);
    }
    return root;
}

void switchLobbyContentMode(int mode) {
    if (VRKLibrary::LobbyEventTarget* target = lobby()) {
        target->setContentMode(mode);
    }
}

void runLobbyArrivalChecks() {
    if (VRKLibrary::LobbyEventTarget* target = lobby()) {
        target->runArrivalChecks();
    }
}

void showWaitTimer(engine::GENode* parent, const engine::GEPoint& position) {
    if (parent == nullptr) {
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
            engine::GELog("%s has no %s; no wait timer is shown", kTimerSheet, name);
            return;
        }
        frames->addObject(frame);
    }
    engine::GESprite* timer =
        engine::GESprite::createWithSpriteFrame(static_cast<engine::GESpriteFrame*>(frames->objectAtIndex(0)));
    timer->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    timer->setPosition(position);
    parent->addChild(timer, 0, kWaitTimerTag);
    engine::GEAnimation* turn = engine::GEAnimation::createWithSpriteFrames(frames, kTimerFrameDelay);
    timer->runAction(engine::GERepeatForever::create(engine::GEAnimate::create(turn)));
}

void removeWaitTimer(engine::GENode* parent) {
    if (parent != nullptr && parent->getChildByTag(kWaitTimerTag) != nullptr) {
        parent->removeChildByTag(kWaitTimerTag, true);
    }
}

void setShown(engine::GENode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setEnabled(engine::GENode* item, bool enabled) {
    if (auto* menuItem = dynamic_cast<engine::GEMenuItem*>(item)) {
        menuItem->setEnabled(enabled);
    }
}

std::string playerScoreText() {
    VRKLibrary::TWLSocialUser* me = VRKLibrary::TWLSocialManager::getInstance()->getMe();
    return me != nullptr ? formatNumberWithCommas(me->getCurrentScore()) : std::string("0");
}

int playerLoginType() {
    VRKLibrary::TWLSocialUser* me = VRKLibrary::TWLSocialManager::getInstance()->getMe();
    return me != nullptr ? me->getLoginType() : 0;
}

std::string textOf(engine::GEDictionary* record, const char* key) {
    const engine::GEString* value = record != nullptr ? record->valueForKey(key) : nullptr;
    return value != nullptr ? value->getString() : std::string();
}

int intOf(engine::GEDictionary* record, const char* key) {
    const engine::GEString* value = record != nullptr ? record->valueForKey(key) : nullptr;
    return value != nullptr ? value->intValue() : 0;
}

}  // namespace rankpanel
