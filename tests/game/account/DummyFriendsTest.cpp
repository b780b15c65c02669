/*
 * Checks how the dummy-friend manager builds rows from two JSON tables in a temporary resource
 * bundle. From those rows it picks one row per dummy around the player's score and marks the
 * nearest locked dummy above the player as the covered target. It then stores a beaten target and
 * a counter in the user-default store, under keys ending in the player's member number. SetUp
 * points the platform directories at fresh folders before it reopens the stores. Each test sets
 * the player's score through player() and then calls refresh, onRankChanged or onRunStart;
 * subclasses swap the tables by overriding resourceRoot.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "tests/support/NetworkState.h"
#include "tests/support/AccountState.h"
#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKDummyLoginData.h"
#include "game/foundation/NSUserDefaults.h"
#include "game/foundation/VRKFileUtils.h"
#include "game/net/TWLHttpRequestManager.h"

using namespace VRKLibrary;

namespace {

using Names = std::vector<std::string>;

// Four dummies, two of them with two score stages. Thresholds: Ann her top
// score (1000), Bob none, Cid 500, Dee her top score (400).
constexpr char kCharData[] = R"({
  "1": {"FriendName": "Ann", "ResourceKeyString": "dummy_a", "MaxHideScore": "-1"},
  "2": {"FriendName": "Bob", "ResourceKeyString": "dummy_b", "MaxHideScore": "0"},
  "3": {"FriendName": "Cid", "ResourceKeyString": "dummy_c", "MaxHideScore": "500"},
  "4": {"FriendName": "Dee", "ResourceKeyString": "dummy_d", "MaxHideScore": "-1"}
})";
// Rows 5 and 6 are second, lower stages of Ann and Bob, so the sorted rows put them after Dee.
// Char and Pet come back as lastUsedCharacterSeq and lastUsedPetSeq in the server-form friend
// list.
constexpr char kLevelScoreData[] = R"({
  "1": {"FriendId": "1", "Level": "9", "Score": "1000", "Char": "3", "Pet": "104"},
  "2": {"FriendId": "2", "Level": "8", "Score": "800", "Char": "2", "Pet": "102"},
  "3": {"FriendId": "3", "Level": "7", "Score": "600", "Char": "1", "Pet": "101"},
  "4": {"FriendId": "4", "Level": "6", "Score": "400", "Char": "4", "Pet": "103"},
  "5": {"FriendId": "1", "Level": "3", "Score": "300", "Char": "5", "Pet": "105"},
  "6": {"FriendId": "2", "Level": "2", "Score": "200", "Char": "6", "Pet": "106"}
})";

constexpr int kMemberSeq = 654;

// A bundle with the two tables (or none), the game's file lookup, a data
// home for the store and a guest-like player of a given score.
class DummyFriendsTest : public ::testing::Test {
protected:
    // Both folders must exist before any directory is set. The stores are reopened last so they
    // open in this test's data home. resourceRoot is virtual and runs here, after construction, so
    // a subclass's override is the one used.
    void SetUp() override {
        ASSERT_TRUE(bundle.valid() && data.valid());
        engine::PlatformDirectories::setResourceRoot(resourceRoot());
        engine::PlatformDirectories::setDataHome(data.path());
        engine::ResourceDirectoryList::getInstance()->clear();
        engine::ResourceDirectoryList::getInstance()->add("default");
        engine::GEFileUtils::setPopupNotify(false);
        engine::GEFileUtils::setFileResolver(VRKFileUtils::getInstance());
        testsupport::reopenStores();
    }

    void TearDown() override {
        testsupport::forgetAccount();
        testsupport::forgetNetworkServices();
        testsupport::forgetGameFilesAndStores();
    }

    // Writes both tables under default/, the only directory listed in SetUp, and returns the
    // bundle as the resource root.
    virtual std::string resourceRoot() {
        bundle.write("default/DummyFriendCharData.vkj", kCharData);
        bundle.write("default/DummyLevelScoreData.vkj", kLevelScoreData);
        return bundle.path();
    }

    static TWLDummyFriendsManager* dummies() { return TWLDummyFriendsManager::getInstance(); }
    static TWLSocialManager* social() { return TWLSocialManager::getInstance(); }
    static engine::GEUserDefault* store() { return engine::GEUserDefault::sharedUserDefault(); }

    // The player, ranked alone until friends come.
    static TWLSocialUser* player(int score) {
        // The player is created once per test as an own-account login. Later calls only rewrite
        // its record, so a test changes the score by calling player() again.
        if (social()->getMe() == nullptr) {
            auto loginData = std::make_unique<VRKDummyLoginData>();
            loginData->setOwnAccount(true);
            social()->createMe(std::move(loginData), nullptr);
        }
        TWLSocialUser* me = social()->getMe();
        engine::GEDictionary* record = engine::GEDictionary::create();
        record->setObject(engine::GEString::create(std::to_string(kMemberSeq)), "memberSeq");
        record->setObject(engine::GEString::create(std::to_string(score)), "currentScore");
        // Each call sets memberSeq to 654, which fixes the store keys T_DFL_654 and T_DFC_654, and
        // sets currentScore, which decides which rows lie above the player.
        me->readRecord(record);
        return me;
    }

    // The chosen dummies as "name:score", the first one marked "*" when covered.
    static Names chosen() {
        Names names;
        // Only the first chosen row can carry the mark, because names is empty just for it; at
        // score 0 this gives "*Ann:300", "Bob:200".
        for (const auto* row : dummies()->getChosen()) {
            names.push_back((names.empty() && dummies()->isFirstCovered() ? "*" : "") + row->friendName + ":" +
                            std::to_string(row->score));
        }
        return names;
    }

    static std::string storedList() { return store()->getStringForKey("T_DFL_654", "<absent>"); }
    static int storedCounter() { return store()->getIntegerForKey("T_DFC_654", -1); }

    testsupport::TemporaryFolder bundle;
    testsupport::TemporaryFolder data;
};

TEST_F(DummyFriendsTest, RowsAreOrderedByScoreAndEachDummyIsChosenOnce) {
    player(5000);
    dummies()->refresh(false);
    Names rows;
    for (const auto& row : dummies()->getRows()) {
        rows.push_back(row->friendName + ":" + std::to_string(row->score));
    }
    EXPECT_EQ(rows, (Names{"Ann:1000", "Bob:800", "Cid:600", "Dee:400", "Ann:300", "Bob:200"}));
    // Above every row: all unlocked, each name once.
    EXPECT_EQ(chosen(), (Names{"Ann:1000", "Bob:800", "Cid:600", "Dee:400"}));
    // Chosen already: nothing happens without force.
    player(0);
    // Without force, refresh keeps the dummies already chosen, so the four picked at 5000 stay at
    // score 0.
    dummies()->refresh(false);
    EXPECT_EQ(chosen().size(), 4u);
}

TEST_F(DummyFriendsTest, TheNearestLockedDummyAboveThePlayerIsTheCoveredTarget) {
    struct Case {
        int score;
        Names expected;
    };
    // Traced: at 0, Bob 200 is open (threshold 0) and Ann 300 (threshold 1000) is the nearest
    // locked row. At 450, Cid 600 (threshold 500) is locked. At 700, Bob 800 is open, so Ann 1000
    // is next. At 1000 no row lies strictly above. Below a target only opened dummies appear, so
    // Ann stays out at 450.
    const Case cases[] = {
        // Every row above: Bob (threshold 0) is open, so the target is Ann's lower stage.
        {0, {"*Ann:300", "Bob:200"}},
        // Cid (500) is the locked one just above; Dee (400) opens on the way.
        {450, {"*Cid:600", "Dee:400", "Bob:200"}},
        // The one just above (Bob) is open: the target is the next one up.
        {700, {"*Ann:1000", "Bob:800", "Cid:600", "Dee:400"}},
        // Above every row: no target.
        {1000, {"Ann:1000", "Bob:800", "Cid:600", "Dee:400"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        player(c.score);
        dummies()->refresh(true);
        EXPECT_EQ(chosen(), c.expected);
    }
    EXPECT_EQ(storedList(), "<absent>") << "a refresh keeps its unlocks in memory";
    EXPECT_EQ(storedCounter(), -1);
}

TEST_F(DummyFriendsTest, BeatingTheTargetStoresItOnceAndKeepsItInViewUntilTheNextTarget) {
    player(0);
    dummies()->refresh(true);
    ASSERT_EQ(chosen(), (Names{"*Ann:300", "Bob:200"}));

    // Not reached yet: nothing happens.
    player(250);
    dummies()->onRankChanged();
    EXPECT_EQ(storedList(), "<absent>");
    EXPECT_EQ(storedCounter(), -1);

    player(350);
    dummies()->onRankChanged();
    // Beating Ann 300 at 350 writes the unlocked list and sets the counter to 1.
    EXPECT_EQ(storedList(), ",DFN2CH,DFN1CH");
    EXPECT_EQ(storedCounter(), 1);
    // The beaten target stays in view, the list starts at the player.
    dummies()->refresh(true);
    // Until a run start the beaten target holds the list, so Dee 400, the next locked row above
    // 350, is not yet shown.
    EXPECT_EQ(chosen(), (Names{"Ann:300", "Bob:200"}));
    dummies()->onRankChanged();
    dummies()->onRankChanged();
    EXPECT_EQ(storedList(), ",DFN2CH,DFN1CH") << "stored once, however often it is beaten";

    // A run started while leading: the counter falls and a new target shows.
    dummies()->onRunStart();
    EXPECT_EQ(storedCounter(), 0);
    dummies()->refresh(true);
    // At 350 the nearest locked row above is Dee 400 (threshold 400); Ann 300, now stored as
    // unlocked, follows her.
    EXPECT_EQ(chosen(), (Names{"*Dee:400", "Ann:300", "Bob:200"}));
    dummies()->onRunStart();
    EXPECT_EQ(storedCounter(), 0) << "0 is written again";

    // Not leading: a run start changes nothing.
    store()->setIntegerForKey("T_DFC_654", 3);
    // A friend at 99999 pushes the player off the lead, so the stored 3 must survive the run
    // start.
    engine::GEDictionary* leader = engine::GEDictionary::create();
    leader->setObject(engine::GEString::create("99999"), "currentScore");
    social()->addFriend(leader);
    ASSERT_EQ(social()->getMyRank(), 1);
    dummies()->onRunStart();
    EXPECT_EQ(storedCounter(), 3);

    // Every start-up starts the counter again.
    dummies()->requestCounterReset();
    // The requested reset takes effect on the refresh, which writes 0 both in memory and in the
    // store.
    dummies()->refresh(true);
    EXPECT_EQ(dummies()->getCounter(), 0);
    EXPECT_EQ(storedCounter(), 0);
}

TEST_F(DummyFriendsTest, ATargetTheScoreUnlocksByItselfIsNotStored) {
    player(450);
    dummies()->refresh(true);
    // Cid's threshold is 500, so a score of 650 opens her by itself. The counter still becomes 1,
    // but nothing is added to the stored list.
    ASSERT_EQ(chosen().front(), "*Cid:600");
    player(650);
    dummies()->onRankChanged();
    EXPECT_EQ(storedList(), "<absent>");
    EXPECT_EQ(storedCounter(), 1);
}

TEST_F(DummyFriendsTest, TheChosenDummiesBecomeFriendsInTheServersForm) {
    player(0);
    engine::GEArray* friends = engine::GEArray::create();
    // No refresh comes first: filling the list chooses the dummies itself, giving Ann 300 as the
    // covered target and Bob 200.
    dummies()->fillFriendList(friends);
    ASSERT_EQ(friends->count(), 2u);
    auto* first = dynamic_cast<engine::GEDictionary*>(friends->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    // Ann's values come from her second stage, row 5: level 3, character 5, pet 105. Platform type
    // N goes with the covered target and D with the other dummy.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"nickName", "Ann"},         {"picture", "dummy_a"},   {"currentScore", "300"},
        {"allTimeHighScore", "300"}, {"lifeRequestTimestamp", "0"}, {"lifeAskimestamp", "0"},
        {"lv", "3"},                 {"exp", "0"},             {"lastUsedCharacterSeq", "5"},
        {"lastUsedPetSeq", "105"},   {"memberSeq", "0"},       {"socialId", "Ann"},
        {"platformType", "N"},
    };
    EXPECT_EQ(first->count(), expected.size());
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(first->valueForKey(key)->getCString(), std::string(value)) << key;
    }
    auto* second = dynamic_cast<engine::GEDictionary*>(friends->objectAtIndex(1));
    EXPECT_STREQ(second->valueForKey("platformType")->getCString(), "D");

    // The social manager adds them as friends of their kinds.
    social()->addDummyFriends();
    // Two dummies plus the player, who ranks last at score 0. The covered Ann gets the
    // covered-dummy login type and her name as social id.
    ASSERT_EQ(social()->getUserList()->count(), 3);
    EXPECT_EQ(social()->getUserAt(0)->getNickName(), "Ann");
    EXPECT_EQ(social()->getUserAt(0)->getLoginType(), VRKSocialLoginData::kLoginTypeCoveredDummy);
    EXPECT_EQ(social()->getUserAt(0)->getLoginData()->getSocialId(), "Ann");
    EXPECT_EQ(social()->getUserAt(1)->getLoginType(), VRKSocialLoginData::kLoginTypeDummy);
    EXPECT_FALSE(social()->getUserAt(1)->isMe());
    EXPECT_TRUE(social()->getUserAt(2)->isMe());
}

// Without a player the keys are those of member 0 and the score is 0.
TEST_F(DummyFriendsTest, WithoutAPlayerTheKeysAreMemberZeros) {
    dummies()->refresh(true);
    EXPECT_EQ(chosen(), (Names{"*Ann:300", "Bob:200"}));
    EXPECT_EQ(TWLDummyFriendsManager::unlockedListKey(), "T_DFL_0");
    EXPECT_EQ(TWLDummyFriendsManager::counterKey(), "T_DFC_0");
}

class BrokenDummyTablesTest : public DummyFriendsTest {
protected:
    std::string resourceRoot() override {
        // Ann's threshold 0 opens her to every score. The level table mixes a good row, a row
        // naming dummy 8 that the character table lacks, and a row whose score is not a number.
        bundle.write("default/DummyFriendCharData.vkj", R"({"1": {"FriendName": "Ann", "MaxHideScore": "0"}})");
        bundle.write("default/DummyLevelScoreData.vkj", R"({"1": {"FriendId": "1", "Score": "70"},
                                                             "2": {"FriendId": "8", "Score": "90"},
                                                             "3": {"FriendId": "1", "Score": "not a number"}})");
        return bundle.path();
    }
};

TEST_F(BrokenDummyTablesTest, ARowOfAnUnknownDummyIsLeftOutAndLogged) {
    player(10);
    testing::internal::CaptureStdout();
    dummies()->refresh(true);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("DummyLevelScoreData.vkj: row 2 names the dummy friend 8"), std::string::npos) << output;
    // The row naming dummy 8 is dropped, while the row with the unreadable score is kept.
    ASSERT_EQ(dummies()->getRows().size(), 2u);
    EXPECT_EQ(chosen(), (Names{"Ann:70"})) << "open to every score; her other stage is Ann again";
}

class MissingDummyTablesTest : public DummyFriendsTest {
protected:
    std::string resourceRoot() override { return bundle.path(); }
};

TEST_F(MissingDummyTablesTest, NoTablesGiveNoDummies) {
    player(10);
    engine::GEArray* friends = engine::GEArray::create();
    dummies()->fillFriendList(friends);
    EXPECT_EQ(friends->count(), 0u);
    // With no rows there is no target to pass, so the counter key stays unwritten.
    dummies()->onRankChanged();
    EXPECT_EQ(storedCounter(), -1);
}

// The tables the game ships, as the content build makes them.
class ShippedDummyTablesTest : public DummyFriendsTest {
protected:
    // Reads the shipped tables from the build's resource root instead of the bundle, so faults in
    // that content show up in this test.
    std::string resourceRoot() override { return GE_RESOURCE_ROOT; }
};

TEST_F(ShippedDummyTablesTest, EveryRowNamesAShippedDummyAndANewGuestHasATarget) {
    player(0);
    testing::internal::CaptureStdout();
    dummies()->refresh(true);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "");
    ASSERT_GE(dummies()->getRows().size(), 10u);
    ASSERT_FALSE(chosen().empty());
    EXPECT_TRUE(dummies()->isFirstCovered());
    // A guest far ahead sees every dummy once.
    player(2000000000);
    dummies()->refresh(true);
    // Far above every row, nothing is locked above the player, so each of the eight dummies the
    // test expects in the shipped tables is chosen once.
    EXPECT_EQ(chosen().size(), 8u);
    EXPECT_FALSE(dummies()->isFirstCovered());
}

}  // namespace
