/*
 * Turns a user's login kind into a picture node. URL-backed logins get a node that fetches the
 * picture through the game's request manager. Dummies and guests get a sprite of a named frame
 * from the sprite-frame cache, scaled to the requested width.
 */
#include "game/account/createProfilePhotoNode.h"

#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"

namespace VRKLibrary {

namespace {

constexpr char kPortraitPrefix[] = "main_rank_";
constexpr char kGuestPortraitPrefix[] = "main_rank_you_";
constexpr char kCoveredPortrait[] = "dummy_0";
constexpr char kFrameSuffix[] = ".png";
constexpr int kCoverDummies = 1;

}  // namespace

engine::GENode* createUrlPhotoNode(const std::string& url, const engine::GESize& size) {
    // A user without a picture shows nothing rather than a placeholder that never fills.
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
    if (width > 0) {
        // Uniform scale by width only: a 200-wide frame asked for at 100x80 is scaled 0.5, keeping
        // its aspect; a zero-width frame is left unscaled.
        sprite->setScale(size.width / width);
    }
    sprite->setContentSize(size);
    return sprite;
}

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
            // With cover 1 every covered dummy shows the same frame, main_rank_dummy_0.png,
            // instead of one named after its own picture.
            if (cover == kCoverDummies) {
                return createFramePhotoNode(std::string(kPortraitPrefix) + kCoveredPortrait + kFrameSuffix, size);
            }
            // The frame name is built from the picture field, e.g. a picture of 3 gives
            // main_rank_3.png; a name the cache lacks yields null.
            return createFramePhotoNode(kPortraitPrefix + user->getPicture() + kFrameSuffix, size);
        case VRKSocialLoginData::kLoginTypeDummy:
            return createFramePhotoNode(kPortraitPrefix + user->getPicture() + kFrameSuffix, size);
        case VRKSocialLoginData::kLoginTypeGuest: {
            auto* gameUser = dynamic_cast<TWLSocialUser*>(user);
            // A user that is not a TWLSocialUser falls back to character seq 0.
            const int seq = gameUser != nullptr ? gameUser->getLastUsedCharacterSeq() : 0;
            const std::string name = TWLEquipmentManager::getInstance()->getEquipmentName(seq);
            return createFramePhotoNode(kGuestPortraitPrefix + name + kFrameSuffix, size);
        }
        default:
            return nullptr;
    }
}

}  // namespace VRKLibrary
