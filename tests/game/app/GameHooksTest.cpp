/*
 * Tests the hooks that installGameHooks sets up, and the preparation of a single screen started
 * directly. The fixture points resources at the shipped root and the data home at a temporary
 * folder, resets the user defaults and gives the director a fresh scheduler. guest() makes an own
 * account through dummy login data, switches it to guest login data and reads a record shaped as
 * the server sends it. The first tests follow a run through the play data, the social manager, the
 * dummy friends and the HTTP manager, and then the shop catalogue and the connection-fail popup.
 * The DirectStartTest cases check directStartScreens' stacks and what prepareDirectStart sets up.
 * TearDown forgets the account, the singletons, the network services and the game files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/NetworkState.h"
#include "tests/support/AccountState.h"
#include "tests/support/GameState.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/account/VRKGuestLoginData.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/course/TWLLevelContentsDataManager.h"
#include "game/app/GameServerReactions.h"
#include "game/app/installEventTargetFactories.h"
#include "game/app/installGameHooks.h"
#include "game/devscreens/DevScreenStart.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/ConnectionFailPopup.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/run/TWLMainGamePlayDataManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/ConnectionFailPopupEventTarget.h"
#include "game/shop/TWLShopCashItem.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/TWLShopStuffManager.h"

using namespace VRKLibrary;

namespace {

// The hooks the launch installs, over the shipped tables and a guest: a run
// reaches the player's account, its dummy friends and the network layer's
// view of the player, and the end of a run reports through the play data.
class GameHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder must exist before it becomes the data home.
        ASSERT_TRUE(data.valid());
        engine::PlatformDirectories::setResourceRoot(GE_RESOURCE_ROOT);
        engine::PlatformDirectories::setDataHome(data.path());
        // Only the "default" resource directory is searched.
        engine::ResourceDirectoryList::getInstance()->clear();
        engine::ResourceDirectoryList::getInstance()->add("default");
        engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
        NSUserDefaults::resetStandardUserDefaults();
        auto* fresh = new engine::GEScheduler();
        engine::GEDirector::sharedDirector()->setScheduler(fresh);
        // After release the fixture keeps only a plain pointer to the scheduler, used by TearDown.
        fresh->release();
        scheduler = fresh;
    }

    void TearDown() override {
        // Scheduled callbacks are removed first, so none runs while the singletons below are
        // forgotten.
        scheduler->unscheduleAll();
        testsupport::forgetAccount();
        testsupport::forgetSingletons<TWLMainGamePlayDataManager, TWLSimpleRestoreManager,
                                      TWLLevelContentsDataManager, TWLSettingDataManager, TWLTutorialManager>();
        testsupport::forgetNetworkServices();
        testsupport::forgetGameFilesAndStores();
    }

    // A guest with a record as the server gives it.
    static TWLSocialUser* guest() {
        TWLSocialManager* social = TWLSocialManager::getInstance();
        // The account is made through dummy login data and then switched to guest login data, so
        // the player below is a guest.
        auto dummy = std::make_unique<VRKDummyLoginData>();
        dummy->setOwnAccount(true);
        social->createMe(std::move(dummy), nullptr);
        TWLSocialUser* me = social->getMe();
        auto loginData = std::make_unique<VRKGuestLoginData>();
        loginData->setOwnAccount(true);
        me->setLoginData(std::move(loginData));
        engine::GEDictionary* record = engine::GEDictionary::create();
        // Record values are strings. memberSeq 654 shows up later in the store keys T_DFL_654 and
        // T_DFC_654 and on the network layer's player.
        for (const auto& [key, value] : {std::pair<const char*, const char*>{"memberSeq", "654"},
                                         {"lv", "1"},
                                         {"exp", "240"},
                                         {"coin", "100"},
                                         {"lastUsedCharacterSeq", "2"},
                                         {"lastUsedPetSeq", "103"}}) {
            record->setObject(engine::GEString::create(value), key);
        }
        me->readRecord(record);
        return me;
    }

    testsupport::TemporaryFolder data;
    engine::GEScheduler* scheduler = nullptr;
};

TEST_F(GameHooksTest, ARunOfAGuestReachesTheAccountItsDummyFriendsAndTheServerHooks) {
    installGameHooks();
    // installGameHooks alone does not create the play data.
    EXPECT_EQ(TWLMainGamePlayDataManager::existingInstance(), nullptr) << "the play data is made when first asked for";
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    TWLHttpRequestManager* requests = TWLHttpRequestManager::getInstance();
    auto* reactions = dynamic_cast<GameServerReactions*>(requests->getGameServerListener());
    ASSERT_NE(reactions, nullptr) << "the network layer tells the game's reactions";
    play->startRun();
    // With no player logged in, the rank before a run is 1, and the network layer has no player.
    EXPECT_EQ(play->getRankBefore(), 1) << "nobody is logged in yet";
    EXPECT_FALSE(requests->getPlayer().has_value());

    TWLSocialUser* me = guest();
    TWLSocialManager* social = TWLSocialManager::getInstance();
    social->addDummyFriends();
    // Two users, the guest and one dummy friend, with the friend ranked above the guest.
    ASSERT_EQ(social->getUserList()->count(), 2);
    ASSERT_EQ(social->getMyRank(), 1) << "a new guest has a dummy target above";

    // A run that passes the target, with the tables the start-up loads.
    TWLLevelContentsDataManager::getInstance()->loadData(false);
    // The equipment comes from the guest's record: character 2 and pet 103.
    play->setEquipmentFromUser(*me);
    EXPECT_EQ(play->getCharacterSeq(), 2);
    EXPECT_EQ(play->getPetSeq(), 103);
    play->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
    play->startRun();
    play->addScore(3000);
    play->addCoins(40);
    play->addRunTime(12.0f, true);
    play->finishRun();
    EXPECT_EQ(me->getCurrentScore(), play->getFinalScore());
    // The final score is at least the 3000 added, and may be more.
    EXPECT_GE(play->getFinalScore(), 3000);
    // The guest goes from rank 2 to rank 1, passing the dummy target.
    EXPECT_EQ(play->getRankBefore(), 2);
    EXPECT_EQ(play->getRankAfter(), 1);
    // Coins are the record's 100 plus the run's coins plus the level-up coins. Experience is 240
    // plus the run's, enough to reach level 2.
    EXPECT_EQ(me->getCoins(), 100 + play->getFinalCoins() + play->getLevelUpCoins());
    EXPECT_EQ(me->getExp(), 240 + play->getFinalExp());
    EXPECT_EQ(me->getLevel(), 2) << "the run's experience passed level 2";
    engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
    // The beaten target is kept under the member's key: its list contains "DFN1CH" and its count
    // is 1.
    EXPECT_NE(store->getStringForKey("T_DFL_654", "").find("DFN1CH"), std::string::npos)
        << "the beaten target is kept";
    EXPECT_EQ(store->getIntegerForKey("T_DFC_654", -1), 1);

    // The network layer was handed the same player, the run's level up
    // included, and the offline server records the run's score.
    const std::optional<ServerPlayer> serverPlayer = requests->getPlayer();
    ASSERT_TRUE(serverPlayer.has_value());
    EXPECT_EQ(serverPlayer->memberSeq, 654);
    EXPECT_EQ(serverPlayer->level, me->getLevel());
    // The notification player's rank is 0 after the run.
    EXPECT_EQ(social->getNotificationPlayer()->rank, 0);
    EXPECT_EQ(reactions->getFinalScore(), play->getFinalScore());

    // The end of the run reports through the play data.
    FakeServer::setTickInterval(std::chrono::milliseconds(10));
    requests->startProcessing();
    EXPECT_FALSE(play->isRequestPending());
    play->reportResult();
    EXPECT_TRUE(play->isRequestPending()) << "the after-play call went out through the play data";
    // Exactly one request waits in the fake server's queue; the count is unsigned, hence 1u.
    EXPECT_EQ(FakeServer::getQueuedCount(), 1u);
}

TEST_F(GameHooksTest, TheShopsCatalogueReachesTheAccountAndAFailureTheConnectionFailPopup) {
    installGameHooks();
    // The URL sprite node shares the HTTP request manager.
    EXPECT_EQ(VRKSpriteFromUrlNode::requestManager, TWLHttpRequestManager::getInstance())
        << "pictures by URL are fetched, not left on their fallback";
    TWLStuffCatalogue* catalogue = TWLSocialManager::getInstance()->getStuffCatalogue();
    ASSERT_NE(catalogue, nullptr);
    // A stuff list read by the shop manager is found through the social manager's catalogue:
    // stuffType "L" is found as a life pack, with seq 303 and qty 7.
    TWLShopStuffManager::getInstance()->readStuffList(VRKJsonManager::getInstance()->dictionaryFromJson(
        R"({"stuffList": [{"seq": "303", "stuffType": "L", "qty": "7"}]})"));
    const auto pack = catalogue->findStuff(303, TWLStuffCatalogue::kStuffTypeLifePack);
    ASSERT_TRUE(pack.has_value());
    EXPECT_EQ(pack->qty, 7);

    installEventTargetFactories();
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    screens->registerAllTargets();
    // While the screens are locked, showConnectionFailPopup pushes nothing; after unlocking it
    // pushes one ConnectionFailPopupEventTarget.
    screens->lock();
    showConnectionFailPopup();
    EXPECT_TRUE(screens->getShownTargets().empty()) << "nothing is pushed while the screens are locked";
    screens->unlock();
    showConnectionFailPopup();
    ASSERT_EQ(screens->getShownTargets().size(), 1u);
    EXPECT_EQ(screens->getShownTargets().back()->targetId, ScreenId::kConnectionFail);
    EXPECT_NE(dynamic_cast<ConnectionFailPopupEventTarget*>(screens->getShownTargets().back()), nullptr);

    // The screens and the shop manager are cleaned up here, since the fixture's TearDown does not
    // forget them.
    screens->clearTargets();
    testsupport::forgetScreens();
    TWLShopStuffManager::purgeInstance();
}

}  // namespace

namespace {

using DirectStartTest = GameHooksTest;

// directStartScreens gives the stack for a screen started on its own: the screens it is drawn
// over, with the requested screen last. For example, kQuitConfirm gives run, HUD, pause, quit.
// kLobby and kBoostConfirm stand alone.
TEST_F(DirectStartTest, AScreenOnItsOwnIsShownOverTheScreenItIsDrawnOver) {
    struct Case {
        ScreenId::Value id;
        std::vector<int> stack;
    };
    // The HUD over the run; its popups, the debug HUD, the network wait and
    // the tip overlay over both; the pause popup under the quit question and
    // the tip overlay under its touch screen.
    const Case cases[] = {
        {ScreenId::kBlank, {ScreenId::kDeveloperTitle, ScreenId::kBlank}},
        {ScreenId::kRunHud, {ScreenId::kRun, ScreenId::kRunHud}},
        {ScreenId::kPause, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause}},
        {ScreenId::kQuitConfirm, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kPause, ScreenId::kQuitConfirm}},
        {ScreenId::kDebugHud, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kDebugHud}},
        {ScreenId::kNetworkWait, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kNetworkWait}},
        {ScreenId::kTutorial, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial}},
        {ScreenId::kTutorialTouch, {ScreenId::kRun, ScreenId::kRunHud, ScreenId::kTutorial, ScreenId::kTutorialTouch}},
        {ScreenId::kLifeUse, {ScreenId::kLobby, ScreenId::kLifeUse}},
        {ScreenId::kMigrationCheck, {ScreenId::kLobby, ScreenId::kMigrationCheck}},
        {ScreenId::kLobby, {ScreenId::kLobby}},
        {ScreenId::kBoostConfirm, {ScreenId::kBoostConfirm}},
    };
    for (const Case& each : cases) {
        // On failure the id is printed to show which case failed.
        EXPECT_EQ(directStartScreens(each.id), each.stack) << each.id;
    }
}

// The run under its HUD, its popups and the network wait plays as the
// developer title's test runs do, without the tutorial: its tips need the tip
// overlay those starts leave out. The tip screens switch it on again.
TEST_F(DirectStartTest, TheRunUnderItsOverlaysPlaysWithoutTheTutorial) {
    TWLSettingDataManager* settings = TWLSettingDataManager::getInstance();
    for (const ScreenId::Value overlay : {ScreenId::kRunHud, ScreenId::kPause, ScreenId::kQuitConfirm,
                                          ScreenId::kDebugHud, ScreenId::kNetworkWait}) {
        // Preparing the tutorial first switches the tutorial on in every pass, so each overlay's
        // switching it off is seen on its own.
        prepareDirectStart(ScreenId::kTutorial);
        EXPECT_TRUE(settings->isTutorialEnabled());
        prepareDirectStart(overlay);
        EXPECT_FALSE(settings->isTutorialEnabled()) << overlay;
    }
}

TEST_F(DirectStartTest, OnlyScreensThatShowThePlayerStartWithTheOfflineTestPlayer) {
    // Preparing the developer title creates no player.
    prepareDirectStart(ScreenId::kDeveloperTitle);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe(), nullptr);

    prepareDirectStart(ScreenId::kLobby);
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    ASSERT_NE(me, nullptr);
    ASSERT_NE(me->getLoginData(), nullptr);
    // The lobby start gives the direct-start player in local mode, with the level tables loaded
    // (max level above 1) and equipment 1 found.
    EXPECT_EQ(me->getLoginData()->getSocialId(), kDirectStartPlayer);
    EXPECT_TRUE(TWLSocialManager::getInstance()->isLocalMode());
    EXPECT_GT(TWLLevelContentsDataManager::getInstance()->getMaxLevel(), 1) << "the tables are loaded";
    EXPECT_NE(TWLEquipmentManager::getInstance()->find(1), nullptr);

    // A second preparation keeps the player.
    prepareDirectStart(ScreenId::kResult);
    EXPECT_EQ(TWLSocialManager::getInstance()->getMe(), me);
}

// The result pages opened on their own show one finished run: its score and
// coins, kept on the player, and a gain of one level that pays gems and coins
// and brings a score bonus. No interrupted run is left for the lobby.
TEST_F(DirectStartTest, TheResultPagesShareOneFinishedRunThatRaisesThePlayerALevel) {
    prepareDirectStart(ScreenId::kResult);
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    ASSERT_NE(me, nullptr);
    TWLMainGamePlayDataManager* play = TWLMainGamePlayDataManager::getInstance();
    TWLLevelContentsDataManager* levels = TWLLevelContentsDataManager::getInstance();
    const int score = play->getFinalScore();
    const int level = me->getLevel();
    EXPECT_GT(score, 0);
    EXPECT_GT(play->getFinalCoins(), 0);
    EXPECT_EQ(me->getCurrentScore(), score);
    EXPECT_GT(levels->getBonusScore(level), 0);
    // The run started one level below: the play data's player level is the current level minus 1.
    // The level-up gems and coins equal the tables' rewards for the new level.
    EXPECT_EQ(play->getPlayerLevel(), level - 1);
    EXPECT_EQ(play->getLevelUpGems(), levels->getRewardGem(level));
    EXPECT_EQ(play->getLevelUpCoins(), levels->getRewardCoin(level));
    EXPECT_GT(play->getLevelUpGems(), 0);
    EXPECT_GT(play->getLevelUpCoins(), 0);
    // The experience reaches at least the threshold of the new level.
    EXPECT_GE(me->getExp(), levels->getExp(level));
    // No checkpoint is saved, so no interrupted run is left for the lobby.
    EXPECT_FALSE(TWLSimpleRestoreManager::getInstance()->loadCheckpoint().has_value());

    for (const ScreenId::Value page :
         {ScreenId::kResultRestore, ScreenId::kResultLevelUp, ScreenId::kResultLevelReward}) {
        // Preparing each page again must keep the level and score, not replay the run.
        prepareDirectStart(page);
        EXPECT_EQ(me->getLevel(), level) << page << " shows the same run";
        EXPECT_EQ(play->getFinalScore(), score) << page;
    }
}

TEST_F(DirectStartTest, WithoutAGameServerAScreenOnItsOwnIsAnsweredByTheOfflineServer) {
    // The social-network test asks for the catalogues as it is built.
    prepareDirectStart(ScreenId::kSocialNetworkTest);
    // Building the social-network test starts the fake server.
    EXPECT_TRUE(FakeServer::isRunning());
}

TEST_F(DirectStartTest, AShopOnItsOwnSellsTheOfflineCatalogueUnlessOneWasFetched) {
    // Both shop managers are purged at the end of each pass, so the second pass starts without the
    // first one's lists.
    for (const bool fetched : {false, true}) {
        SCOPED_TRACE(fetched ? "a catalogue fetched before" : "nothing fetched");
        TWLShopStuffManager* shop = TWLShopStuffManager::getInstance();
        if (fetched) {
            shop->readStuffList(VRKJsonManager::getInstance()->dictionaryFromJson(
                R"({"stuffList": [{"seq": "303", "stuffType": "L", "qty": "7", "stuffStatus": "1"}]})"));
        }
        prepareDirectStart(ScreenId::kCharacterShop);
        // With a fetched list, which holds only a life pack, there are no characters. With nothing
        // fetched, the offline catalogue's characters are on sale.
        EXPECT_EQ(shop->getStuffList(TWLShopStuff::kStuffTypeCharacter).empty(), fetched);
        if (fetched) {
            ASSERT_NE(shop->findStuff(303, TWLShopStuff::kStuffTypeLifePack), nullptr);
            EXPECT_EQ(shop->findStuff(303, TWLShopStuff::kStuffTypeLifePack)->qty, 7);
        }
        // Gem items for in-app purchase are present in both passes.
        EXPECT_FALSE(TWLShopInAppItemManager::getInstance()->getCashItemList(TWLShopCashItem::kKindGems).empty());
        TWLShopStuffManager::purgeInstance();
        TWLShopInAppItemManager::purgeInstance();
    }
}

}  // namespace
