/*
 * Checks createProfilePhotoNode and its frame and URL helpers on the shop-screen fixture, with the
 * lobby's ranking sprite sheet and equipment data loaded. Each user is built from a small record
 * holding a picture and a last-used character, then given a login kind. The login kind chooses
 * between a frame from the sheet, scaled to the requested size, and a node that fetches the
 * picture URL. A missing user, login, address or frame gives null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKCoveredDummyLoginData.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/createProfilePhotoNode.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"

using namespace VRKLibrary;

namespace {

// The pictures of the ranking rows, by login kind, from the lobby's sheet.
class ProfilePhotoNodeTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        // If the fixture skipped or failed fatally, the sheet and data are not loaded.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("main_rank.plist");
        // Equipment data lets a guest's last-used character pick its frame: "1" gives
        // main_rank_you_ch01.png, while "999" gives none.
        TWLEquipmentManager::getInstance()->loadData(1);
    }

    static std::unique_ptr<TWLSocialUser> user(std::unique_ptr<VRKSocialLoginData> loginData, const char* picture,
                                               const char* lastCharacter = "1") {
        // The record supplies picture and lastUsedCharacterSeq, and the login data is attached
        // after the record is read.
        auto result = std::make_unique<TWLSocialUser>();
        engine::GEDictionary* record = engine::GEDictionary::create();
        record->setObject(engine::GEString::create(picture), "picture");
        record->setObject(engine::GEString::create(lastCharacter), "lastUsedCharacterSeq");
        result->readRecord(record);
        result->setLoginData(std::move(loginData));
        return result;
    }
    static bool shows(engine::GENode* node, const char* frameName) {
        // True only when the node is a sprite, the frame is in the cache and the sprite shows it.
        auto* sprite = dynamic_cast<engine::GESprite*>(node);
        engine::GESpriteFrame* frame = engine::GESpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
    }
};

TEST_F(ProfilePhotoNodeTest, ThePictureFollowsTheLoginKind) {
    const engine::GESize size(48, 48);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<VRKSocialLoginData>()> login;
        const char* picture;
        int cover;
        const char* frame;  // null: a picture fetched from the URL
    };
    // cover picks the covered dummy's image, 0 for its own portrait and 1 for the generic dummy_0
    // frame; both an address and "no-image" lead to a URL node.
    const Case cases[] = {
        {"dummy", [] { return std::make_unique<VRKDummyLoginData>(); }, "dummy01", 1, "main_rank_dummy01.png"},
        {"covered dummy shown", [] { return std::make_unique<VRKCoveredDummyLoginData>(); }, "dummy02", 0,
         "main_rank_dummy02.png"},
        {"covered dummy hidden", [] { return std::make_unique<VRKCoveredDummyLoginData>(); }, "dummy02", 1,
         "main_rank_dummy_0.png"},
        {"guest", [] { return std::make_unique<VRKGuestLoginData>(); }, "", 1, "main_rank_you_ch01.png"},
        {"social network", [] { return std::make_unique<VRKFacebookLoginData>(); }, "http://127.0.0.1:1/a.png", 1,
         nullptr},
        {"offline", [] { return std::make_unique<VRKOfflineLoginData>(); }, "no-image", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto someone = user(c.login(), c.picture);
        engine::GENode* node = createProfilePhotoNode(someone.get(), size, c.cover);
        ASSERT_NE(node, nullptr);
        if (c.frame != nullptr) {
            EXPECT_TRUE(shows(node, c.frame));
            EXPECT_FLOAT_EQ(node->getScaleX(), 0.75f) << "a 64-point portrait at 48 points";
            EXPECT_FLOAT_EQ(node->getScaleY(), 0.75f);
            EXPECT_EQ(node->getContentSize().width, 48.0f);
        } else {
            auto* fetched = dynamic_cast<VRKSpriteFromUrlNode*>(node);
            ASSERT_NE(fetched, nullptr);
            EXPECT_EQ(fetched->getUrl(), c.picture);
            // The URL node's static request manager must be the game's, so the fetch goes through
            // it.
            EXPECT_EQ(VRKSpriteFromUrlNode::requestManager, TWLHttpRequestManager::getInstance())
                << "fetched through the game's request manager, not left on the fallback";
        }
    }
}

TEST_F(ProfilePhotoNodeTest, NoPictureWithoutAUserALoginOrAFrame) {
    const engine::GESize size(32, 32);
    EXPECT_EQ(createProfilePhotoNode(nullptr, size, 1), nullptr);
    auto nobody = std::make_unique<TWLSocialUser>();
    EXPECT_EQ(createProfilePhotoNode(nobody.get(), size, 1), nullptr);
    // An offline test login gets no picture.
    auto tester = user(std::make_unique<VRKOfflineTestLoginData>(), "");
    EXPECT_EQ(createProfilePhotoNode(tester.get(), size, 1), nullptr);
    auto noAddress = user(std::make_unique<VRKFacebookLoginData>(), "");
    EXPECT_EQ(createProfilePhotoNode(noAddress.get(), size, 1), nullptr) << "no picture address";
    EXPECT_EQ(createUrlPhotoNode("", size), nullptr);
    auto guest = user(std::make_unique<VRKGuestLoginData>(), "", "999");
    EXPECT_EQ(createProfilePhotoNode(guest.get(), size, 1), nullptr) << "main_rank_you_.png is not a frame";
    EXPECT_EQ(createFramePhotoNode("main_rank_missing.png", size), nullptr);
    // dummy_0 is scaled 0.5 to reach 32 points, so that frame is 64 points wide.
    engine::GENode* half = createFramePhotoNode("main_rank_dummy_0.png", size);
    ASSERT_NE(half, nullptr);
    EXPECT_FLOAT_EQ(half->getScaleX(), 0.5f);
}

}  // namespace
