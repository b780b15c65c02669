#include "game/account/createProfilePhotoNode.h"

#include "engine/core/GESize.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"

namespace VRKLibrary {

namespace {

constexpr int kLoginOffline = 2;
constexpr int kLoginDummy = 3;
constexpr int kLoginCoveredDummy = 4;
constexpr int kLoginGuest = 5;
constexpr int kLoginSocialNetwork = 6;
constexpr int kLoginMessenger = 7;

}  // namespace

engine::GENode* createProfilePhotoNode(TWLSocialUser* user, const engine::GESize& size, bool cover) {
    if (user == nullptr || user->getLoginData() == nullptr) {
        return nullptr;
    }
    switch (user->getLoginType()) {
        case kLoginOffline:
        case kLoginSocialNetwork:
        case kLoginMessenger:
            return createUrlPhotoNode(user->getPicture(), size);
        case kLoginCoveredDummy:
            if (cover) {
                return createFramePhotoNode("main_rank_dummy_0.png", size);
            }
            return createFramePhotoNode("main_rank_" + user->getPicture() + ".png", size);
        case kLoginDummy:
            return createFramePhotoNode("main_rank_" + user->getPicture() + ".png", size);
        case kLoginGuest: {
            const std::string character =
                TWLEquipmentManager::getInstance()->getEquipmentName(user->getLastUsedCharacterSeq());
            return createFramePhotoNode("main_rank_you_" + character + ".png", size);
        }
        default:
            return nullptr;
    }
}

engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size) {
    if (url.empty()) {
        return nullptr;
    }
    // The pictures go through the game's request manager (made on first use).
    VRKSpriteFromUrlNode::requestManager = TWLHttpRequestManager::getInstance();
    return VRKSpriteFromUrlNode::create(url, size);
}

engine::GENode* createFramePhotoNode(const std::string& frameName, const engine::GESize& size) {
    engine::GESpriteFrame* frame =
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (frame == nullptr) {
        return nullptr;
    }
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    const float width = sprite->getContentSize().width;
    if (width > 0.0f) {
        sprite->setScale(size.width / width);
    }
    sprite->setContentSize(size);
    return sprite;
}

}  // namespace VRKLibrary
