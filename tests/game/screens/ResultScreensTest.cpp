/*
 * Drives the post-run result screens end to end on top of the shop screen fixture. Each test seeds
 * the social ranking, the play data a finished run leaves and scripted server answers, then steps
 * frames and taps buttons while checking labels, feed posts, sounds, the rating prompt and the
 * screen stack. The result show manager picks each next screen: a test starts a sequence with
 * leaveFirstResultPage and follows it with reach until only the lobby is left. The restore tests
 * store a tagged, encrypted checkpoint, confirm it through the lobby's popup, then check the
 * restore result screen and how many afterPlay requests were sent. SetUp and TearDown drop the
 * managers and zero the tip counter in user defaults, so each test starts from the same state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "tests/engine/platform/linux/ScopedViewSize.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItem.h"
#include "engine/render/GESprite.h"
#include "engine/render/GELayerColor.h"
#include "game/account/LocalSocialNetwork.h"
#include "game/account/TWLFacebookShareManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKFacebookConnect.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/RatingPrompt.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLResultShowManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/RestoreResultConfirmEventTarget.h"
#include "game/screens/ResultDefeatFriendEventTarget.h"
#include "game/screens/ResultLevelRewardEventTarget.h"
#include "game/screens/ResultLevelUnlockedEventTarget.h"
#include "game/screens/ResultLevelUpEventTarget.h"
#include "game/screens/ResultMedalEventTarget.h"
#include "game/screens/ResultRestoreEventTarget.h"
#include "game/screens/ResultTipEventTarget.h"
#include "tests/support/GameState.h"

using namespace VRKLibrary;

namespace {

// Builds a server-style record by setting each value, wrapped as an engine string, under its key
// in list order. The social user and the friend list both take this shape. An empty list gives an
// empty dictionary.
engine::GEDictionary* userRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    engine::GEDictionary* record = engine::GEDictionary::create();
    for (const auto& [key, value] : fields) {
        record->setObject(engine::GEString::create(value), key);
    }
    return record;
}

// Every menu item under the node, in the order of the scene file.
void collectItems(engine::GENode* node, std::vector<engine::GEMenuItem*>* items) {
    // A null node or one without children ends this branch of the recursion.
    if (node == nullptr || node->getChildren() == nullptr) {
        return;
    }
    // Every child is searched, not only menu items, so an item nested under another comes after
    // its parent (depth first, parent before children). Each child is cast to a node without a
    // check.
    for (engine::GEObject* child : *node->getChildren()) {
        auto* childNode = static_cast<engine::GENode*>(child);
        if (auto* item = dynamic_cast<engine::GEMenuItem*>(childNode)) {
            items->push_back(item);
        }
        collectItems(childNode, items);
    }
}

// The whole game's screens with a player logged in through the social
// network, two friends around the player, the shipped tables and a run
// finished as the run leaves the play data: the player passed the friend
// now below it into second place and went from level 4 to 5.
class ResultScreensTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        // Nothing more is set up when the base fixture skipped the test or failed fatally.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Loads the shipped equipment, jelly stat and level contents tables for data set 1, which
        // the level-up, reward and unlock screens read.
        TWLEquipmentManager::getInstance()->loadData(1);
        TWLJellyStatDataManager::getInstance()->loadData(1);
        TWLLevelContentsDataManager::getInstance()->loadData();
        TWLSocialManager::getInstance()->setLocalMode(false);
        RatingPrompt::sharedPrompt()->clear();
        // A zero tip count keeps the tip screen away unless a test raises the count itself.
        engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLResultShowManager::kTipCountKey, 0);
        // Dropping the result show manager makes its step, unlocks and tip state start fresh in
        // every test.
        testsupport::forgetSingletons<TWLResultShowManager>();
        // Level 5 matches the level placePlayer gives Ann in placeRanking, so a late record answer
        // does not change her level.
        answerRecord(5);
    }
    void TearDown() override {
        // The managers are forgotten and the rating prompt cleared only when a director exists.
        // This runs before the base fixture tears down.
        if (director != nullptr) {
            testsupport::forgetSingletons<TWLResultShowManager, TWLSimpleRestoreManager, TWLMainGamePlayDataManager,
                                          TWLFacebookShareManager>();
            RatingPrompt::sharedPrompt()->clear();
        }
        ShopScreenFixture::TearDown();
    }

    static TWLMainGamePlayDataManager* play() { return TWLMainGamePlayDataManager::getInstance(); }
    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }

    // The lobby asks for the player's record whenever it opens: Ann's at the
    // level, beside the answers given.
    void answerRecord(int level, std::map<std::string, std::string> answers = {}) const {
        // The level goes into the JSON as a string: answerRecord(8) answers "lv": "8". This entry
        // replaces any answer the caller gave for the record path, while answers for other paths
        // are kept.
        answers["/member/defaultUserInfo.vq"] = R"({"data": {"nickName": "Ann", "lv": ")" + std::to_string(level) +
                                                R"(", "memberSeq": "1", "lastUsedCharacterSeq": "2", "coin": "0",
                                                "gem": "0", "lifeCount": "5"}})";
        scriptWellFormed(std::move(answers));
    }

    // The player, with its record in and logged in with that kind.
    TWLSocialUser* placePlayer(std::unique_ptr<VRKSocialLoginData> loginData, int weeklyScore, int level) {
        // The login is marked as the player's own account before it moves into the user.
        loginData->setOwnAccount(true);
        auto* user = new TWLSocialUser();
        user->applyServerRecord(userRecord({{"nickName", "Ann"},
                                            {"lv", std::to_string(level)},
                                            {"memberSeq", "1"},
                                            {"lastUsedCharacterSeq", "2"}}));
        user->setLoginData(std::move(loginData));
        // The weekly score is what the ranking and the restore screen's new-record check compare
        // against.
        user->setCurrentScore(weeklyScore);
        social()->getUserList()->insertSorted(user);
        return user;
    }
    TWLSocialUser* addFriend(const std::string& name, int score, std::unique_ptr<VRKSocialLoginData> loginData,
                             const std::string& picture = "") {
        // The friend is added through the social manager and then found again by nick name to
        // attach its login. The first user with that name gets it. A name that is not found
        // returns nullptr, and the login is destroyed when the function returns.
        social()->addFriend(
            userRecord({{"nickName", name}, {"currentScore", std::to_string(score)}, {"picture", picture}}));
        for (TWLSocialUser* user : *social()->getUserList()) {
            if (user->getNickName() == name) {
                user->setLoginData(std::move(loginData));
                return user;
            }
        }
        return nullptr;
    }
    static std::unique_ptr<VRKSocialLoginData> socialLogin(const std::string& id) {
        // A social network login that carries only the given user id.
        auto login = std::make_unique<VRKFacebookLoginData>();
        login->setSocialUserId(id);
        return login;
    }

    // Top (20,000), the player Ann (12,000, level 5), Bob a dummy (11,500)
    // with a portrait of the ranking's sheet.
    TWLSocialUser* placeRanking(std::unique_ptr<VRKSocialLoginData> playerLogin) {
        // Bob's dummy login is what sends his share post to the player's own feed, with no "to"
        // field.
        addFriend("Top", 20000, socialLogin("fb-top"));
        TWLSocialUser* me = placePlayer(std::move(playerLogin), 12000, 5);
        addFriend("Bob", 11500, std::make_unique<VRKDummyLoginData>(), "dummy01");
        return me;
    }
    // The play data as an online run leaves it.
    static void finishRun(int rankBefore, int rankAfter, int startLevel) {
        // In these tests a rank that improves (3 to 2) leads to the friend-passed and medal
        // screens. A start level below the player's level leads to the level-up and reward
        // screens. The best score before (9,000) is below the final 12,000. The reward screen
        // shows the 3 gems and 250 coins.
        play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
        play()->setInt(MGPD_RANK_BEFORE, rankBefore);
        play()->setInt(MGPD_RANK_AFTER, rankAfter);
        play()->setInt(MGPD_PLAYER_LEVEL, startLevel);
        play()->setInt(MGPD_BEST_SCORE_BEFORE, 9000);
        play()->setInt(MGPD_FINAL_SCORE, 12000);
        play()->setInt(MGPD_LEVEL_UP_GEMS, 3);
        play()->setInt(MGPD_LEVEL_UP_COINS, 250);
    }

    // The first result page's go-next: a new sequence's first screen.
    void leaveFirstResultPage() {
        TWLResultShowManager* results = TWLResultShowManager::getInstance();
        // reset clears the previous sequence so nextEventTargetId starts from its first step.
        // After an offline run that first id is already the lobby.
        results->reset();
        TWLResultShowManager::showScreen(results->nextEventTargetId());
        // One frame lets the screen change begin.
        frame();
    }
    // Frames until the screen is the only one shown and in the scene.
    bool reach(ScreenId::Value id) {
        // Polls up to 240 frames until the stack holds exactly this screen and its target is
        // attached to the scene, then lets two more frames pass. On timeout it adds a non-fatal
        // failure that prints the stack and returns false, so callers wrap it in ASSERT_TRUE.
        for (int i = 0; i < 240; ++i) {
            if (stack() == std::vector<int>{id} && screens->getTarget(id)->getParent() != nullptr) {
                frames(2);
                return true;
            }
            frame();
        }
        ADD_FAILURE() << "screen " << id << " never came; the stack is " << ::testing::PrintToString(stack());
        return false;
    }
    // The button that leaves a result screen (not the share button).
    static engine::GEMenuItem* leavingButton(TWLResultScreen* screen, engine::GENode* share = nullptr) {
        // Returns the first menu item in scene order that is not share. With share null that is
        // simply the first item. A screen with no other item gives nullptr.
        std::vector<engine::GEMenuItem*> items;
        collectItems(screen->getMainRoot(), &items);
        for (engine::GEMenuItem* item : items) {
            if (item != share) {
                return item;
            }
        }
        return nullptr;
    }
    static std::vector<std::pair<std::string, std::string>> lastFeedPost() {
        const auto& calls = LocalSocialNetwork::getInstance()->calls();
        // Walks the local network's recorded calls from newest to oldest for a feed dialog.
        // Finding none gives an empty list, and feedField then answers "<absent>" for every name.
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->traffic == LocalSocialNetwork::Traffic::Dialog && call->name == "feed") {
                return call->params;
            }
        }
        return {};
    }
    static std::string feedField(const std::vector<std::pair<std::string, std::string>>& post, const char* name) {
        // The first parameter with that key wins. "<absent>" marks a missing key so tests can
        // compare it as a plain string.
        for (const auto& [key, value] : post) {
            if (key == name) {
                return value;
            }
        }
        return "<absent>";
    }
    static int feedPosts() {
        int count = 0;
        // Counts every feed dialog the local network has recorded, whatever came between them.
        for (const auto& call : LocalSocialNetwork::getInstance()->calls()) {
            count += call.traffic == LocalSocialNetwork::Traffic::Dialog && call.name == "feed" ? 1 : 0;
        }
        return count;
    }
    static void logInToSocialNetwork() {
        // Starts the social login, then delivers queued answers for at most eight rounds. It stops
        // as soon as nothing waits, so answers that queue further answers are followed without
        // looping forever.
        VRKFacebookConnect::sharedFacebookConnect()->loginToFacebook();
        for (int round = 0; round < 8 && LocalSocialNetwork::getInstance()->waitingAnswerCount() > 0; ++round) {
            LocalSocialNetwork::getInstance()->deliverAnswers();
        }
    }
};

TEST_F(ResultScreensTest, AWalkThroughEveryResultBackToTheLobby) {
    // Logs in first so the share buttons below can post to the feed.
    logInToSocialNetwork();
    placeRanking(socialLogin("fb-ann"));
    // Rank 3 to 2 passes Bob. The run started at level 4 and Ann's record is 5, so a level up
    // follows.
    finishRun(3, 2, 4);
    leaveFirstResultPage();

    // Passed Bob.
    ASSERT_TRUE(reach(ScreenId::kResultDefeatFriend));
    auto* passed = screen<ResultDefeatFriendEventTarget>(ScreenId::kResultDefeatFriend);
    EXPECT_STREQ(passed->m_pGELabelWinnerName->getString(), "Ann");
    EXPECT_STREQ(passed->m_pGELabelWinnerScore->getString(), "12,000");
    EXPECT_STREQ(passed->m_pGELabelLoserName->getString(), "Bob");
    EXPECT_STREQ(passed->m_pGELabelLoserScore->getString(), "11,500");
    ASSERT_NE(passed->getBackEffectRoot(), nullptr);
    EXPECT_FALSE(passed->m_pGESpriteWinnerBackEffectGuide->isVisible());
    auto* share = dynamic_cast<engine::GEMenuItem*>(passed->m_pMenuItemShare);
    ASSERT_NE(share, nullptr);
    EXPECT_TRUE(share->isEnabled());
    // A share posts a feed dialog and leaves the stack unchanged.
    tap(share);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kResultDefeatFriend}) << "a share stays";
    std::vector<std::pair<std::string, std::string>> post = lastFeedPost();
    EXPECT_EQ(feedField(post, "name"), "Ann outranked Bob in Tallowmere 2!");
    EXPECT_EQ(feedField(post, "caption"), "Ann:12,000 Bob:11,500");
    EXPECT_EQ(feedField(post, "to"), "<absent>") << "a dummy friend: the player's own feed";
    // The picture address contains the win image for Ann's character, Sprout.
    EXPECT_NE(feedField(post, "picture").find("/file/brask2/fb_image/fb_feed_win_Sprout.png"), std::string::npos);
    engine::GEMenuItem* noThanks = leavingButton(passed, share);
    // Reading the count here discards the sounds played so far, so the next read counts only what
    // the two taps cause.
    effectsPlayed();
    tap(noThanks);
    // The second tap on the same button plays its sound but starts no second wipe: three sounds,
    // not four.
    tap(noThanks);
    EXPECT_EQ(effectsPlayed(), 3) << "two button sounds, one wipe sound";

    // Second place: the silver medal.
    ASSERT_TRUE(reach(ScreenId::kResultMedal));
    auto* medal = screen<ResultMedalEventTarget>(ScreenId::kResultMedal);
    // The medal sprites are indexed by rank minus one, so second place shows only index 1.
    EXPECT_FALSE(medal->m_pGESpriteMedal[0]->isVisible());
    EXPECT_TRUE(medal->m_pGESpriteMedal[1]->isVisible());
    EXPECT_FALSE(medal->m_pGESpriteMedal[2]->isVisible());
    tap(medal->m_pMenuItemShare);
    post = lastFeedPost();
    EXPECT_EQ(feedField(post, "name"), "Ann is the 2nd best Wendler in Tallowmere 2 with Sprout.");
    EXPECT_EQ(feedField(post, "caption"), "score:12,000");
    tap(leavingButton(medal, medal->m_pMenuItemShare));

    // Level 5 and its bonus.
    ASSERT_TRUE(reach(ScreenId::kResultLevelUp));
    auto* levelUp = screen<ResultLevelUpEventTarget>(ScreenId::kResultLevelUp);
    EXPECT_STREQ(levelUp->m_GELabelLevel->getString(), "5");
    const int bonus = TWLLevelContentsDataManager::getInstance()->getBonusScore(5);
    // The label shows the table's bonus divided by ten with a percent sign. A bonus of 50 would
    // show "5%"; integer division drops any remainder.
    EXPECT_EQ(std::string(levelUp->m_GELabelScoreBonus->getString()), std::to_string(bonus / 10) + "%");
    tap(levelUp->m_pMenuItemShare);
    EXPECT_EQ(feedField(lastFeedPost(), "name"), "Ann reached level 5 in Tallowmere 2 with Sprout.");
    // Three posts: friend passed, medal and level up.
    EXPECT_EQ(feedPosts(), 3);
    tap(leavingButton(levelUp, levelUp->m_pMenuItemShare));

    // The rewards; level 5 asks for a rating on the first OK.
    ASSERT_TRUE(reach(ScreenId::kResultLevelReward));
    auto* reward = screen<ResultLevelRewardEventTarget>(ScreenId::kResultLevelReward);
    EXPECT_STREQ(reward->m_pGELabelRewardGem->getString(), "3");
    EXPECT_STREQ(reward->m_pGELabelRewardCoin->getString(), "250");
    engine::GEMenuItem* ok = leavingButton(reward);
    // At level 5 the first OK records one significant event for the rating prompt and does not
    // leave. The 60 frames show it still stays once things settle.
    tap(ok);
    frames(60);
    EXPECT_EQ(RatingPrompt::sharedPrompt()->significantEvents(), 1);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kResultLevelReward}) << "the first OK stays";
    EXPECT_FALSE(reward->isScreenChangeStarted());
    // The second OK leaves the reward screen.
    tap(ok);

    // Level 5 unlocks pet Mimi, boost Coin Up and the yellow bean's tier 1, in that order.
    const std::vector<std::pair<std::string, std::string>> unlocks = {
        {"New Charm - Mimi!!", "pet03_shop.png"},
        {"New Boost - Coin Up!!", "boost05_shop.png"},
        {"", "unlock_tier_jelly_bean01_1.png"},
    };
    // Each unlock is a separate visit to the same screen. An empty headline means the tier picture
    // shows with the name label hidden, while the description shows either way.
    for (const auto& [headline, frameName] : unlocks) {
        SCOPED_TRACE(frameName);
        ASSERT_TRUE(reach(ScreenId::kResultLevelUnlocked));
        auto* unlocked = screen<ResultLevelUnlockedEventTarget>(ScreenId::kResultLevelUnlocked);
        EXPECT_EQ(unlocked->getImageFrame(), frameName);
        EXPECT_NE(unlocked->getImage(), nullptr) << "the picture is in its sheet";
        EXPECT_EQ(unlocked->m_pGELabelPetName->isVisible(), !headline.empty());
        if (!headline.empty()) {
            EXPECT_EQ(std::string(unlocked->m_pGELabelPetName->getString()), headline);
        }
        EXPECT_TRUE(unlocked->m_pGELabelPetDescription->isVisible());
        EXPECT_FALSE(unlocked->m_pGELabelUnlockedName->isVisible());
        tap(leavingButton(unlocked));
        // The 45 frames let the screen being left go away, so the next reach does not match it
        // while it is still on the stack.
        frames(45);
    }

    // No tip after screens were shown: back to the lobby.
    ASSERT_TRUE(reach(ScreenId::kLobby));
    // The tip count stays 0 because this sequence showed screens.
    EXPECT_EQ(TWLResultShowManager::getInstance()->getTipGameCount(), 0);
}

TEST_F(ResultScreensTest, AGuestSeesNoShareAndAnOfflineRunGoesStraightBack) {
    auto guest = std::make_unique<VRKGuestLoginData>();
    // A guest login, not a social network one, so sharing is off.
    guest->setUserName("VENDOR-UUID");
    placeRanking(std::move(guest));
    finishRun(3, 2, 5);
    leaveFirstResultPage();
    ASSERT_TRUE(reach(ScreenId::kResultDefeatFriend));
    auto* passed = screen<ResultDefeatFriendEventTarget>(ScreenId::kResultDefeatFriend);
    auto* share = dynamic_cast<engine::GEMenuItem*>(passed->m_pMenuItemShare);
    ASSERT_NE(share, nullptr);
    EXPECT_FALSE(share->isEnabled());
    // Tapping the disabled share button posts nothing.
    tap(share);
    EXPECT_EQ(feedPosts(), 0);

    // The same finished run, but offline: leaving the first page goes straight to the lobby,
    // checked after just one frame.
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    leaveFirstResultPage();
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

TEST_F(ResultScreensTest, TheThirdPlainRunShowsOneTipThenTheLobby) {
    placeRanking(socialLogin("fb-ann"));
    // Neither the rank (2 to 2) nor the level (5 to 5) changes, so no result screen is due. A tip
    // count of 2 makes this the third plain run, which shows a tip.
    finishRun(2, 2, 5);
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLResultShowManager::kTipCountKey, 2);
    leaveFirstResultPage();
    ASSERT_TRUE(reach(ScreenId::kResultTip));
    auto* tip = screen<ResultTipEventTarget>(ScreenId::kResultTip);
    ASSERT_GE(tip->getCandidates().size(), 2u);
    int shown = 0;
    for (engine::GENode* panel : tip->getCandidates()) {
        shown += panel->isVisible() ? 1 : 0;
    }
    // Among at least two candidate panels, exactly one is visible.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(tip->m_pGELayerSizeGuide->isVisible());
    tap(leavingButton(tip));
    ASSERT_TRUE(reach(ScreenId::kLobby));
    // Showing the tip resets the stored count to 0.
    EXPECT_EQ(engine::GEUserDefault::sharedUserDefault()->getIntegerForKey(TWLResultShowManager::kTipCountKey), 0);
}

TEST_F(ResultScreensTest, TheRatingIsAskedOnceAProcessAndOnlyOnItsLevels) {
    placeRanking(socialLogin("fb-ann"));
    struct Case {
        int level;
        bool firstOkStays;
    };
    // The lobby asks for the player's record whenever it opens, and the
    // answer sets the level. It answers with the level of the case to come,
    // so an answer however late never takes the player out of its case.
    const auto recordAnswersLevel = [this](int level) { answerRecord(level); };
    // Level 8 asks; 7 never does; 11, later in the same process, no longer does.
    const std::vector<Case> cases = {Case{7, false}, Case{8, true}, Case{11, false}};
    // The record answer is given before the first lobby opens, so it already carries the first
    // case's level.
    recordAnswersLevel(cases.front().level);
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.level);
        // The player's level is set directly, and the run starts one level below it, so every case
        // goes through level up and reward.
        social()->getMe()->setLevel(c.level);
        finishRun(2, 2, c.level - 1);
        leaveFirstResultPage();
        ASSERT_TRUE(reach(ScreenId::kResultLevelUp));
        tap(leavingButton(screen<ResultLevelUpEventTarget>(ScreenId::kResultLevelUp),
                          screen<ResultLevelUpEventTarget>(ScreenId::kResultLevelUp)->m_pMenuItemShare));
        ASSERT_TRUE(reach(ScreenId::kResultLevelReward));
        auto* reward = screen<ResultLevelRewardEventTarget>(ScreenId::kResultLevelReward);
        // The event count is read before the tap, so the expectation is relative to whatever
        // earlier cases added.
        const int asked = RatingPrompt::sharedPrompt()->significantEvents();
        tap(leavingButton(reward));
        EXPECT_EQ(reward->isScreenChangeStarted(), !c.firstOkStays);
        EXPECT_EQ(RatingPrompt::sharedPrompt()->significantEvents(), asked + (c.firstOkStays ? 1 : 0));
        if (c.firstOkStays) {
            tap(leavingButton(reward));
            EXPECT_TRUE(reward->isScreenChangeStarted());
        }
        // std::min makes the last case answer its own level again, since there is no next case.
        recordAnswersLevel(cases[std::min(index + 1, cases.size() - 1)].level);
        // Whatever the level unlocks, the sequence ends in the lobby.
        for (int i = 0; i < 12 && stack() != std::vector<int>{ScreenId::kLobby}; ++i) {
            frames(45);
            if (stack() == std::vector<int>{ScreenId::kResultLevelUnlocked}) {
                tap(leavingButton(screen<ResultLevelUnlockedEventTarget>(ScreenId::kResultLevelUnlocked)));
            }
        }
        ASSERT_TRUE(reach(ScreenId::kLobby));
    }
}

TEST_F(ResultScreensTest, UnlocksThatCannotBeShownArePassedOverWithoutAVisit) {
    placeRanking(socialLogin("fb-ann"));
    finishRun(2, 2, 5);
    TWLResultShowManager* results = TWLResultShowManager::getInstance();
    results->reset();
    // Levels 21 to 25 unlock only the big bean's second tier, at 25; a
    // player of level 5 has its base tier, which is never announced.
    results->collectUnlocks(20, 25);
    // The single unlock collected is 504.
    ASSERT_EQ(results->getUnlocks(), (std::deque<int>{504}));
    ASSERT_EQ(results->nextEventTargetId(), ScreenId::kResultLevelUnlocked);
    // The unlock screen is shown directly. It finds nothing it can display and passes on to the
    // lobby.
    show({ScreenId::kResultLevelUnlocked});
    ASSERT_TRUE(reach(ScreenId::kLobby));
    // An empty image frame shows the screen never set up a picture.
    EXPECT_EQ(screen<ResultLevelUnlockedEventTarget>(ScreenId::kResultLevelUnlocked)->getImageFrame(), "");
    // The manager ends at its finished step, so nothing else is due.
    EXPECT_EQ(results->getCurrentStep(), TWLResultShowManager::kFinishedStep);
}

TEST_F(ResultScreensTest, AResultPageIsDrawnAt568By320) {
    logInToSocialNetwork();
    placeRanking(socialLogin("fb-ann"));
    finishRun(3, 2, 5);
    // The view is set to 568 by 320 while this object lives.
    const enginetest::ScopedViewSize phone(view, 568, 320);
    ASSERT_TRUE(phone.laidOut());
    leaveFirstResultPage();
    ASSERT_TRUE(reach(ScreenId::kResultDefeatFriend));
    frames(90);  // the curtain has gone and the winner has risen
    std::filesystem::create_directories(RESULT_SCREENSHOT_DIR);
    const std::string path = std::string(RESULT_SCREENSHOT_DIR) + "/result_friendpassed.png";
    // The saved frame goes to the screenshot directory created just above.
    EXPECT_TRUE(view->saveFrameToPNG(path));
    std::vector<unsigned char> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(view->readPixels(&rgba, &width, &height));
    EXPECT_EQ(width, 568);
    EXPECT_EQ(height, 320);
    // Reads the pixel at the middle of a node. y grows upward, but the buffer's first row is the
    // top of the frame, so the row is flipped, and each pixel takes four bytes. Example: at (100,
    // 50) the row is 320 - 1 - 50 = 269, and the offset is (269 * 568 + 100) * 4 = 611,568.
    auto pixel = [&](engine::GENode* node) {
        const engine::GEPoint at = middleOf(node);
        const std::size_t row = static_cast<std::size_t>(height - 1 - static_cast<int>(at.y));
        const std::size_t offset = (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(at.x)) * 4;
        return enginetest::RGBA{rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    };
    auto* passed = screen<ResultDefeatFriendEventTarget>(ScreenId::kResultDefeatFriend);
    // The player has no picture address here: the holder shows black. Bob,
    // a dummy, shows the portrait of his picture key over it.
    const enginetest::RGBA black{0, 0, 0, 255};
    EXPECT_EQ(pixel(passed->m_pGELayerWinnerImageGuide), black);
    ASSERT_NE(passed->m_pGELayerLoserImageGuide->getChildren(), nullptr);
    EXPECT_FALSE(pixel(passed->m_pGELayerLoserImageGuide) == black);
    // The curtain has left: the screen's corners are not one colour.
    EXPECT_NE(rgba[0] + rgba[1] * 3 + rgba[2] * 7, rgba[(static_cast<std::size_t>(width) * height - 1) * 4] * 11 + 1);
    // The winner stands left of the middle, the friend right of it.
    EXPECT_LT(middleOf(passed->m_pGELayerWinnerImageGuide).x, 284.0f);
    EXPECT_GT(middleOf(passed->m_pGELayerLoserImageGuide).x, 284.0f);
}

TEST_F(ResultScreensTest, TipPanelsAreBoundByTwoDigitSlotsOnly) {
    auto* tip = screen<ResultTipEventTarget>(ScreenId::kResultTip);
    engine::GENode* panels[] = {engine::GENode::create(), engine::GENode::create(), engine::GENode::create()};
    struct Case {
        const char* name;
        int slot;
    };
    // Only names ending in two digits from 00 to 39 bind. A single digit, 40 and a non-digit
    // suffix are all rejected, and a bound name fills the slot its number gives.
    for (const Case& c : {Case{"m_pGENodeTipContents_00", 0}, Case{"m_pGENodeTipContents_39", 39},
                          Case{"m_pGENodeTipContents_5", -1}, Case{"m_pGENodeTipContents_40", -1},
                          Case{"m_pGENodeTipContents_0x", -1}}) {
        SCOPED_TRACE(c.name);
        // initMembers clears the bindings before each case, so each result depends on that name
        // alone.
        tip->initMembers();
        const bool bound = tip->assignMemberVariable(tip, engine::GEString::create(c.name), panels[0]);
        EXPECT_EQ(bound, c.slot >= 0);
        if (c.slot >= 0) {
            EXPECT_EQ(tip->m_tipContents[c.slot], panels[0]);
        }
    }
    // Gaps are fine: one of the three bound panels shows, the others hide.
    tip->initMembers();
    for (int i = 0; i < 3; ++i) {
        const char* names[] = {"m_pGENodeTipContents_00", "m_pGENodeTipContents_01", "m_pGENodeTipContents_05"};
        tip->assignMemberVariable(tip, engine::GEString::create(names[i]), panels[i]);
    }
    tip->chooseTip();
    ASSERT_EQ(tip->getCandidates().size(), 3u);
    int shown = 0;
    for (engine::GENode* panel : panels) {
        shown += panel->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    // Clears the bindings again so the later chooseTip sees no panels.
    tip->initMembers();

    // Without panels the tip leaves at once to the end of the sequence.
    TWLResultShowManager* results = TWLResultShowManager::getInstance();
    results->reset();
    placeRanking(socialLogin("fb-ann"));
    finishRun(2, 2, 5);
    // Asks about each step in turn while nothing is shown.
    for (int step = 0; step < TWLResultShowManager::kStepCount; ++step) {
        results->isStepDue(step);  // nothing shown
    }
    show({ScreenId::kLobby});
    // With no bound panels, chooseTip leaves at once, and two frames later the lobby is still the
    // only screen.
    tip->chooseTip();
    frames(2);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
}

// A checkpoint of an interrupted run offered over the lobby.
class RestoreScreensTest : public ResultScreensTest {
protected:
    void storeCheckpoint(int score, int coins, int exp) {
        TWLSimpleRestoreManager* restore = TWLSimpleRestoreManager::getInstance();
        // Loading first makes getTaggedKey match the current player.
        restore->loadCheckpoint();  // the keys follow the player
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        // The record text is encrypted with the tag and stored under the tagged key, then flushed
        // so the next read of the store sees it.
        store->setStringForKey(restore->getTaggedKey().c_str(),
                               encryptPayloadWithTag(TWLSimpleRestoreManager::makeRecordText(
                                   {"life-9", score, coins, exp, 40})));
        store->flush();
    }
    // The lobby offers a stored checkpoint itself when it is entered; without
    // one the popup is opened over it by hand. Its OK is pressed that often.
    void confirm(bool offeredByTheLobby = true, int presses = 1) {
        if (offeredByTheLobby) {
            show({ScreenId::kLobby});
            // Entering the lobby with a stored checkpoint must bring up the restore popup over it.
            ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kLobby, ScreenId::kRestoreConfirm}; }));
        } else {
            show({ScreenId::kLobby, ScreenId::kRestoreConfirm});
        }
        auto* popup = screen<RestoreResultConfirmEventTarget>(ScreenId::kRestoreConfirm);
        ASSERT_NE(popup->getMainRoot(), nullptr);
        std::vector<engine::GEMenuItem*> items;
        collectItems(popup->getMainRoot(), &items);
        // The popup has exactly one button, its OK. With presses above one, the same button is
        // tapped again.
        ASSERT_EQ(items.size(), 1u);
        for (int press = 0; press < presses; ++press) {
            tap(items[0]);
        }
    }
};

TEST_F(RestoreScreensTest, AcceptedTheResultCountsUpShowsTheRecordOnceAndEndsWithoutATip) {
    placeRanking(socialLogin("fb-ann"));
    // The third sequence would show a tip; a restored one never does.
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLResultShowManager::kTipCountKey, 2);
    // A score of 12,500, 3 coins and 40 experience.
    storeCheckpoint(12500, 3, 40);
    confirm();
    // Accepting moves to the restore result screen alone.
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kResultRestore}; }));
    ASSERT_TRUE(reach(ScreenId::kResultRestore));
    auto* result = screen<ResultRestoreEventTarget>(ScreenId::kResultRestore);
    ASSERT_NE(result->getScoreCounter(), nullptr);
    EXPECT_FALSE(result->getNewRecordRoot()->isVisible());
    // The coins take 0.3 s, the score half a second.
    frames(20);
    // After 20 frames the coins have reached their value but the score is still counting up. By 40
    // frames every counter is done.
    EXPECT_DOUBLE_EQ(result->getCoinCounter()->currentValue, 3.0);
    EXPECT_LT(result->getScoreCounter()->currentValue, 12500.0);
    frames(20);
    EXPECT_DOUBLE_EQ(result->getScoreCounter()->currentValue, 12500.0);
    EXPECT_DOUBLE_EQ(result->getExpCounter()->currentValue, 40.0);
    EXPECT_STREQ(result->getScoreCounter()->getString(), "12,500");
    // Past the weekly best of 12,000: the badge, once.
    EXPECT_TRUE(result->getNewRecordRoot()->isVisible());
    int newRecords = 0;
    // takeCalls empties the sound log, and the new-record sound must be in it exactly once.
    for (const std::string& call : sound.takeCalls()) {
        newRecords += call.find("Result_NewRecord") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(newRecords, 1);

    std::vector<engine::GEMenuItem*> items;
    collectItems(result->getMainRoot(), &items);
    ASSERT_EQ(items.size(), 1u);
    tap(items[0]);
    // Right after the tap the screen change root shows.
    EXPECT_TRUE(result->getScreenChangeRoot()->isVisible());
    // Still second: nothing else to show, and no tip.
    ASSERT_TRUE(reach(ScreenId::kLobby));
    // The tip count stays at 2: a restored sequence neither shows a tip nor counts toward one.
    EXPECT_EQ(TWLResultShowManager::getInstance()->getTipGameCount(), 2);
}

TEST_F(RestoreScreensTest, AScoreBelowTheWeeklyBestShowsNoRecordAndUnchangedCoinsShowAtOnce) {
    placeRanking(socialLogin("fb-ann"));
    storeCheckpoint(11000, 0, 5);
    confirm();
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kResultRestore}; }));
    ASSERT_TRUE(reach(ScreenId::kResultRestore));
    auto* result = screen<ResultRestoreEventTarget>(ScreenId::kResultRestore);
    ASSERT_NE(result->getCoinCounter(), nullptr);
    // With no coins the counter starts and ends at 0, so there is nothing to count up.
    EXPECT_DOUBLE_EQ(result->getCoinCounter()->currentValue, 0.0);
    EXPECT_DOUBLE_EQ(result->getCoinCounter()->targetValue, 0.0);
    frames(40);
    EXPECT_DOUBLE_EQ(result->getScoreCounter()->currentValue, 11000.0);
    // 11,000 is below Ann's weekly best of 12,000, so no badge shows.
    EXPECT_FALSE(result->getNewRecordRoot()->isVisible());
}

TEST_F(RestoreScreensTest, AResultTheServerHadGoesBackToTheLobby) {
    placeRanking(socialLogin("fb-ann"));
    // The server answers afterPlay with code 304, a result it already has.
    answerRecord(5, {{"/game/afterPlay.vq", R"({"code": 304})"}});
    storeCheckpoint(100, 1, 1);
    confirm();
    // Waits until exactly one afterPlay request has gone out and its answer has been handled.
    ASSERT_TRUE(waitUntil(
        [this] { return peer->requestsTo("game/afterPlay.vq").size() == 1 && !play()->isRequestPending(); }));
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    // The checkpoint is gone after the server's answer, and no second request followed.
    EXPECT_FALSE(TWLSimpleRestoreManager::getInstance()->loadCheckpoint().has_value());
    EXPECT_EQ(peer->requestsTo("game/afterPlay.vq").size(), 1u);
}

TEST_F(RestoreScreensTest, ARestorePopupsOKPressedTwiceSendsTheResultOnce) {
    placeRanking(socialLogin("fb-ann"));
    storeCheckpoint(11000, 2, 5);
    // Two presses on the popup's OK send one afterPlay request, and the checkpoint is cleared.
    confirm(true, 2);
    ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<int>{ScreenId::kResultRestore}; }));
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(peer->requestsTo("game/afterPlay.vq").size(), 1u);
    EXPECT_FALSE(TWLSimpleRestoreManager::getInstance()->loadCheckpoint().has_value());
}

TEST_F(RestoreScreensTest, WithoutAValidCheckpointThePopupCloses) {
    // No checkpoint is stored here, so the popup is opened by hand.
    confirm(false);
    ASSERT_TRUE(framesThenSettled(2));
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    // The popup closes back to the lobby without sending any result.
    EXPECT_TRUE(peer->requestsTo("game/afterPlay.vq").empty());
}

}  // namespace
