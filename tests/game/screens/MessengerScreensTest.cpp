/*
 * Drives the messenger developer screens, the other edition's login screen and URLImageSprite
 * through the shop-screen fixture, which shows screens, steps frames, taps and reads back pixels
 * and the screen stack. The platform glue here never answers, so the login and main screens are
 * moved on by calling their result callbacks by hand: a result of 0 leaves the screen in place and
 * 1 moves on. The main screen's user and friends panels are found by a depth-first search for
 * their node types, then fed records directly. The picture tests serve images from a scripted peer
 * and check what is drawn, what is saved to disk and what is stored in user defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/extensions/GEControlButton.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/extensions/GETableView.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "game/devscreens/MessengerFriendCell.h"
#include "game/devscreens/MessengerFriendsInfoNode.h"
#include "game/devscreens/MessengerUserInfoNode.h"
#include "game/devscreens/T_MessengerLoginEventTarget.h"
#include "game/devscreens/T_MessengerMainEventTarget.h"
#include "game/devscreens/URLImageSprite.h"
#include "game/foundation/MessageBoxModal.h"
#include "game/screens/MessengerLoginEventTarget.h"

using namespace VRKLibrary;

namespace {

// Every node under the node, depth first.
void collect(engine::GENode* node, std::vector<engine::GENode*>* found) {
    // A null node, or one with no child array, ends the recursion, so a missing root yields an
    // empty list.
    if (node == nullptr || node->getChildren() == nullptr) {
        return;
    }
    // Pre-order: each child is appended before its own children, so a root with children A
    // (holding A1) and B gives A, A1, B; the root itself is never added.
    for (engine::GEObject* child : *node->getChildren()) {
        // Children come back as GEObject, and every child of a node is taken to be a GENode here.
        auto* childNode = static_cast<engine::GENode*>(child);
        found->push_back(childNode);
        collect(childNode, found);
    }
}

std::size_t childCount(engine::GENode* node) {
    // Zero when the node has no child array yet, instead of dereferencing a null array.
    return node->getChildren() == nullptr ? 0 : node->getChildren()->count();
}

// Returns the first descendant of the given type in pre-order, or null; the root is not
// considered, so passing a panel finds what was added under it.
template <typename Node>
Node* firstOf(engine::GENode* root) {
    std::vector<engine::GENode*> nodes;
    collect(root, &nodes);
    for (engine::GENode* node : nodes) {
        if (auto* wanted = dynamic_cast<Node*>(node)) {
            return wanted;
        }
    }
    return nullptr;
}

// The messenger platform's developer screens, drawn headless with the
// platform glue of this system, which never answers.
class MessengerScreensTest : public shoptest::ShopScreenFixture {
protected:
    // Typed lookups of the two developer screens by their ids through the fixture.
    T_MessengerMainEventTarget* mainScreen() { return screen<T_MessengerMainEventTarget>(ScreenId::kMessengerMain); }
    T_MessengerLoginEventTarget* loginScreen() {
        return screen<T_MessengerLoginEventTarget>(ScreenId::kMessengerLoginTest);
    }
};

TEST_F(MessengerScreensTest, TheLoginScreenDrawsItsLayoutAndOnlyASuccessfulLoginLeadsOn) {
    show({ScreenId::kMessengerLoginTest});
    // The developer screens' backdrop fills the screen.
    const enginetest::RGBA backdrop = pixelAtDesign(400, 40);
    // The backdrop must match within 3 on each channel.
    EXPECT_NEAR(backdrop.r, 92, 3);
    EXPECT_NEAR(backdrop.g, 104, 3);
    EXPECT_NEAR(backdrop.b, 126, 3);
    auto* button = firstOf<engine::extension::GEControlButton>(loginScreen());
    ASSERT_NE(button, nullptr);
    // The tap starts a login that stays pending, so two frames later the stack is unchanged.
    tap(button);
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerLoginTest}) << "the glue never answers";
    // The result is delivered by hand: 0 keeps the login screen, 1 below replaces it with the main
    // screen.
    loginScreen()->onLoginResult(0);
    frame();
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerLoginTest});
    loginScreen()->onLoginResult(1);
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerMain});
    // Back from the main screen leaves only the resource screen on the stack, not the login
    // screen.
    mainScreen()->backKeyPressed();
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kResourceFork});
}

// The other edition's first screen with no messenger platform connected: its
// Messenger button says so over the screen instead of waiting for ever.
TEST_F(MessengerScreensTest, WithoutAPlatformTheOtherEditionsMessengerButtonSaysSo) {
    show({ScreenId::kMessengerLogin});
    // The modal presenter is installed and the panel pixel is sampled before the tap, so the same
    // pixel shows the box appearing and, after dismiss, the screen returning to exactly its
    // earlier colour.
    engine::GESetMessageBoxPresenter(&MessageBoxModal::present);
    const enginetest::RGBA before = messageBoxPanelPixel();
    // The Messenger button, left of the middle (Guest is right of it).
    tapAt(engine::GEPoint(kDesignWidth / 2 - 85, 115));
    expectMessageBox(MessengerLoginEventTarget::kNoPlatformTitle, MessengerLoginEventTarget::kNoPlatformMessage,
                     before);
    // The button reports the missing platform and leaves no login in progress.
    EXPECT_FALSE(screen<MessengerLoginEventTarget>(ScreenId::kMessengerLogin)->isLoginInProgress());
    ASSERT_NE(MessageBoxModal::shown(), nullptr);
    MessageBoxModal::shown()->dismiss();
    EXPECT_EQ(messageBoxPanelPixel(), before);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerLogin});
}

TEST_F(MessengerScreensTest, TheMainScreenShowsBothPanelsAndOneEmptyRowWithoutFriends) {
    show({ScreenId::kMessengerMain});
    frames(2);
    T_MessengerMainEventTarget* screen = mainScreen();
    ASSERT_NE(screen->m_pGuideUserInfo, nullptr);
    ASSERT_NE(screen->m_pGuideFriendsInfo, nullptr);
    auto* user = firstOf<MessengerUserInfoNode>(screen->m_pGuideUserInfo);
    auto* friends = firstOf<MessengerFriendsInfoNode>(screen->m_pGuideFriendsInfo);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(friends, nullptr);
    ASSERT_NE(user->m_pBackground, nullptr);
    // The user panel's background is 200 points wide.
    EXPECT_EQ(user->m_pBackground->getContentSize().width, 200.0f);
    ASSERT_NE(friends->getTable(), nullptr);
    // With no friends the table still has one row, the empty one.
    EXPECT_EQ(friends->getCellCount(friends->getTable()), 1u);

    // A platform that answers: the record shows at the next frame, the friends at once.
    const MessengerUser me{"u-1", "Mia", "", "hash-1"};
    // Name, id and hash each land in their own label; the empty picture field is not checked.
    user->onUserInfo(&me);
    frame();
    EXPECT_STREQ(user->m_pGuideUserName->getString(), "Mia");
    EXPECT_STREQ(user->m_pGuideUserID->getString(), "u-1");
    EXPECT_STREQ(user->m_pGuideHashID->getString(), "hash-1");
    const MessengerFriendList all{{"f1", "Ann", "", ""}, {"f2", "Bob", "", ""}, {"f3", "Cid", "", ""}};
    const MessengerFriendList players{{"f2", "Bob", "", ""}};
    // The row count follows the full list (3 friends), not the list of players (1).
    friends->onFriends(&all, &players);
    frame();
    EXPECT_EQ(friends->getCellCount(friends->getTable()), 3u);

    // A logout result of 0 leaves the main screen shown; an unregister result of 1 goes back to
    // the login test screen.
    screen->onLogoutResult(0);
    frame();
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerMain});
    screen->onUnregisterResult(1);
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kMessengerLoginTest});
}

TEST_F(MessengerScreensTest, OddRowsAreShadedFifteenDarkerInRedAndGreen) {
    struct Case {
        engine::Color3B base;
        unsigned int index;
        engine::Color3B shaded;
    };
    // Odd indices lose 15 in red and green while blue stays, and even indices are unchanged: 100
    // and 150 become 85 and 135, and 5 minus 15 wraps in an 8-bit channel to 246.
    const Case cases[] = {{{100, 150, 200}, 1, {85, 135, 200}},
                          {{100, 150, 200}, 2, {100, 150, 200}},
                          {{5, 5, 5}, 3, {246, 246, 5}}};
    for (const Case& c : cases) {
        const engine::Color3B shaded = MessengerFriendCell::shadeFor(c.base, c.index);
        EXPECT_EQ(shaded.r, c.shaded.r);
        EXPECT_EQ(shaded.g, c.shaded.g);
        EXPECT_EQ(shaded.b, c.shaded.b);
    }
}

TEST_F(MessengerScreensTest, APictureIsKeptUnderAHashOfItsAddressInAFolderOfItsOwn) {
    // The peer's default answer is an 8 x 8 PNG.
    peer->setScript(R"({"default": {"kind": "picture", "format": "png", "width": 8, "height": 8}})");
    show({ScreenId::kLobby});
    // The address holds encoded parent-directory steps, the settings file's name and query
    // characters; the saved path below must still be inside the picture folder and must not
    // contain that name.
    const std::string url = peer->baseUrl() + "a/..%2F..%2FUserDefault.xml?x=<y>/b.png";
    URLImageSprite* picture = URLImageSprite::create();
    picture->setContentSize(engine::GESize(40, 40));
    picture->setUrl(url);
    // A second sprite with no URL, to show that it sends no request and adds no child.
    URLImageSprite* empty = URLImageSprite::create();
    screen<VRKEventTarget>(ScreenId::kLobby)->addChild(picture);
    screen<VRKEventTarget>(ScreenId::kLobby)->addChild(empty);
    // Waits until the picture has a child and every request has settled.
    ASSERT_TRUE(waitUntil([this, picture] { return childCount(picture) > 0 && requestsSettled(); }));
    EXPECT_EQ(childCount(empty), 0u);
    EXPECT_EQ(peer->requests().size(), 1u) << "an empty address asks for nothing";
    auto* sprite = static_cast<engine::GENode*>(picture->getChildren()->objectAtIndex(0));
    // The 8 x 8 picture is scaled to the 40 x 40 content size: 40 / 8 = 5.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 5.0f);

    const std::string path = URLImageSprite::savedPicturePath(url);
    EXPECT_NE(path.find("/MessengerImages/"), std::string::npos);
    EXPECT_EQ(path.find("UserDefault"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    const std::string key = URLImageSprite::userDefaultsKey(url);
    // The key holds only letters, digits and underscores, whatever characters the URL carries.
    EXPECT_EQ(key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
              std::string::npos)
        << key;
    // User defaults map the key to the saved file's path, linking the URL to its file.
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getStringForKey(key.c_str()), path);
}

TEST_F(MessengerScreensTest, APictureCutOffOnItsWayIsNeitherShownNorKept) {
    // Past its head, a JPEG cut anywhere still decodes, its lower part grey.
    peer->setScript(R"({"default": {"kind": "picture", "format": "jpeg", "width": 256, "height": 256,
                                    "breakOffAfter": 600}})");
    show({ScreenId::kLobby});
    const std::string url = peer->baseUrl() + "cut.jpg";
    URLImageSprite* picture = URLImageSprite::create();
    picture->setContentSize(engine::GESize(40, 40));
    picture->setUrl(url);
    screen<VRKEventTarget>(ScreenId::kLobby)->addChild(picture);
    // No child will appear to mark the end, so this waits for exactly one request and an empty
    // HTTP client queue.
    ASSERT_TRUE(waitUntil([this] {
        return peer->requests().size() == 1 && engine::extension::GEHttpClient::getInstance()->pendingCount() == 0;
    }));
    // The broken-off JPEG adds no sprite, writes no file and leaves the user-defaults key empty.
    EXPECT_EQ(childCount(picture), 0u);
    EXPECT_FALSE(std::filesystem::exists(URLImageSprite::savedPicturePath(url)));
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getStringForKey(URLImageSprite::userDefaultsKey(url).c_str()),
              "");
}

}  // namespace
