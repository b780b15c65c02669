/*
 * Drives the settings panel, the help and credits pages and the how-to-play page through touches
 * on the running game, checking what each control changes in the managers and in the stored user
 * defaults. Each test uses SettingsAndHelpTest, which adds the equipment and level data and the
 * tutorial hooks to the shop fixture; most enter the lobby with enterAsGuest and reach the panel
 * through the ranking board's settings button. Before a step whose clicks are counted,
 * effectsPlayed is called once with its result ignored, so the later count covers only that step.
 * TearDown detaches the hooks and forgets the singletons that SetUp and the tests filled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/extensions/GEControlSwitch.h"
#include "engine/extensions/GEControlSwitchSprite.h"
#include "engine/core/GEArray.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/net/TWLNotificationManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/screens/HowToPlayEventTarget.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/ResultTipEventTarget.h"
#include "game/screens/TWLCreditEventTarget.h"
#include "game/screens/TWLHelpEventTarget.h"
#include "game/screens/TWLMainRankBackground.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/screens/TWLSettingCellNode.h"
#include "game/screens/TWLSettingsNode.h"
#include "game/screens/TWLTutorialScreenHooks.h"

using namespace VRKLibrary;
using engine::extension::GEControlSwitch;

namespace {
// The path the notification switch is expected to post to; the test looks it up in the peer's
// recorded requests and expects exactly one.
constexpr char kPushPath[] = "push/receiveFriendPassedNotification.vq";

// Member 900 at level 3, with 500 coins, 10 gems, 3 lives and one shop item 201; the number 900 is
// what getMemberSeq is checked against and what the per-player keys ending in _900 carry.
std::string guestAccount() {
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "exp": "0",
        "coin": 500, "gem": 10, "lifeCount": 3},
        "stuff": {"201": {"stuffType": "B", "buyType": 1, "price": 300, "slotPriority": 1}}})";
}

// The whole game's screens with a guest in the lobby, as a player meets them.
class SettingsAndHelpTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        // Returning early keeps the loads below from running on a game the base fixture never made
        // ready; googletest then skips the test body too.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        TWLEquipmentManager::getInstance()->loadData(0);
        TWLLevelContentsDataManager::getInstance()->loadData();
        // The manager is given the address of this fixture's member, which is why TearDown sets it
        // back to null before the fixture goes away.
        TWLTutorialManager::getInstance()->setHooks(&tutorialHooks);
    }
    void TearDown() override {
        // Detached before the singletons are forgotten and before the base teardown, the reverse
        // of SetUp's order.
        TWLTutorialManager::getInstance()->setHooks(nullptr);
        testsupport::forgetSingletons<TWLTutorialManager, TWLSettingDataManager, TWLMainGamePlayDataManager,
                                      TWLEquipmentManager, TWLLevelContentsDataManager>();
        ShopScreenFixture::TearDown();
    }

    LobbyEventTarget* lobby() { return screen<LobbyEventTarget>(ScreenId::kLobby); }

    TWLSocialUser* enterAsGuest() {
        // EXPECT rather than ASSERT lets the helper still return the user when the record never
        // loads; the caller's own checks then fail.
        useAccount(guestAccount());
        TWLSocialUser* me = logInWithCatalogue();
        show({ScreenId::kLobby});
        EXPECT_TRUE(waitUntil([me] { return me->isRecordLoaded(); }));
        EXPECT_TRUE(framesThenSettled(30));
        return me;
    }
    // The ranking board's settings button, as the player presses it.
    TWLSettingsNode* openSettings() {
        TWLMainRankBackground* board = lobby()->getRankBoard();
        EXPECT_NE(board, nullptr);
        // An ASSERT cannot be used in a helper that returns a value, so a missing board yields
        // null and callers end with ASSERT_NE on the result.
        if (board == nullptr) {
            return nullptr;
        }
        tap(board->m_pMenuitemSetting);
        // The 30 frames let the board give way to the panel before the current panel is read; the
        // cast gives null if another panel is current.
        frames(30);
        return dynamic_cast<TWLSettingsNode*>(lobby()->getCurrentPanel());
    }
    // A tap in the middle of the switch.
    void flip(GEControlSwitch* control) {
        // A fatal assertion here returns only from flip, not from the test, so the caller's later
        // checks still run.
        ASSERT_NE(control, nullptr);
        const engine::GESize size = control->getContentSize();
        // The switch's centre is converted to world space for the tap; the 15 frames let the
        // handlers run before the test reads stored values.
        tapAt(control->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2)));
        frames(15);
    }
    static std::string stored(const char* key) {
        // The placeholder tells a key never written apart from any stored value, so a test can
        // check that nothing was stored.
        return engine::GEUserDefault::sharedUserDefault()->getStringForKey(key, "<missing>");
    }

    TWLTutorialScreenHooks tutorialHooks;
};

TEST_F(SettingsAndHelpTest, TheSwitchesApplyAndStoreTheirSettingsAtOnce) {
    TWLSocialUser* me = enterAsGuest();
    ASSERT_EQ(me->getMemberSeq(), 900);
    ASSERT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    // Notifications start enabled, so the flip below turns them off and the request is expected to
    // carry a flag of 0.
    TWLNotificationManager::getInstance()->setNotificationsEnabled(true);
    TWLSettingsNode* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeSettings);
    TWLSettingCellNode* cell = panel->getCell();
    ASSERT_NE(cell, nullptr);
    for (GEControlSwitch* control : {cell->getMusicSwitch(), cell->getEffectsSwitch()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isOn());
    }
    // A new player of level 3: the lobby switched the tutorial off and wrote the flag.
    ASSERT_NE(cell->getTutorialSwitch(), nullptr);
    EXPECT_FALSE(cell->getTutorialSwitch()->isOn());
    EXPECT_EQ(stored("TutorialSetting"), "false");
    EXPECT_EQ(stored("T_TTRLOOFST_900"), "0");
    // A guest may be told of friends passing: the switch is there.
    ASSERT_NE(cell->getNotificationSwitch(), nullptr);
    EXPECT_TRUE(cell->getNotificationSwitch()->isVisible());
    EXPECT_EQ(cell->m_pNotificationLabelTTF->getOpacity(), 255);
    // The count so far is dropped, so the check after the music flip sees only that flip's click.
    effectsPlayed();

    flip(cell->getMusicSwitch());
    EXPECT_FALSE(TWLSettingDataManager::getInstance()->isBackgroundMusicEnabled());
    EXPECT_EQ(stored("BGMSetting"), "false");
    EXPECT_EQ(effectsPlayed(), 1);

    // Switching the effects off still clicks once.
    flip(cell->getEffectsSwitch());
    EXPECT_FALSE(TWLSettingDataManager::getInstance()->isEffectsEnabled());
    EXPECT_EQ(stored("EffectSetting"), "false");
    EXPECT_EQ(effectsPlayed(), 1);
    flip(cell->getEffectsSwitch());
    EXPECT_EQ(stored("EffectSetting"), "true");

    // The tutorial switch resets the tips and stores the player's own flag.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("T_TTRLARDLRN_900", "1 2 ");
    TWLTutorialManager::getInstance()->loadLearnedTips();
    flip(cell->getTutorialSwitch());
    EXPECT_EQ(stored("TutorialSetting"), "true");
    EXPECT_EQ(stored("T_TTRLOOFST_900"), "1");
    EXPECT_EQ(stored("T_TTRLARDLRN_900"), "");
    // A fresh tip list before flipping back shows the reset happens when the switch goes off as
    // well as on.
    engine::GEUserDefault::sharedUserDefault()->setStringForKey("T_TTRLARDLRN_900", "3 ");
    TWLTutorialManager::getInstance()->loadLearnedTips();
    flip(cell->getTutorialSwitch());
    EXPECT_EQ(stored("TutorialSetting"), "false");
    EXPECT_EQ(stored("T_TTRLOOFST_900"), "0");
    EXPECT_EQ(stored("T_TTRLARDLRN_900"), "");

    // The notification switch tells the game server.
    flip(cell->getNotificationSwitch());
    EXPECT_FALSE(TWLNotificationManager::getInstance()->areNotificationsEnabled());
    // Waiting for the requests to settle, not only for the first push, lets the count below catch
    // a second, later request.
    ASSERT_TRUE(waitUntil([this] { return !peer->requestsTo(kPushPath).empty() && requestsSettled(); }));
    const std::vector<testsupport::PeerRequest> pushes = peer->requestsTo(kPushPath);
    ASSERT_EQ(pushes.size(), 1u);
    // The params are searched as text for the flag set to "0" and printed on failure.
    EXPECT_NE(pushes[0].params.find("\"flag\":\"0\""), std::string::npos) << pushes[0].params;
}

TEST_F(SettingsAndHelpTest, CloseGoesBackToTheModeItCameFromOnceForTwoPresses) {
    enterAsGuest();
    TWLSettingsNode* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(lobby()->getPreviousMode(), LobbyEventTarget::kModeRanking);
    effectsPlayed();
    // Two taps in a row; the test expects one click and one mode change from them.
    tap(panel->m_pBoostCloseButton);
    tap(panel->m_pBoostCloseButton);
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    // Only one change: the mode before the ranking is still the settings.
    EXPECT_EQ(lobby()->getPreviousMode(), LobbyEventTarget::kModeSettings);
    frames(30);
    // After 30 frames the ranking board is expected to be the current panel again.
    EXPECT_EQ(lobby()->getCurrentPanel(), static_cast<engine::GENode*>(lobby()->getRankBoard()));

    // Shown again, the panel takes a press again and starts at the top without bouncing.
    panel = openSettings();
    ASSERT_NE(panel, nullptr);
    engine::extension::GEScrollView* view = panel->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isBounceable());
    // The top offset is the guide's height minus the cell's: for a 400-point guide and a 600-point
    // cell it is -200.
    const float top = panel->m_pScrollViewGuideLayerColor->getContentSize().height -
                      panel->getCell()->getContentSize().height;
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top);
    tap(panel->m_pBoostCloseButton);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
}

// A switch dragged halfway when a second finger closes the settings is let
// go without a change, and when the settings open again its thumb is where
// its value has it, not where the drag left it.
TEST_F(SettingsAndHelpTest, ASwitchDraggedAsTheSettingsCloseShowsItsValueWhenTheyOpenAgain) {
    enterAsGuest();
    TWLSettingsNode* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    GEControlSwitch* music = panel->getCell()->getMusicSwitch();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(music->isOn());
    engine::extension::GEControlSwitchSprite* sprite = music->getSwitchSprite();
    const engine::GEPoint thumbAtRest = sprite->getThumbSprite()->getPosition();
    // The drag starts with the slider resting at the on position.
    ASSERT_FLOAT_EQ(sprite->getSliderXPosition(), sprite->getOnPosition());

    const engine::GESize size = music->getContentSize();
    const engine::GEPoint middle = music->convertToWorldSpace(engine::GEPoint(size.width / 2, size.height / 2));
    enginetest::Finger finger;
    finger.down(middle.x, middle.y);
    // A quarter of the switch's width to the left puts the slider between off and on, as the next
    // two asserts check, without a change of value.
    finger.move(middle.x - size.width / 4, middle.y);
    ASSERT_LT(sprite->getSliderXPosition(), sprite->getOnPosition());
    ASSERT_GT(sprite->getSliderXPosition(), sprite->getOffPosition());
    enginetest::Finger other(1);
    // A second finger presses Close while the first is still held on the switch.
    const engine::GEPoint close = middleOf(panel->m_pBoostCloseButton);
    other.down(close.x, close.y);
    other.up();
    frames(30);  // the panel turns away and leaves
    // The first finger lifts only after the panel has left.
    finger.up();
    ASSERT_EQ(lobby()->getCurrentPanel(), static_cast<engine::GENode*>(lobby()->getRankBoard()));
    EXPECT_TRUE(TWLSettingDataManager::getInstance()->isBackgroundMusicEnabled());

    // The same panel object is expected back, which is why the switch and sprite pointers taken
    // earlier are read again below.
    ASSERT_EQ(openSettings(), panel);
    EXPECT_TRUE(music->isOn());
    EXPECT_FLOAT_EQ(sprite->getSliderXPosition(), sprite->getOnPosition());
    EXPECT_TRUE(sprite->getThumbSprite()->getPosition().equals(thumbAtRest));
    EXPECT_TRUE(TWLSettingDataManager::getInstance()->isBackgroundMusicEnabled());
}

TEST_F(SettingsAndHelpTest, WithoutALoggedInPlayerTheNotificationSwitchIsHiddenAndItsCaptionDimmed) {
    // Built directly and added to the lobby's layer 2 with no one logged in; the test removes and
    // releases it itself.
    TWLSettingsNode* panel = new TWLSettingsNode();
    lobby()->getLayer(2)->addChild(panel);
    frame();
    TWLSettingCellNode* cell = panel->getCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->getNotificationSwitch(), nullptr);
    EXPECT_FALSE(cell->getNotificationSwitch()->isVisible());
    EXPECT_FALSE(cell->getNotificationSwitch()->isEnabled());
    EXPECT_EQ(cell->m_pNotificationLabelTTF->getOpacity(), TWLSettingCellNode::kDimmedCaptionOpacity);
    panel->removeFromParent(true);
    panel->release();
}

TEST_F(SettingsAndHelpTest, HelpOpensFromTheSettingsScrollsByTouchAndCloses) {
    enterAsGuest();
    TWLSettingsNode* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    tap(panel->getCell()->m_pBoostHelpButton);
    frames(20);
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kHelp}));
    auto* help = screen<TWLHelpEventTarget>(ScreenId::kHelp);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->m_pTitleLabelTTF->getString(), std::string("Help!!"));
    engine::extension::GEScrollView* view = help->getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isBounceable());
    EXPECT_EQ(view->getDirection(), engine::extension::kScrollViewDirectionVertical);
    ASSERT_NE(view->getContainer(), nullptr);
    const float guideHeight = help->m_pScrollViewGuideLayerColor->getContentSize().height;
    // Guide height minus container height; below zero only when the page is taller than its area,
    // so there is something to scroll.
    const float top = guideHeight - view->getContainer()->getContentSize().height;
    ASSERT_LT(top, 0.0f) << "the help page is longer than its area";
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top);

    // A drag upwards shows more of the page.
    const engine::GEPoint middle = middleOf(help->m_pScrollViewGuideLayerColor);
    enginetest::Finger finger;
    // Eight 10-point moves, one per frame, take the finger from 40 below the middle to 40 above
    // it.
    finger.down(middle.x, middle.y - 40);
    for (int step = 1; step <= 8; ++step) {
        finger.move(middle.x, middle.y - 40 + step * 10);
        frame();
    }
    finger.up();
    frames(60);
    // After 60 frames to come to rest, the offset must have risen by more than 20 of the 80 points
    // dragged.
    EXPECT_GT(view->getContentOffset().y, top + 20.0f);

    effectsPlayed();
    // Two taps on Close; the test expects one click and the help page gone after 15 frames.
    tap(help->m_pCloseButton);
    tap(help->m_pCloseButton);
    EXPECT_EQ(effectsPlayed(), 1);
    frames(15);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

TEST_F(SettingsAndHelpTest, TheCreditsRollToTheEndInFifteenSecondsAndIgnoreDragging) {
    enterAsGuest();
    TWLSettingsNode* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    tap(panel->getCell()->m_pBoostCreditsButton);
    frame();
    ASSERT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kCredits}));
    auto* credits = screen<TWLCreditEventTarget>(ScreenId::kCredits);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->m_pTitleLabelTTF->getString(), std::string("Credits!!"));
    engine::extension::GEScrollView* view = credits->getScrollView();
    ASSERT_NE(view, nullptr);
    // Read straight after opening, before the roll begins; it must be negative for the roll to
    // have a way to go.
    const float top = view->getContentOffset().y;
    ASSERT_LT(top, 0.0f);

    // Dragging during the opening spring moves nothing.
    const engine::GEPoint middle = middleOf(credits->m_pScrollViewGuideLayerColor);
    enginetest::Finger finger;
    finger.down(middle.x, middle.y);
    finger.move(middle.x, middle.y + 60);
    finger.up();
    frames(9);  // the spring: 0.15 s
    EXPECT_FLOAT_EQ(view->getContentOffset().y, top);

    // Half way through the roll it is on its way, after 15 s at the end.
    frames(7 * 60 + 30);
    EXPECT_GT(view->getContentOffset().y, top * 0.9f);
    EXPECT_LT(view->getContentOffset().y, top * 0.1f);
    // Eight more seconds bring the total to 939 frames, past 15 s, so the offset must be within
    // half a point of 0.
    frames(8 * 60);
    EXPECT_NEAR(view->getContentOffset().y, 0.0f, 0.5f);

    tap(credits->m_pCloseButton);
    frames(15);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

TEST_F(SettingsAndHelpTest, ClosingDuringTheRollClosesNormally) {
    enterAsGuest();
    open(ScreenId::kCredits);
    // One second into the roll before closing.
    frames(60);
    auto* credits = screen<TWLCreditEventTarget>(ScreenId::kCredits);
    tap(credits->m_pCloseButton);
    frames(15);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    // Shown again, it starts at the top and its Close works again.
    open(ScreenId::kCredits);
    frame();
    // One frame after reopening, an offset below -10 shows the page has not stayed at the end of
    // the roll.
    EXPECT_LT(credits->getScrollView()->getContentOffset().y, -10.0f);
    frames(10);
    tap(credits->m_pCloseButton);
    frames(15);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

// The words of every label under the node, in lower case.
std::string wordsUnder(engine::GENode* node) {
    std::string words;
    // A null node casts to null and the check below stops the walk, so null adds nothing.
    if (auto* label = dynamic_cast<engine::GELabelTTF*>(node)) {
        words = std::string(label->getString()) + "\n";
    }
    if (node != nullptr && node->getChildren() != nullptr) {
        for (engine::GEObject* child : *node->getChildren()) {
            // Each child is taken to be a GENode.
            words += wordsUnder(static_cast<engine::GENode*>(child));
        }
    }
    // Taking unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(words.begin(), words.end(), words.begin(), [](unsigned char c) { return std::tolower(c); });
    return words;
}

// The help and the result's tips tell a player offline of nothing that
// player has not (shops, boosts, friends, the mailbox), and tell a player
// online of them.
TEST_F(SettingsAndHelpTest, TheHelpAndTheTipsTellOnlyOfWhatThePlayerHas) {
    TWLSocialUser* me = enterAsGuest();
    // Online runs first, since the offline login data set in the second pass stays on the user.
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        if (offline) {
            me->setLoginData(std::make_unique<VRKOfflineLoginData>());
            ASSERT_TRUE(me->isOfflineUser());
        }
        show({ScreenId::kHelp});
        auto* help = screen<TWLHelpEventTarget>(ScreenId::kHelp);
        ASSERT_NE(help->getScrollView(), nullptr);
        const std::string helpWords = wordsUnder(help->getScrollView()->getContainer());
        show({ScreenId::kResultTip});
        // The tips are read from the result tip screen's layer 1.
        const std::string tipWords = wordsUnder(screen<ResultTipEventTarget>(ScreenId::kResultTip)->getLayer(1));
        ASSERT_NE(helpWords.find("jump"), std::string::npos) << helpWords;
        ASSERT_NE(tipWords.find("jump"), std::string::npos) << tipWords;
        for (const char* online : {"boost", "shop", "friend", "mailbox"}) {
            // Each word must be missing from the help exactly when offline.
            EXPECT_EQ(helpWords.find(online) == std::string::npos, offline) << online << " in\n" << helpWords;
        }
        EXPECT_EQ(tipWords.find("boost") == std::string::npos, offline) << tipWords;
        for (const char* online : {"shop", "friend", "mailbox"}) {
            // The other three words are checked only offline, so the tips may leave them out
            // online.
            if (offline) {
                EXPECT_EQ(tipWords.find(online), std::string::npos) << online << " in\n" << tipWords;
            }
        }
    }
}

TEST_F(SettingsAndHelpTest, HowToPlayStoresTheNeverShowChoicePerPlayer) {
    TWLSocialUser* me = enterAsGuest();
    ASSERT_NE(me->getLoginData(), nullptr);
    // A fixed prefix joined to the player's social id, so another id gives another key.
    const std::string key = "IsNeverShowHowToPlay_" + me->getLoginData()->getSocialId();
    auto* page = screen<HowToPlayEventTarget>(ScreenId::kHowToPlay);
    ASSERT_NE(page, nullptr);

    // Opening clicks once and starts unticked.
    effectsPlayed();
    open(ScreenId::kHowToPlay);
    EXPECT_EQ(effectsPlayed(), 1);
    ASSERT_NE(page->m_pGESpriteNeverShowCheck, nullptr);
    EXPECT_FALSE(page->m_pGESpriteNeverShowCheck->isVisible());

    // Ticked and unticked again: Play stores nothing.
    page->actionNeverShowAgainClick(nullptr);
    EXPECT_TRUE(page->m_pGESpriteNeverShowCheck->isVisible());
    page->actionNeverShowAgainClick(nullptr);
    EXPECT_FALSE(page->m_pGESpriteNeverShowCheck->isVisible());
    page->actionPlayButtonClick(nullptr);
    frame();
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    EXPECT_EQ(stored(key.c_str()), "<missing>");

    // Ticked: stored for this player only; the next showing is unticked again.
    open(ScreenId::kHowToPlay);
    page->actionNeverShowAgainClick(nullptr);
    page->actionPlayButtonClick(nullptr);
    frame();
    EXPECT_EQ(stored(key.c_str()), "true");
    EXPECT_EQ(stored("IsNeverShowHowToPlay_someone-else"), "<missing>");
    open(ScreenId::kHowToPlay);
    EXPECT_FALSE(page->isNeverShowTicked());
    EXPECT_FALSE(page->m_pGESpriteNeverShowCheck->isVisible());
    // Input below is blocked while it is up.
    EXPECT_TRUE(page->blocksInputBelow());
}

}  // namespace
