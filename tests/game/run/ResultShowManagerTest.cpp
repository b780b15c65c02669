/*
 * Checks the order in which the result-show manager hands out the screens after a run, given ranks
 * and levels written into the play data and a placed social player. The fixture ships small
 * equipment and jelly tables and loads them. Each test sets up a finished run, resets the manager
 * and walks its sequence by calling nextEventTargetId until a screen outside the result range
 * comes back, popping one unlock per level-unlocked screen. The tip count kept in user defaults
 * outlives a sequence and a manager instance, so tests forget the singleton to show a restart
 * reading it back. TearDown drops the manager and jelly-stat singletons and the debug switch so no
 * test sees another's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/foundation/ScreenId.h"
#include "tests/game/run/RunTestSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "game/course/TWLJellyStatDataManager.h"
#include "game/foundation/VRKDebugConfig.h"
#include "game/run/TWLResultShowManager.h"
#include "tests/support/GameState.h"

using VRKLibrary::ScreenId;
using VRKLibrary::TWLResultShowManager;

namespace {

// Builds one keyed member of the equipment table. For example, (102, 2) gives "102": {...
// "RequiredLevel": 2, ...}, and the caller joins members with commas inside braces.
std::string equipmentAt(int id, int level) {
    const std::string n = std::to_string(id);
    return "\"" + n + "\": {\"EquipmentName\": \"e" + n + "\", \"ResourceKeyString\": \"r" + n +
           "\", \"RequiredLevel\": " + std::to_string(level) +
           R"(, "PurchaseType": 0, "Id_1": 0, "Id_2": 0, "BriefDescription": "b", "UnlockedDescription": "u", )"
           R"("DetailDescription": "d"})";
}

// One jelly member whose ReqLevel_0 to ReqLevel_2 set the levels of its three tiers. Jelly 402,
// given (0, 2, 9), has only its level-2 tier inside the levels these tests reach.
std::string jellyAt(int id, int req0, int req1, int req2) {
    return "\"" + std::to_string(id) + R"(": {"JellyName": "j", "ResourceKeyString": "bean_", "ItemValue": "0", )" +
           R"("ReqLevel_0": )" + std::to_string(req0) + R"(, "Score_0": 10, "ReqLevel_1": )" + std::to_string(req1) +
           R"(, "Score_1": 20, "ReqLevel_2": )" + std::to_string(req2) +
           R"(, "Score_2": 30, "UnlockedDescription": "new"})";
}

// A finished run as the play data and the player hold it.
struct FinishedRun {
    // Mode 1 lets the friend and level screens through; the case named offline uses 2 and gets
    // only the lobby.
    int mode = 1;
    int rankBefore = 3;
    int rankAfter = 3;
    int weeklyScore = 500;
    // startLevel goes into the play data as the level the run began at, and level goes to the
    // placed player; the gap between them is what the level screens cover.
    int startLevel = 1;
    int level = 1;
};

// Equipment unlocked at levels 2 to 4 and jellies with tiers at levels 2 and 3.
class ResultShowManagerTest : public runtest::RunDataTest {
protected:
    void SetUp() override {
        RunDataTest::SetUp();
        // The tables are shipped out of unlock order (2 before 102, 501 before 401), so the
        // expected order in UnlocksComeByLevel cannot come from the file order.
        ship(VRKLibrary::TWLEquipmentManager::kFileName,
             "{" + equipmentAt(1, 1) + "," + equipmentAt(2, 3) + "," + equipmentAt(102, 2) + "," +
                 equipmentAt(101, 3) + "," + equipmentAt(201, 3) + "," + equipmentAt(203, 4) + "}");
        ship(VRKLibrary::TWLJellyStatDataManager::kFileName,
             "{" + jellyAt(501, 1, 3, 0) + "," + jellyAt(402, 0, 2, 9) + "," + jellyAt(401, 0, 3, 0) + "}");
        VRKLibrary::TWLEquipmentManager::getInstance()->loadData(1);
        VRKLibrary::TWLJellyStatDataManager::getInstance()->loadData(1);
    }
    void TearDown() override {
        // Both singletons are dropped so each test builds a manager that rereads the stored tip
        // count, and jelly data loaded from its own shipped table.
        testsupport::forgetSingletons<TWLResultShowManager, VRKLibrary::TWLJellyStatDataManager>();
        VRKLibrary::VRKDebugConfig::getInstance()->useTestScenes = false;
        RunDataTest::TearDown();
    }

    void finish(const FinishedRun& run) {
        play()->setPlayMode(run.mode);
        play()->setInt(VRKLibrary::MGPD_RANK_BEFORE, run.rankBefore);
        play()->setInt(VRKLibrary::MGPD_RANK_AFTER, run.rankAfter);
        play()->setInt(VRKLibrary::MGPD_PLAYER_LEVEL, run.startLevel);
        // Clearing the users first leaves only the placed player, so lv and currentScore come from
        // this run alone.
        accounttest::social()->clearUsers();
        accounttest::placePlayer(VRKLibrary::VRKSocialLoginData::kLoginTypeFacebook, "fb1",
                             {{"lv", std::to_string(run.level)}, {"currentScore", std::to_string(run.weeklyScore)}});
    }

    // The screens of one sequence as the result screens walk it: the
    // level-unlocked screen takes one item per visit.
    std::vector<int> walk(std::vector<int>* unlocked = nullptr) {
        std::vector<int> ids;
        // Forty steps is far above the longest expected sequence (seven screens); the guard turns
        // an endless sequence into a failure instead of a hang.
        for (int guard = 0; guard < 40; ++guard) {
            const int id = manager()->nextEventTargetId();
            ids.push_back(id);
            if (id == VRKLibrary::ScreenId::kResultLevelUnlocked) {
                // The pop happens even without an output vector. In UnlocksComeByLevel the eight
                // pops empty the list, which is why a later popUnlock gives -1.
                const int item = manager()->popUnlock();
                if (unlocked != nullptr) {
                    unlocked->push_back(item);
                }
            }
            // Any id outside kResultRestore..kResultTip, such as the lobby, the test lobby or the
            // developer title, ends the walk and stays as the last entry of ids.
            if (id < ScreenId::kResultRestore || id > ScreenId::kResultTip) {
                return ids;
            }
        }
        ADD_FAILURE() << "the sequence never ends";
        return ids;
    }

    static TWLResultShowManager* manager() { return TWLResultShowManager::getInstance(); }
    static int storedTipCount() {
        // The -1 default tells an unwritten key apart from a stored 0.
        return engine::GEUserDefault::sharedUserDefault()->getIntegerForKey(TWLResultShowManager::kTipCountKey, -1);
    }
};

TEST_F(ResultShowManagerTest, TheNextScreensFollowFromThePlayDataAndThePlayer) {
    struct Case {
        const char* name;
        FinishedRun run;
        std::vector<int> screens;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, {ScreenId::kLobby}},
        {"passed a friend, still fourth", {1, 5, 4, 500, 1, 1}, {ScreenId::kResultDefeatFriend, ScreenId::kLobby}},
        {"passed a friend into second place",
         {1, 3, 2, 500, 1, 1},
         {ScreenId::kResultDefeatFriend, ScreenId::kResultMedal, ScreenId::kLobby}},
        {"first stays first", {1, 1, 1, 500, 1, 1}, {ScreenId::kLobby}},
        {"no weekly score yet", {1, 3, 2, 0, 1, 1}, {ScreenId::kLobby}},
        {"level 1 to 2: one pet and a power jelly",
         {1, 3, 3, 500, 1, 2},
         {ScreenId::kResultLevelUp, ScreenId::kResultLevelReward, ScreenId::kResultLevelUnlocked,
          ScreenId::kResultLevelUnlocked, ScreenId::kLobby}},
        {"passed into first and up a level",
         {1, 2, 1, 900, 1, 2},
         {ScreenId::kResultDefeatFriend, ScreenId::kResultMedal, ScreenId::kResultLevelUp, ScreenId::kResultLevelReward,
          ScreenId::kResultLevelUnlocked, ScreenId::kResultLevelUnlocked, ScreenId::kLobby}},
        {"offline: nothing of the friends or the level", {2, 3, 1, 900, 1, 2}, {ScreenId::kLobby}},
        {"level 3 to 4 unlocks one boost",
         {1, 3, 3, 500, 3, 4},
         {ScreenId::kResultLevelUp, ScreenId::kResultLevelReward, ScreenId::kResultLevelUnlocked, ScreenId::kLobby}},
        {"level 4 to 5 unlocks nothing",
         {1, 3, 3, 500, 4, 5},
         {ScreenId::kResultLevelUp, ScreenId::kResultLevelReward, ScreenId::kLobby}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on its own: the tip count starts at 0.
        testsupport::forgetSingletons<TWLResultShowManager>();
        engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLResultShowManager::kTipCountKey, 0);
        finish(c.run);
        manager()->reset();
        EXPECT_EQ(walk(), c.screens);
        // Every walk, whatever its screens, leaves the manager on its finished step.
        EXPECT_EQ(manager()->getCurrentStep(), TWLResultShowManager::kFinishedStep);
    }
}

TEST_F(ResultShowManagerTest, UnlocksComeByLevelThenEquipmentBeforeJellies) {
    // The run starts at level 1 and ends at level 4, so levels 2, 3 and 4 are crossed. Equipment
    // 1, at level 1, is not among the unlocks because the start level already had it.
    finish({1, 3, 3, 500, 1, 4});
    manager()->reset();
    std::vector<int> unlocked;
    walk(&unlocked);
    // Level 2: pet 102, jelly 402; level 3: 2, 101, 201, then jellies 401 and 501; level 4: 203.
    EXPECT_EQ(unlocked, (std::vector<int>{102, 402, 2, 101, 201, 401, 501, 203}));
    EXPECT_EQ(manager()->popUnlock(), -1);
}

TEST_F(ResultShowManagerTest, ATipFollowsEveryThirdPlainSequenceAndTheCountSurvivesARestart) {
    finish({});
    std::vector<std::vector<int>> sequences;
    // Three plain runs from a count of 0: the count goes to 1, then 2, then the third run shows
    // the tip and stores 0.
    for (int run = 0; run < 3; ++run) {
        manager()->reset();
        sequences.push_back(walk());
        if (run == 1) {
            EXPECT_EQ(storedTipCount(), 2);
            // A restart reads the count back.
            testsupport::forgetSingletons<TWLResultShowManager>();
            EXPECT_EQ(manager()->getTipGameCount(), 2);
        }
    }
    EXPECT_EQ(sequences, (std::vector<std::vector<int>>{
                             {ScreenId::kLobby}, {ScreenId::kLobby}, {ScreenId::kResultTip, ScreenId::kLobby}}));
    EXPECT_EQ(storedTipCount(), 0);

    // A sequence that showed a screen leaves the count alone.
    finish({1, 5, 4, 500, 1, 1});
    manager()->reset();
    EXPECT_EQ(walk(), (std::vector<int>{ScreenId::kResultDefeatFriend, ScreenId::kLobby}));
    EXPECT_EQ(manager()->getTipGameCount(), 0);
}

TEST_F(ResultShowManagerTest, ARestoredRunNeverEndsOnATip) {
    engine::GEUserDefault::sharedUserDefault()->setIntegerForKey(TWLResultShowManager::kTipCountKey, 2);
    finish({});
    EXPECT_EQ(manager()->resetWithoutTip(), 1);
    EXPECT_EQ(walk(), (std::vector<int>{ScreenId::kLobby}));
    // The restored run's plain sequence neither shows the tip at count 2 nor raises the count.
    EXPECT_EQ(manager()->getTipGameCount(), 2);
    // A restored run that gained a level still shows the level screens.
    finish({1, 3, 3, 500, 4, 5});
    manager()->resetWithoutTip();
    EXPECT_EQ(walk(), (std::vector<int>{ScreenId::kResultLevelUp, ScreenId::kResultLevelReward, ScreenId::kLobby}));
}

TEST_F(ResultShowManagerTest, AskingAfterTheEndStartsAFreshSequence) {
    finish({1, 5, 4, 500, 1, 1});
    // A new manager starts finished: the first request starts a sequence.
    EXPECT_EQ(manager()->nextEventTargetId(), ScreenId::kResultDefeatFriend);
    EXPECT_EQ(manager()->nextEventTargetId(), ScreenId::kLobby);
    EXPECT_EQ(manager()->nextEventTargetId(), ScreenId::kResultDefeatFriend);
    // Only the friend step is marked shown right after the second sequence starts; the medal and
    // tip steps stay undecided until the walk reaches them.
    EXPECT_EQ(manager()->getStepState(TWLResultShowManager::kStepFriendPassed), TWLResultShowManager::kShown);
    // The rest is decided afresh.
    EXPECT_EQ(manager()->getStepState(TWLResultShowManager::kStepMedal), TWLResultShowManager::kUndecided);
    EXPECT_EQ(manager()->getStepState(TWLResultShowManager::kStepTip), TWLResultShowManager::kUndecided);
}

TEST_F(ResultShowManagerTest, TheDebugSwitchEndsOnTheTestScreens) {
    VRKLibrary::VRKDebugConfig::getInstance()->useTestScenes = true;
    // Ranks and level are unchanged, so only the end screen remains. With the debug switch it is
    // the test lobby, and local mode swaps it for the developer title.
    finish({1, 3, 3, 500, 4, 4});
    manager()->reset();
    EXPECT_EQ(walk(), (std::vector<int>{VRKLibrary::ScreenId::kTestLobby}));
    accounttest::social()->setLocalMode(true);
    manager()->reset();
    EXPECT_EQ(walk(), (std::vector<int>{VRKLibrary::ScreenId::kDeveloperTitle}));
}

}  // namespace
