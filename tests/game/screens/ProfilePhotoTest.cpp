/*
 * Checks createProfilePhotoNode for friends read from server records, on the ranking fixture with
 * the main_rank sheet loaded. A record's platform type decides the picture: "D" and "N" give
 * frames from the sheet, "N" the generic frame when covered, and "F" a URL node. Frames are told
 * apart by texture origin, and scale is checked against the frame's own width.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/screens/RankingFixture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/createProfilePhotoNode.h"
#include "game/net/VRKSpriteFromUrlNode.h"

using VRKLibrary::TWLSocialUser;

namespace {

// A friend read from a record of the platform type, with the picture key.
std::unique_ptr<TWLSocialUser> friendOf(const char* platform, const char* picture) {
    auto user = std::make_unique<TWLSocialUser>();
    engine::GEDictionary* record = engine::GEDictionary::create();
    // The record holds memberSeq, platformType, socialId and picture; only platform and picture
    // vary between friends.
    record->setObject(engine::GEString::create("77"), "memberSeq");
    record->setObject(engine::GEString::create(platform), "platformType");
    record->setObject(engine::GEString::create("fb77"), "socialId");
    record->setObject(engine::GEString::create(picture), "picture");
    user->applyServerRecord(record);
    return user;
}

class ProfilePhotoTest : public ranktest::RankingFixture {
protected:
    void SetUp() override {
        RankingFixture::SetUp();
        if (!IsSkipped() && !HasFatalFailure()) {
            engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("main_rank.plist");
        }
    }
    static bool showsFrame(engine::GESprite* sprite, const char* name) {
        engine::GESpriteFrame* frame = engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
        // Only the origin of the texture rect is compared, not its size.
        return frame != nullptr && sprite->getTextureRect().origin.x == frame->getRect().origin.x &&
               sprite->getTextureRect().origin.y == frame->getRect().origin.y;
    }
    static float frameWidth(const char* name) {
        engine::GESpriteFrame* frame = engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
        // Width of a sprite made from the frame, or 0 when the frame is missing, so callers can
        // assert that it exists.
        return frame != nullptr ? engine::GESprite::createWithSpriteFrame(frame)->getContentSize().width : 0.0f;
    }
};

TEST_F(ProfilePhotoTest, DummiesShowTheirPortraitAndACoveredDummyTheGenericOneWhenCovered) {
    const engine::GESize size(20, 20);
    auto dummy = friendOf("D", "dummy03");
    auto* portrait = dynamic_cast<engine::GESprite*>(VRKLibrary::createProfilePhotoNode(dummy.get(), size, true));
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(showsFrame(portrait, "main_rank_dummy03.png"));
    const float width = frameWidth("main_rank_dummy03.png");
    ASSERT_GT(width, 0.0f);
    // Scale is the target size over the frame width, e.g. 20 / 64 for a frame 64 wide, while the
    // content size reports the target 20.
    EXPECT_FLOAT_EQ(portrait->getScale(), 20.0f / width);
    EXPECT_FLOAT_EQ(portrait->getContentSize().width, 20.0f);

    auto covered = friendOf("N", "dummy03");
    auto* generic = dynamic_cast<engine::GESprite*>(VRKLibrary::createProfilePhotoNode(covered.get(), size, true));
    // The same covered dummy gives the generic frame when covered is true and its own portrait
    // when false.
    auto* own = dynamic_cast<engine::GESprite*>(VRKLibrary::createProfilePhotoNode(covered.get(), size, false));
    ASSERT_NE(generic, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(showsFrame(generic, "main_rank_dummy_0.png"));
    EXPECT_TRUE(showsFrame(own, "main_rank_dummy03.png"));
    EXPECT_FALSE(showsFrame(generic, "main_rank_dummy03.png"));
}

TEST_F(ProfilePhotoTest, SocialNetworkFriendsShowTheirPictureByUrlAndOthersNothing) {
    auto social = friendOf("F", "http://pictures.example/77.png");
    auto* picture = dynamic_cast<VRKLibrary::VRKSpriteFromUrlNode*>(
        VRKLibrary::createProfilePhotoNode(social.get(), {20, 20}, true));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getUrl(), "http://pictures.example/77.png");

    EXPECT_EQ(VRKLibrary::createProfilePhotoNode(nullptr, {20, 20}, true), nullptr);
    TWLSocialUser nobody;
    EXPECT_EQ(VRKLibrary::createProfilePhotoNode(&nobody, {20, 20}, true), nullptr) << "no login data";
    auto noPicture = friendOf("F", "");
    // A social network friend with no picture address gets no node.
    EXPECT_EQ(VRKLibrary::createProfilePhotoNode(noPicture.get(), {20, 20}, true), nullptr);
    // A guest whose last character is not in the equipment table: its frame is missing.
    TWLSocialUser guest;
    guest.setLoginData(std::make_unique<VRKLibrary::VRKGuestLoginData>());
    EXPECT_EQ(VRKLibrary::createProfilePhotoNode(&guest, {20, 20}, true), nullptr);
}

}  // namespace
