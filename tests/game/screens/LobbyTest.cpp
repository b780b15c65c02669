/*
 * Exercises the lobby as the title leaves it. This covers the play button's two presses through
 * the boosts to the life-use animation and the run's loading screen, the switches between ranking,
 * boosts and weekly-result panels, the stat bar's balances, lives and countdown, the character and
 * pet previews, and the checks run on each entry. LobbyTest builds on the shop screen fixture and
 * loads the equipment and level tables. It then either signs in the peer's guest account with
 * enterAsGuest or switches to the offline server with startOfflineMode. Tests press buttons with
 * tap(), step frames, and then read the screen stack, the peer's recorded requests and the
 * account. setClock sets the game clock through a server-style time answer, so that life
 * restoration can be traced to the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/shop/ShopScreenFixture.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/core/GETransitionScene.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKFacebookLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/account/VRKOfflineLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLInnerSystemConfig.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/foundation/VRKGESprite.h"
#include "game/foundation/VRKNumberAnimatedBMFontLabel.h"
#include "game/net/TWLHttpFakeServerProcessor.h"
#include "game/net/TWLTimeManager.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/runner/TWLCharacterTuning.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/PlayLifeAniEventTarget.h"
#include "game/screens/TWLAnimatedCharacterNode.h"
#include "game/screens/TWLAnimatedPetNode.h"
#include "game/screens/TWLBoostShopNode.h"
#include "game/screens/TWLMainCharacterNode.h"
#include "game/screens/TWLMainRankBackground.h"
#include "game/screens/TWLMainRankLogin.h"
#include "game/screens/TWLMainRankTable.h"
#include "game/screens/TWLMainWeeklyResultNode.h"
#include "game/screens/TWLOfflineDataConnect.h"
#include "game/screens/TWLStatBar.h"

using namespace VRKLibrary;

namespace {

// A guest's account at the peer; the boost 201 costs 300 coins.
std::string guestAccount(int lives, int coins = 500, const std::string& record = "") {
    // lives and coins are spliced in as bare numbers. record is pasted right after lifeCount
    // inside the record object, so it must begin with a comma, as in R"(, "lastUsedMagicItemSeq1":
    // "201")".
    return R"({"kind": "account", "record": {"memberSeq": "900", "nickName": "Guest", "lv": "3", "exp": "0",
        "coin": )" + std::to_string(coins) + R"(, "gem": 10, "lifeCount": )" + std::to_string(lives) + record +
           R"(}, "stuff": {"201": {"stuffType": "B", "buyType": 1, "price": 300, "slotPriority": 1}}})";
}

// The whole game's screens with the lobby as the launch leaves it, the
// equipment and level tables loaded, against the peer's guest account or
// the offline server.
class LobbyTest : public shoptest::ShopScreenFixture {
protected:
    void SetUp() override {
        ShopScreenFixture::SetUp();
        // When the base fixture skipped or failed, the tables are left unloaded so no singleton is
        // touched on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The equipment and level tables are loaded directly rather than through the title's
        // connect.
        TWLEquipmentManager::getInstance()->loadData(0);
        TWLLevelContentsDataManager::getInstance()->loadData();
    }
    void TearDown() override {
        // The screens first: a run still shown reads its play data as it goes.
        ShopScreenFixture::TearDown();
        // These singletons are dropped only after the base teardown has removed the screens that
        // read them.
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLEquipmentManager, TWLLevelContentsDataManager>();
    }

    LobbyEventTarget* lobby() { return screen<LobbyEventTarget>(ScreenId::kLobby); }
    TWLStatBar* bar() { return lobby()->getStatBar(); }
    TWLMainCharacterNode* characterPanel() { return lobby()->getCharacterNode(); }

    // The guest logged in and the lobby shown again, as the title leaves it.
    TWLSocialUser* enterAsGuest(const std::string& account) {
        // The last life was spent just now, so none comes back during a test.
        const std::string restored = std::to_string(secondsToMillis(now()));
        // The restored time is inserted just before "lifeCount", so it lands inside the record
        // object. Setting it to now, in milliseconds, starts a fresh restore interval.
        useAccount(std::string(account).insert(account.find("\"lifeCount\""),
                                               "\"lifeRestoredTime\": \"" + restored + "\", "));
        TWLSocialUser* me = logInWithCatalogue();
        show({ScreenId::kLobby});
        // The lobby entered again asks for the record once more.
        EXPECT_TRUE(waitUntil([me] { return me->isRecordLoaded(); }));
        EXPECT_TRUE(framesThenSettled(30));
        return me;
    }
    void pressPlay() { tap(characterPanel()->m_pMenuitemPlay); }
    // Frames until the life-use animation has handed over to the run's loading screen.
    int framesUntilRunLoading() {
        int count = 0;
        // Gives the number of frames stepped until the run's loading screen is alone on the stack.
        // The count is capped at 200, so a result of 200 means the handover never happened.
        while (stack() != std::vector<int>{ScreenId::kRunLoading} && count < 200) {
            frame();
            ++count;
        }
        return count;
    }
    static std::string remainText(TWLStatBar* statBar) { return statBar->m_pGELabelRemainTime->getString(); }
    static double now() { return TWLTimeManager::getInstance()->getCurrentTime(); }
    // The clock at a time, as a server answer sets it.
    static void setClock(double seconds) {
        engine::GEDictionary* data = engine::GEDictionary::create();
        // Times go over as millisecond strings, with nextResetTime one day (86400000 ms) later.
        // For example, 1700000000 s gives "1700000000000" and "1700086400000".
        data->setObject(engine::GEString::create(std::to_string(static_cast<long long>(seconds * 1000))),
                        "timeMillis");
        data->setObject(engine::GEString::create(std::to_string(static_cast<long long>(seconds * 1000) + 86400000)),
                        "nextResetTime");
        ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(data));
        // This is called after applyServerTime, so it acts on the reset time just set.
        TWLTimeManager::getInstance()->acknowledgeWeeklyReset();
    }
};

TEST_F(LobbyTest, AGuestSeesTheRankingAndTwoPressesOfPlayShowTheBoostsThenStartTheRun) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3));
    ASSERT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    ASSERT_NE(lobby()->getRankBoard(), nullptr);
    ASSERT_NE(lobby()->getRankBoard()->getRankTable(), nullptr);
    EXPECT_EQ(lobby()->getRankBoard()->getInnerPanel(), static_cast<engine::GENode*>(lobby()->getRankBoard()->getRankTable()));
    EXPECT_EQ(lobby()->getCurrentPanel(), lobby()->getRankBoard());
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});

    // The first press turns the ranking away and the boosts in.
    effectsPlayed();
    // Reading the counter just before this discards earlier effects, so the next read counts this
    // press alone.
    pressPlay();
    EXPECT_EQ(effectsPlayed(), 1);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeBoosts);
    EXPECT_EQ(lobby()->getPreviousMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(characterPanel()->getPlayState(), TWLMainCharacterNode::kPlayStateBoosts);
    engine::GENode* boosts = lobby()->getBoostPanel();
    ASSERT_NE(boosts, nullptr);
    EXPECT_EQ(lobby()->getCurrentPanel(), boosts);
    // One frame in, the boosts are still hidden and the board still attached. Ten frames in, the
    // board is detached, and by twenty the boosts are at full scale.
    frame();
    EXPECT_FALSE(boosts->isVisible()) << "it turns in hidden while the ranking turns away";
    EXPECT_NE(lobby()->getRankBoard()->getParent(), nullptr);
    frames(9);
    EXPECT_TRUE(boosts->isVisible());
    EXPECT_EQ(lobby()->getRankBoard()->getParent(), nullptr) << "the ranking has turned away";
    frames(10);
    EXPECT_FLOAT_EQ(boosts->getScale(), 1.0f);

    // The second press starts the run on the next frame, not inside the press.
    pressPlay();
    // The second press only schedules the run: the play state and mode change at once, but the
    // life is still 3.
    EXPECT_EQ(characterPanel()->getPlayState(), TWLMainCharacterNode::kPlayStateStarting);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModePlay);
    EXPECT_TRUE(lobby()->isStartRunScheduled());
    EXPECT_EQ(me->getLifeCount(), 3);
    pressPlay();  // a third press does nothing
    frames(2);
    // Two frames later the life is spent and the life-use screen sits over the lobby, in online
    // play with the energy end rule.
    EXPECT_EQ(me->getLifeCount(), 2);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse}));
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getPlayMode(), TWLMainGamePlayDataManager::kPlayModeOnline);
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getEndRule(), TWLMainGamePlayDataManager::kEndRuleEnergy);
    EXPECT_EQ(bar()->getShownLives(), 2) << "the spent heart leaves the bar at once";

    // The life-use animation takes 0.4 s of flight and 0.4 s of burst, then one step.
    const int animationFrames = framesUntilRunLoading();
    // 0.8 s is 48 sixtieths, plus the handover step, which makes 49. The range 47 to 52 allows for
    // where counting starts.
    EXPECT_GE(animationFrames, 47);
    EXPECT_LE(animationFrames, 52);
    ASSERT_TRUE(waitUntil([this] { return peer->requestsTo("game/beforePlay.vq").size() == 1; }));
    const auto beforePlay = peer->requestsTo("game/beforePlay.vq").front();
    // The run's start sends one beforePlay request carrying memberSeq 900 from guestAccount.
    EXPECT_EQ(param(beforePlay, "memberSeq"), "900");
    EXPECT_EQ(lobby()->getParent(), nullptr) << "the run's loading screen replaced the lobby's scene";
    ASSERT_TRUE(framesThenSettled(5));
    EXPECT_EQ(me->getLifeCount(), 2);
    // After settling, no second request has been sent and no second life spent.
    EXPECT_EQ(peer->requestsTo("game/beforePlay.vq").size(), 1u);
}

TEST_F(LobbyTest, ARunOnADamagedTuningTableDoesNotStartAndTheLifeIsKept) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3));
    // A downloaded tuning table whose jump has no width wins over the shipped one.
    std::ifstream shipped(std::string(GE_RESOURCE_ROOT) + "/default/" + TWLInnerSystemConfig::kFileName);
    std::string table((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    const std::string width = "\"Character_JumpWidth\": {\"Value_1\": 300}";
    ASSERT_NE(table.find(width), std::string::npos);
    // The ASSERT above guarantees that the shipped text holds the exact width entry, so the
    // replace edits Value_1 from 300 to 0.
    table.replace(table.find(width), width.size(), "\"Character_JumpWidth\": {\"Value_1\": 0}");
    const std::string folder = VRKFileUtils::getInstance()->getMetaDataDirectory() + "iphone_SD/";
    std::filesystem::create_directories(folder);
    const std::string damaged = folder + TWLInnerSystemConfig::kFileName;
    std::ofstream(damaged) << table;
    engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
    // The table is reloaded with the downloaded copy and the tuning is reset, so the next run
    // reads a jump width of 0.
    TWLInnerSystemConfig::getInstance()->loadData(true);
    resetCharacterTuning();

    // The alert is printed to stdout, and the capture spans both presses and the settling frames.
    testing::internal::CaptureStdout();
    pressPlay();
    frames(20);
    pressPlay();
    EXPECT_TRUE(framesThenSettled(20));
    const std::string output = testing::internal::GetCapturedStdout();
    // The damaged file is removed and the shipped tuning restored before any assertion, so a
    // failing check can't leave it behind for later tests.
    std::remove(damaged.c_str());
    engine::GEFileUtils::setFileResolver(nullptr);
    TWLInnerSystemConfig::getInstance()->loadData(true);
    resetCharacterTuning();

    EXPECT_NE(output.find(std::string("Alert: ") + LobbyEventTarget::kRunCannotStartMessage), std::string::npos)
        << output;
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});
    EXPECT_EQ(me->getLifeCount(), 3);
    EXPECT_EQ(bar()->getShownLives(), 3);
    // The refused run sent nothing to the server.
    EXPECT_TRUE(peer->requestsTo("game/beforePlay.vq").empty());
    // With the table mended the same presses start the run.
    pressPlay();
    frames(2);
    EXPECT_EQ(me->getLifeCount(), 2);
}

TEST_F(LobbyTest, WithoutALifePlayShowsTheBoostsAndOpensTheLifeShop) {
    TWLSocialUser* me = enterAsGuest(guestAccount(0));
    pressPlay();
    // The first press turns the boosts in, and 20 frames let that finish before the second press.
    frames(20);
    pressPlay();
    frames(5);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeShop}));
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeBoosts);
    // With no life, the second press opens the life shop and returns the lobby to the boosts, with
    // play recorded as the mode it left.
    EXPECT_EQ(lobby()->getPreviousMode(), LobbyEventTarget::kModePlay);
    EXPECT_EQ(lobby()->getCurrentPanel(), lobby()->getBoostPanel());
    EXPECT_EQ(characterPanel()->getPlayState(), TWLMainCharacterNode::kPlayStateBoosts);
    EXPECT_EQ(me->getLifeCount(), 0);
    ASSERT_TRUE(framesThenSettled(20));
    EXPECT_TRUE(peer->requestsTo("game/beforePlay.vq").empty());
}

TEST_F(LobbyTest, BoostsThePlayerCannotPayForBringUpTheBoostConfirm) {
    // 100 coins against the 300 that boost 201, the last one used, costs.
    TWLSocialUser* me = enterAsGuest(guestAccount(2, 100, R"(, "lastUsedMagicItemSeq1": "201")"));
    ASSERT_EQ(me->getLastUsedMagicItemSeq1(), 201);
    pressPlay();
    frames(20);
    pressPlay();
    frames(5);
    ASSERT_NE(lobby()->getBoostPanel(), nullptr);
    EXPECT_EQ(lobby()->getBoostPanel()->getTotalCost(), 300);
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kBoostConfirm}));
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeBoosts);
    EXPECT_EQ(me->getLifeCount(), 2);

    // Its Play answer starts the run; Get Coins opens the coin shop.
    lobby()->onBoostConfirmAnswer(LobbyEventTarget::kBoostAnswerGetCoins);
    // Get Coins stacks the coin shop over the confirm, and Play then spends a life two frames on.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kBoostConfirm, ScreenId::kCoinShop}));
    lobby()->onBoostConfirmAnswer(LobbyEventTarget::kBoostAnswerPlay);
    frames(2);
    EXPECT_EQ(me->getLifeCount(), 1);
}

TEST_F(LobbyTest, ARunFromFullLivesStartsTheCountdownAtEightMinutes) {
    TWLSocialUser* me = enterAsGuest(guestAccount(5));
    EXPECT_EQ(remainText(bar()), "");
    EXPECT_FALSE(bar()->m_pGELabelRemainTime->isVisible());
    pressPlay();
    frames(20);
    pressPlay();
    frames(2);
    EXPECT_EQ(me->getLifeCount(), 4);
    // Starting from five lives stamps the restored time five seconds back, rounded up to the
    // millisecond. For example, a now of 1000.0004 s gives ceil(995000.4), which is 995001 ms.
    EXPECT_EQ(me->getLifeRestoredTime(), static_cast<std::int64_t>(std::ceil((now() - 5.0) * 1000.0)));
    EXPECT_EQ(remainText(bar()), "new life in 8:00");
    EXPECT_TRUE(bar()->m_pGELabelRemainTime->isVisible());
}

TEST_F(LobbyTest, ModesChangeOnlyOnceAndAFlipRemovesTheOldPanel) {
    enterAsGuest(guestAccount(3));
    LobbyEventTarget* target = lobby();
    target->setContentMode(LobbyEventTarget::kModeRanking);
    EXPECT_EQ(target->getPreviousMode(), LobbyEventTarget::kModeLeft) << "asking for the mode shown changes nothing";

    target->setContentMode(LobbyEventTarget::kModeWeeklyResult);
    // The weekly panel doesn't start loading on creation, only after it has turned in.
    auto* weekly = target->getWeeklyResultPanel();
    ASSERT_NE(weekly, nullptr);
    EXPECT_FALSE(weekly->isLoadingStarted());
    frames(20);
    EXPECT_TRUE(weekly->isLoadingStarted()) << "told once it has turned in";

    // Back to the ranking after the weekly results: the board shows its table again.
    target->setContentMode(LobbyEventTarget::kModeRanking);
    EXPECT_EQ(target->getCurrentPanel(), target->getRankBoard());
    EXPECT_EQ(target->getRankBoard()->getInnerPanel(), static_cast<engine::GENode*>(target->getRankBoard()->getRankTable()));
    frames(20);
    // Twenty frames after the flip, the old weekly panel has been detached.
    EXPECT_EQ(weekly->getParent(), nullptr);

    // The offline play step keeps the mode it came from.
    target->setContentMode(LobbyEventTarget::kModeOfflinePlay);
    EXPECT_EQ(target->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(target->getPreviousMode(), LobbyEventTarget::kModeRanking);
    frames(2);
    // The offline-play step leaves both modes at ranking and pushes the life-use screen two frames
    // later.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse}));
}

TEST_F(LobbyTest, LeavingAndEnteringAgainRebuildsThePanelsAndAsksForTheRecord) {
    enterAsGuest(guestAccount(3));
    const std::size_t asked = peer->requestsTo("member/guestDefaultUserInfo.vq").size();
    ASSERT_NE(lobby()->getRankBoard(), nullptr);
    // By its id: a new board may take the freed one's address.
    const unsigned int board = lobby()->getRankBoard()->getObjectID();
    show({ScreenId::kLobby});
    ASSERT_NE(lobby()->getRankBoard(), nullptr);
    // A changed object id proves the board was rebuilt on re-entry.
    EXPECT_NE(lobby()->getRankBoard()->getObjectID(), board);
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeRanking);
    EXPECT_EQ(lobby()->getPreviousMode(), LobbyEventTarget::kModeLeft);
    // Re-entry sends exactly one more guest record request.
    EXPECT_TRUE(waitUntil([&] { return peer->requestsTo("member/guestDefaultUserInfo.vq").size() == asked + 1; }));
}

TEST_F(LobbyTest, TheStatBarShowsTheAccountAndOpensTheShops) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3, 1234));
    frames(40);  // the numbers count to the balances
    EXPECT_STREQ(bar()->m_pGELabelLevel->getString(), "3");
    // The coin count is shown with thousands separators, so 1234 appears as "1,234".
    EXPECT_STREQ(bar()->coinNumber->getString(), "1,234");
    EXPECT_STREQ(bar()->gemNumber->getString(), "10");
    EXPECT_FALSE(bar()->m_pSpriteOfflineStatBanner->isVisible());
    EXPECT_TRUE(bar()->m_pMenuitemLife->isVisible());
    for (int i = 0; i < TWLStatBar::kMaxLives; ++i) {
        // For three lives, hearts 0 to 2 are shown and the rest are hidden.
        EXPECT_EQ(bar()->m_pGESpriteLife[i]->isVisible(), i < 3) << i;
    }
    struct Case {
        // A pointer to the bar's button member, applied to whichever bar is current after each
        // show(), since every entry builds a new bar.
        engine::GEMenuItemImage* TWLStatBar::*button;
        int shop;
    };
    for (const Case& c : {Case{&TWLStatBar::m_pMenuitemGem, 37}, Case{&TWLStatBar::m_pMenuitemCoin, 36},
                          Case{&TWLStatBar::m_pMenuitemLife, ScreenId::kLifeShop}}) {
        // Showing the lobby again before each tap closes the shop opened by the previous pass.
        show({ScreenId::kLobby});
        frames(5);
        effectsPlayed();
        tap(bar()->*c.button);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, c.shop}));
        EXPECT_EQ(effectsPlayed(), 1);
    }
    // Seven lives: five hearts and the extra ones in words.
    show({ScreenId::kLobby});
    ASSERT_TRUE(waitUntil([me] { return me->isRecordLoaded(); }));
    // 3 + 4 makes 7 lives: every heart is shown, and 7 − 5 = 2 are counted in words.
    me->addLives(4);
    frame();
    EXPECT_EQ(remainText(bar()), "extra lives : 2");
    for (int i = 0; i < TWLStatBar::kMaxLives; ++i) {
        EXPECT_TRUE(bar()->m_pGESpriteLife[i]->isVisible()) << i;
    }
    // A run from extra lives spends one from the words and leaves the restored time alone.
    const engine::GEPoint words = middleOf(bar()->m_pGELabelRemainTime);
    // With extra lives, the life icon's world position is the middle of the words label.
    const engine::GEPoint start = bar()->getLifeIconWorldPosition();
    EXPECT_FLOAT_EQ(start.x, words.x);
    EXPECT_FLOAT_EQ(start.y, words.y);
    const std::int64_t restored = me->getLifeRestoredTime();
    lobby()->startRun();
    // startRun spends one of the extra lives, 7 down to 6, and leaves the restored time as it was.
    EXPECT_EQ(me->getLifeCount(), 6);
    EXPECT_EQ(me->getLifeRestoredTime(), restored);
}

// Each lobby entry makes a new bar: it shows the balances as they are, and
// counts only a balance that changes while it is on screen.
TEST_F(LobbyTest, TheStatBarShowsTheBalancesAtOnceAndCountsOnlyAChange) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3, 1234));
    show({ScreenId::kLobby});
    EXPECT_STREQ(bar()->coinNumber->getString(), "1,234");
    EXPECT_STREQ(bar()->gemNumber->getString(), "10");
    // Records which pixels of the coin label are white at design size. At least 20 of them means a
    // figure was drawn.
    const std::vector<bool> firstFigure = whitePixelsIn(sceneAtDesignSize(), bar()->coinNumber);
    EXPECT_GE(std::count(firstFigure.begin(), firstFigure.end(), true), 20) << "no coin figure";
    ASSERT_TRUE(waitUntil([me] { return me->isRecordLoaded(); }));
    frames(40);
    // The same pixels 40 frames later show that the figure wasn't counted up again on entry.
    EXPECT_EQ(whitePixelsIn(sceneAtDesignSize(), bar()->coinNumber), firstFigure) << "the figure moved";

    me->addCoins(100);
    // addCoins(100) makes the label count up from 1234 towards 1334. The wait ends at the first
    // changed value, which must lie strictly between the two.
    ASSERT_TRUE(waitUntil([this] { return bar()->coinNumber->currentValue != 1234; }));
    EXPECT_GT(bar()->coinNumber->currentValue, 1234);
    EXPECT_LT(bar()->coinNumber->currentValue, 1334) << "a change is counted, not shown at once";
    frames(40);
    EXPECT_STREQ(bar()->coinNumber->getString(), "1,334");
}

TEST_F(LobbyTest, LivesComeBackEvery480SecondsWhileTheBarIsShown) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3));
    const double start = 1700000000.0;
    // A fixed clock keeps the countdown independent of the wall clock.
    setClock(start);
    // Four lives, the last one spent at T.
    const std::int64_t restored = secondsToMillis(start - 100.0);
    me->setLifeRestoredTime(restored);
    me->addLives(1);
    frame();
    EXPECT_EQ(bar()->getShownLives(), 4);
    // Restored 100 s ago with 3 + 1 = 4 lives, the bar reads 6:24.
    EXPECT_EQ(remainText(bar()), "new life in 6:24");

    // At 484.5 s past the restored time the countdown reads 0:00 and no life is back yet. At 485.5
    // s the fifth life returns, and the restored time moves on by exactly 480000 ms.
    setClock(start - 100.0 + 484.5);
    frame();
    EXPECT_EQ(remainText(bar()), "new life in 0:00");
    EXPECT_EQ(me->getLifeCount(), 4);
    setClock(start - 100.0 + 485.5);
    frame();
    EXPECT_EQ(me->getLifeCount(), 5);
    EXPECT_EQ(me->getLifeRestoredTime(), restored + 480000);
    // On the following frame, five lives show no countdown.
    frame();
    EXPECT_EQ(remainText(bar()), "");
    EXPECT_FALSE(bar()->m_pGELabelRemainTime->isVisible());

    // Long gone: one life a tick until five.
    me->addLives(-2);
    // With the restored time 10000 s back, many intervals have passed, yet each frame returns one
    // life: 4, then 5, then no more.
    me->setLifeRestoredTime(secondsToMillis(start - 10000.0));
    frame();
    EXPECT_EQ(me->getLifeCount(), 4);
    frame();
    EXPECT_EQ(me->getLifeCount(), 5);
    frames(3);
    EXPECT_EQ(me->getLifeCount(), 5);
}

TEST(PreviewKeys, EquipmentKeysGiveThePreviewIndex) {
    struct Case {
        const char* key;
        int character;
        int pet;
    };
    // Only "ch" or "pet" with exactly two in-range digits maps: ch01 to ch07 give 0 to 6, and
    // pet01 to pet12 give 0 to 11. Out-of-range numbers, upper case, one or three digits, a
    // non-digit or the empty key all give 0.
    const Case cases[] = {
        {"ch01", 0, 0}, {"ch05", 4, 0}, {"ch07", 6, 0}, {"ch08", 0, 0},  {"ch00", 0, 0},
        {"pet01", 0, 0}, {"pet12", 0, 11}, {"pet13", 0, 0}, {"", 0, 0},  {"ch5", 0, 0},
        {"CH03", 0, 0}, {"pet1x", 0, 0}, {"ch033", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(characterIndexFromKey(c.key), c.character);
        EXPECT_EQ(petIndexFromKey(c.key), c.pet);
    }
}

TEST_F(LobbyTest, ThePreviewsShowThePlayersCharacterAndPetAndTheShopButtonsOpenTheirShops) {
    enterAsGuest(guestAccount(3, 500, R"(, "lastUsedCharacterSeq": "1", "lastUsedPetSeq": "101")"));
    TWLMainCharacterNode* panel = characterPanel();
    // lastUsedCharacterSeq 1 and lastUsedPetSeq 101 in the account become the panel's shown ids,
    // with one preview in the character guide.
    EXPECT_EQ(panel->getShownCharacterId(), 1);
    EXPECT_EQ(panel->getShownPetId(), 101);
    ASSERT_NE(panel->m_pGuideChar->getChildren(), nullptr);
    ASSERT_EQ(panel->m_pGuideChar->getChildren()->count(), 1u);

    // A key "ch05" shows the fifth character only; "pet12" the twelfth pet.
    auto* character = new TWLAnimatedCharacterNode(characterIndexFromKey("ch05"));
    auto* pet = new TWLAnimatedPetNode(petIndexFromKey("pet12"));
    for (TWLAnimatedPreviewNode* preview : {static_cast<TWLAnimatedPreviewNode*>(character),
                                            static_cast<TWLAnimatedPreviewNode*>(pet)}) {
        lobby()->addChild(preview);
        preview->release();
    }
    // Each node keeps one picture per index and shows only its key's index: 4 for ch05 and 11 for
    // pet12.
    for (int i = 0; i < TWLAnimatedCharacterNode::kCount; ++i) {
        ASSERT_NE(character->getPicture(i), nullptr) << i;
        EXPECT_EQ(character->getPicture(i)->isVisible(), i == 4) << i;
    }
    for (int i = 0; i < TWLAnimatedPetNode::kCount; ++i) {
        ASSERT_NE(pet->getPicture(i), nullptr) << i;
        EXPECT_EQ(pet->getPicture(i)->isVisible(), i == 11) << i;
    }
    EXPECT_EQ(character->getContentSize().width, 144);
    EXPECT_EQ(pet->getContentSize().height, 73);
    // An id without a record keeps the preview.
    engine::GEObject* shown = panel->m_pGuideChar->getChildren()->objectAtIndex(0);
    panel->setPreview(TWLMainCharacterNode::kPreviewCharacter, 9999);
    EXPECT_EQ(panel->m_pGuideChar->getChildren()->objectAtIndex(0), shown);

    for (const auto& [button, shop] : {std::pair{&TWLMainCharacterNode::m_pMenuitemWendler, 34},
                                       std::pair{&TWLMainCharacterNode::m_pMenuitemCharm, 35}}) {
        // For shops 34 and 35, the lobby is shown anew and the record awaited before each tap, so
        // the button belongs to the current panel.
        show({ScreenId::kLobby});
        ASSERT_TRUE(waitUntil([] { return TWLSocialManager::getInstance()->getMe()->isRecordLoaded(); }));
        frame();
        effectsPlayed();
        tap(characterPanel()->*button);
        EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, shop}));
        EXPECT_EQ(effectsPlayed(), 1);
    }
}

TEST(StatBarTexts, TheCountdownAndTheExtraLives) {
    // Seconds are floored: 425.7 gives 7:05 and 59.99 gives 0:59. A negative remainder gives 0:00,
    // five lives give nothing, and above five the extra count is shown with a separator, so 1006
    // gives 1,001.
    EXPECT_EQ(TWLStatBar::remainTimeText(4, 425.7), "new life in 7:05");
    EXPECT_EQ(TWLStatBar::remainTimeText(0, 59.99), "new life in 0:59");
    EXPECT_EQ(TWLStatBar::remainTimeText(2, -3.0), "new life in 0:00");
    EXPECT_EQ(TWLStatBar::remainTimeText(5, 100.0), "");
    EXPECT_EQ(TWLStatBar::remainTimeText(1006, 0.0), "extra lives : 1,001");
}

TEST_F(LobbyTest, TheLevelPercentageIsGuardedAtTheEndOfTheTable) {
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    const int last = levels->getMaxLevel();
    ASSERT_GT(last, 2);
    const int base = levels->getExp(1);
    const int span = levels->getExp(2) - base;
    ASSERT_GT(span, 0);
    EXPECT_EQ(TWLStatBar::levelPercent(1, base), 0);
    // The result is integer progress through the span from this level's exp to the next, so with a
    // span of 100, half the span gives 50.
    EXPECT_EQ(TWLStatBar::levelPercent(1, base + span / 2), span / 2 * 100 / span);
    // At or past the last level, and at level 0 or below, the result is 100, where a span to
    // divide by would be missing.
    EXPECT_EQ(TWLStatBar::levelPercent(last, 0), 100);
    EXPECT_EQ(TWLStatBar::levelPercent(last + 5, 0), 100);
    // Levels missing from the table give no span to divide by.
    EXPECT_EQ(TWLStatBar::levelPercent(0, 10), 100);
    EXPECT_EQ(TWLStatBar::levelPercent(-4, 10), 100);
}

TEST_F(LobbyTest, TheOfflinePlayerSeesTheBannersAndPlaysWithOnePress) {
    startOfflineMode();
    // Waits for everything the checks read: an offline user with a loaded record, a ready manager,
    // the lobby alone and its bar built.
    ASSERT_TRUE(waitUntil([this] {
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        return me != nullptr && me->isRecordLoaded() && me->isOfflineUser() &&
               TWLSocialManager::getInstance()->isReady() && stack() == std::vector<int>{ScreenId::kLobby} &&
               lobby()->getStatBar() != nullptr;
    }));
    frames(30);
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeLogin);
    ASSERT_NE(lobby()->getRankBoard()->getLoginPanel(), nullptr);
    // Offline, the ranking board's login panel sits inside m_pGuideBoard.
    EXPECT_EQ(lobby()->getRankBoard()->getLoginPanel()->getParent(),
              static_cast<engine::GENode*>(lobby()->getRankBoard()->m_pGuideBoard));
    EXPECT_TRUE(bar()->m_pSpriteOfflineStatBanner->isVisible());
    EXPECT_TRUE(bar()->m_pSpriteOfflineLifeBanner->isVisible());
    EXPECT_FALSE(bar()->m_pMenuitemLife->isVisible());
    // The coin figure is fully transparent offline.
    EXPECT_EQ(bar()->coinNumber->getOpacity(), 0);
    EXPECT_FALSE(characterPanel()->m_pMenuitemWendler->isVisible());
    EXPECT_TRUE(characterPanel()->m_pMenuitemPlay->isEnabled());
    // The life shop button does nothing offline.
    tap(bar()->m_pMenuitemLife);
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kLobby});

    const int lives = me->getLifeCount();
    ASSERT_GE(lives, 1);
    pressPlay();
    pressPlay();  // a double tap starts one run
    // Offline there is no boost step: one press starts the run, and the mode stays login.
    EXPECT_EQ(lobby()->getContentMode(), LobbyEventTarget::kModeLogin) << "no boost panel offline";
    frames(2);
    EXPECT_EQ(me->getLifeCount(), lives - 1);
    EXPECT_EQ(TWLMainGamePlayDataManager::getInstance()->getPlayMode(),
              TWLMainGamePlayDataManager::kPlayModeOffline);
    EXPECT_GT(framesUntilRunLoading(), 40);
    // The offline server counted the life itself.
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    const std::string key = std::string(TWLHttpFakeServerProcessor::kUserKey) + "_lifeCount";
    // The offline server keeps the count as a string under its user key plus "_lifeCount", so 3
    // lives become "2".
    EXPECT_TRUE(waitUntil([&] { return store->getStringForKey(key.c_str(), "") == std::to_string(lives - 1); }));
}

TEST_F(LobbyTest, TheOfflineWeeklyCountdownCountsToMondayMidnight) {
    startOfflineMode();
    ASSERT_TRUE(waitUntil([this] {
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        return me != nullptr && me->isOfflineUser() && TWLSocialManager::getInstance()->isReady() &&
               stack() == std::vector<int>{ScreenId::kLobby} && lobby()->getRankBoard() != nullptr;
    }));
    frames(2);
    TWLMainRankBackground* board = lobby()->getRankBoard();
    auto shown = [board] {
        auto value = [](engine::GELabelBMFont* label) { return std::stoi(label->getString()); };
        return value(board->m_pGELabelDay) * 86400 + value(board->m_pGELabelHour) * 3600 +
               value(board->m_pGELabelMinute) * 60 + value(board->m_pGELabelSec);
    };
    // The Unix epoch was a Thursday; Mondays at 00:00 UTC lie four days past whole weeks.
    const double week = 604800.0;
    const double monday = 4.0 * 86400.0;
    // Whole weeks since the first Monday, rounded down, plus one give the next Monday. For
    // example, a now 1 s after that first Monday gives floor(1/604800) + 1 = 1, so end is 604800 +
    // 345600.
    const double end = (std::floor((now() - monday) / week) + 1.0) * week + monday;
    const int before = shown();
    EXPECT_GT(before, 0);
    // The shown days, hours, minutes and seconds are summed into seconds.
    EXPECT_NEAR(before, end - now(), 1.5);
    frames(130);
    EXPECT_NEAR(before - shown(), 2, 1) << "the countdown counts";
}

TEST_F(LobbyTest, AnOfflinePlayerWithoutLivesIsAskedToLogIn) {
    startOfflineMode();
    ASSERT_TRUE(waitUntil([this] {
        TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
        // The fade into the lobby takes no touches: a press must come after it.
        return me != nullptr && me->isRecordLoaded() && me->isOfflineUser() &&
               TWLSocialManager::getInstance()->isReady() && stack() == std::vector<int>{ScreenId::kLobby} &&
               dynamic_cast<engine::GETransitionScene*>(director->getRunningScene()) == nullptr;
    }));
    frames(10);
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    me->setLifeRestoredTime(secondsToMillis(now()));
    // A restored time of now keeps any life from returning, and adding minus the count empties the
    // lives.
    me->addLives(-me->getLifeCount());
    pressPlay();
    frames(3);
    // With no life, the offline press pushes the confirm screen instead of a shop.
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kOfflinePlayConfirm}));
    EXPECT_EQ(me->getLifeCount(), 0);
}

// The entry checks in their order, each written down instead of shown.
class LobbyRecordingLobby : public LobbyEventTarget {
public:
    std::vector<std::string> calls;
    bool purchasePending = false;
    bool restorePending = false;

protected:
    void showWeeklyResult() override { calls.emplace_back("weekly result"); }
    bool resendPendingPurchase() override {
        calls.emplace_back("purchase resend");
        return purchasePending;
    }
    bool checkPendingRestore() override { return restorePending; }
    void showRestoreConfirm() override { calls.emplace_back("restore"); }
    void showAccountNotice() override { calls.emplace_back("account notice"); }
    void showInterstitial() override { calls.emplace_back("interstitial"); }
};

TEST_F(LobbyTest, TheEntryChecksComeInTheirOrderAndTheInterstitialOnlyWhenNoneApplied) {
    TWLSocialUser* me = enterAsGuest(guestAccount(3));
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    struct Case {
        const char* name;
        int loginType;
        bool weekly;
        bool purchase;
        bool restore;
        bool noticeShownThisLaunch;
        std::vector<std::string> expected;
    };
    // From the rows: the weekly result appears only for the non-guest row whose week turned, and
    // the purchase resend is asked in every row. A pending restore adds its confirm. The guest's
    // account notice comes only with no purchase pending and none shown this launch. The
    // interstitial ends the list only when none of these applied.
    const std::vector<Case> cases = {
        {"nothing pending", 5, false, false, false, true, {"purchase resend", "interstitial"}},
        {"every check applies to a guest", 5, true, true, true, false, {"purchase resend", "restore"}},
        {"the guest's account notice", 5, false, false, true, false, {"purchase resend", "restore", "account notice"}},
        {"a social-network player's week", 6, true, false, false, false,
         {"weekly result", "purchase resend"}},
        {"a purchase resent", 6, false, true, false, false, {"purchase resend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row whose loginType equals kLoginTypeGuest gets guest login data, and any other row
        // gets the social-network data.
        if (c.loginType == VRKSocialLoginData::kLoginTypeGuest) {
            me->setLoginData(std::make_unique<VRKGuestLoginData>());
        } else {
            me->setLoginData(std::make_unique<VRKFacebookLoginData>());
        }
        // Setting the clock again undoes the previous row's week change.
        setClock(2000000000.0);
        if (c.weekly) {
            // The tournament's week turned over since the results were last shown.
            TWLTimeManager* clock = TWLTimeManager::getInstance();
            clock->setNextResetTime(clock->getNextResetTime() + TWLTimeManager::kWeekSeconds);
        }
        store->setBoolForKey(LobbyEventTarget::kAccountNoticeShownKey, c.noticeShownThisLaunch);
        // A fresh lobby for each row, whose checks run directly without showing it.
        auto* recording = new LobbyRecordingLobby();
        recording->purchasePending = c.purchase;
        recording->restorePending = c.restore;
        recording->runEntryChecks();
        EXPECT_EQ(recording->calls, c.expected);
        recording->release();
    }

    // Closing the notice popup runs the entry checks.
    auto* recording = new LobbyRecordingLobby();
    store->setBoolForKey(LobbyEventTarget::kAccountNoticeShownKey, true);
    // Popping the notice runs the entry checks. The notice counts as shown and nothing is pending,
    // so the result is the resend and then the interstitial.
    recording->onTargetPopped(screens->getTarget(ScreenId::kNotice));
    EXPECT_EQ(recording->calls, (std::vector<std::string>{"purchase resend", "interstitial"}));
    // An offline player arrives to the interstitial alone.
    recording->calls.clear();
    me->setLoginData(std::make_unique<VRKOfflineLoginData>());
    // For an offline login, the arrival checks give the interstitial alone and the entry checks
    // call nothing.
    recording->runArrivalChecks();
    EXPECT_EQ(recording->calls, std::vector<std::string>{"interstitial"});
    recording->calls.clear();
    recording->runEntryChecks();
    EXPECT_TRUE(recording->calls.empty());
    recording->release();
}

TEST_F(LobbyTest, TheHeartFliesToPlayThenGrowsAndFadesAndTheRunLoadingReplacesTheScene) {
    enterAsGuest(guestAccount(3));
    auto* animation = screen<PlayLifeAniEventTarget>(ScreenId::kLifeUse);
    const engine::GEPoint start(40, 300);
    const engine::GEPoint end(400, 30);
    // 0.4 s of flight and 0.4 s of burst, from (40, 300) to (400, 30).
    animation->setup(start, end, 0.4f, 0.4f);
    open(ScreenId::kLifeUse);
    ASSERT_NE(animation->getHeart(), nullptr);
    EXPECT_TRUE(animation->blocksInputBelow());
    // Counting starts at 1 for open(). 0.4 s is 24 sixtieths, so 23 to 26 allows a frame either
    // way.
    int steps = 1;
    while (animation->getHeart()->getPosition().x < end.x && steps < 40) {
        frame();
        ++steps;
    }
    EXPECT_GE(steps, 23);
    EXPECT_LE(steps, 26);
    EXPECT_FLOAT_EQ(animation->getHeart()->getPosition().y, end.y);
    // The step that ends the flight starts the burst too.
    EXPECT_NEAR(animation->getHeart()->getScale(), 1.2f + 0.8f / 24.0f, 0.01f);
    EXPECT_TRUE(animation->getBurst()->isVisible());

    // The burst: the heart grows to 2.0 and fades out; a locked manager keeps the screen.
    screens->lock();
    frames(30);
    EXPECT_TRUE(animation->isDone());
    EXPECT_FLOAT_EQ(animation->getHeart()->getScale(), 2.0f);
    EXPECT_EQ(animation->getHeart()->getOpacity(), 0);
    EXPECT_FALSE(animation->getHeart()->isVisible());
    EXPECT_EQ(stack(), (std::vector<int>{ScreenId::kLobby, ScreenId::kLifeUse}));
    screens->unlock();
    frames(2);
    // Once unlocked, the finished animation hands over within two frames: the run's loading screen
    // is alone, the lobby detached and the heart released.
    EXPECT_EQ(stack(), std::vector<int>{ScreenId::kRunLoading});
    EXPECT_EQ(lobby()->getParent(), nullptr);
    EXPECT_EQ(animation->getHeart(), nullptr) << "its content goes with it";
}

}  // namespace
