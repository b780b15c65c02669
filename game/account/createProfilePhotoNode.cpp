#include "game/account/createProfilePhotoNode.h"

#include "engine/core/GEGeometry.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"

namespace VRKLibrary {

engine::GENode* createProfilePhotoNode(VRKSocialUser* user, const engine::GESize& size, int cover) {
    if (user == nullptr || user->getLoginData() == nullptr) {
        return nullptr;
    }
    switch (user->getLoginType()) {
        case VRKSocialLoginData::kLoginTypeOffline:
        case VRKSocialLoginData::kLoginTypeFacebook:
        case VRKSocialLoginData::kLoginTypeMessenger:
            return createUrlPhotoNode(user->getPicture(), size);
        case VRKSocialLoginData::kLoginTypeCoveredDummy:
            if (cover == 1) {
                return createFramePhotoNode("main_rank_dummy_0.png", size);
            }
            return createFramePhotoNode("main_rank_" + user->getPicture() + ".png", size);
        case VRKSocialLoginData::kLoginTypeDummy:
            return createFramePhotoNode("main_rank_" + user->getPicture() + ".png", size);
        case VRKSocialLoginData::kLoginTypeGuest: {
            auto* social = dynamic_cast<TWLSocialUser*>(user);
            const int seq = social != nullptr ? social->getLastUsedCharacterSeq() : 0;
            return createFramePhotoNode(
                "main_rank_you_" + TWLEquipmentManager::getInstance()->getEquipmentName(seq) + ".png", size);
        }
        default:
            return nullptr;
    }
}

engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size) {
    if (url.empty()) {
        return nullptr;
    }
    TWLHttpRequestManager::getInstance();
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
