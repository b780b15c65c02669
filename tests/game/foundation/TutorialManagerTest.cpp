/*
 * Tests the tutorial manager that decides whether an in-game tip appears. A tip goes through only
 * once per player, only for a known type and id range, only when no other tip is up, and only if
 * the tutorial setting was on when the run began. Learned ids are written to the store as
 * space-separated text under a key built from the player id, and are read back after a restart.
 * The fixture installs hooks that supply the current player and record each tip handed to the
 * overlay, and it detaches them before the singleton is dropped.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/foundation/GameServicesTest.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/TWLSettingDataManager.h"
#include "game/foundation/TWLTutorialHooks.h"
#include "game/foundation/TWLTutorialManager.h"
#include "tests/support/GameState.h"

using VRKLibrary::TWLSettingDataManager;
using VRKLibrary::TWLTutorialManager;
using VRKLibrary::TWLTutorialPlayer;
using VRKLibrary::VRKBaseObject;

namespace {

// The player and an overlay that records the tips it is handed.
class RecordingTutorialHooks : public VRKLibrary::TWLTutorialHooks {
public:
    // An empty optional means nobody is logged in; the lobby sync then leaves the setting alone.
    std::optional<TWLTutorialPlayer> getCurrentPlayer() override { return player; }
    bool isTipShowing() override { return showing; }
    // Every tip the manager lets through is stored here as type, id and touch flag, in order, and
    // the tests compare against this list.
    void showTip(int type, int id, int pushTouchScreen, VRKBaseObject*) override {
        shown.push_back({type, id, pushTouchScreen});
    }

    std::optional<TWLTutorialPlayer> player;
    bool showing = false;
    std::vector<std::array<int, 3>> shown;
};

class TutorialManagerTest : public foundationtest::GameServicesTest {
protected:
    void SetUp() override {
        GameServicesTest::SetUp();
        // Player id 700, level 1. The id appears in store keys such as T_TTRLARDLRN_700.
        hooks.player = TWLTutorialPlayer{700, 1};
        tutorial()->setHooks(&hooks);
    }
    void TearDown() override {
        tutorial()->setHooks(nullptr);
        GameServicesTest::TearDown();
    }

    static TWLTutorialManager* tutorial() { return TWLTutorialManager::getInstance(); }
    static TWLSettingDataManager* settings() { return TWLSettingDataManager::getInstance(); }
    // A run starts with the setting as it is now.
    static void startRun() { tutorial()->beginRun(); }
    // Every tip in these tests passes 1 as the touch flag and no object, so each recorded entry
    // ends in 1.
    static bool tip(int type, int id) { return tutorial()->showTip(type, id, 1, nullptr); }
    static std::set<int> learned() { return tutorial()->getLearnedTips(); }
    // The game ends and starts again: the records come from the store.
    void restart() {
        // The hooks are detached first so the dropped manager cannot call into them. quitGame then
        // restarts the services, and the next getInstance reads the records back from the store.
        tutorial()->setHooks(nullptr);
        testsupport::forgetSingletons<TWLTutorialManager>();
        quitGame();
        tutorial()->setHooks(&hooks);
    }

    RecordingTutorialHooks hooks;
};

TEST_F(TutorialManagerTest, EachTipShowsOnceAtItsFirstOccasionAndStaysLearnedAfterARestart) {
    startRun();
    EXPECT_TRUE(tip(1, 1));
    EXPECT_FALSE(tip(1, 1)) << "the same obstacle kind again";
    EXPECT_TRUE(tip(3, 403));
    // Learned ids are stored in ascending order, each followed by a space: 1 then 403 gives "1 403
    // ".
    EXPECT_EQ(hooks.shown, (std::vector<std::array<int, 3>>{{1, 1, 1}, {3, 403, 1}}));
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "1 403 ");

    restart();
    startRun();
    EXPECT_EQ(learned(), (std::set<int>{1, 403}));
    EXPECT_FALSE(tip(1, 1));
    // Id 1 is still learned after the restart, and the new id 3 is placed in order, giving "1 3
    // 403 ".
    EXPECT_TRUE(tip(1, 3));
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "1 3 403 ");
}

TEST_F(TutorialManagerTest, RefusedTipsLeaveNoTrace) {
    struct Case {
        const char* what;
        int type;
        int id;
    };
    startRun();
    // The cases show that type 1 takes ids 1 to 3 and type 3 takes 401 to 407. Types 2 and 4 are
    // refused, and so is an item id used as type 1.
    for (const Case& refused : {Case{"an obstacle hit", 2, 1}, Case{"a basic id too high", 1, 4},
                                Case{"a basic id of 0", 1, 0}, Case{"an item id too low", 3, 400},
                                Case{"an item id too high", 3, 408}, Case{"an item id as a basic tip", 1, 401},
                                Case{"an unknown type", 4, 1}}) {
        EXPECT_FALSE(tip(refused.type, refused.id)) << refused.what;
    }
    hooks.showing = true;
    // A tip already on screen blocks a new one even when the new one is valid.
    EXPECT_FALSE(tip(1, 2)) << "another tip is up";
    hooks.showing = false;
    EXPECT_TRUE(hooks.shown.empty());
    EXPECT_TRUE(learned().empty());
    // Refused tips are not remembered, so the stored list stays empty.
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "");
}

TEST_F(TutorialManagerTest, TheRunKeepsTheSettingItStartedWith) {
    // beginRun takes a snapshot of the setting. Later switches in either direction only count from
    // the next beginRun.
    settings()->setTutorialEnabled(false, true);
    startRun();
    settings()->setTutorialEnabled(true, true);
    EXPECT_FALSE(tip(1, 1)) << "switched on during the run";
    startRun();
    settings()->setTutorialEnabled(false, true);
    EXPECT_FALSE(tip(1, 1)) << "switched off during the run";
    EXPECT_TRUE(hooks.shown.empty());
}

TEST_F(TutorialManagerTest, TheTenthTipIsShownAndThenTheTutorialSwitchesItselfOff) {
    startRun();
    const std::vector<std::array<int, 2>> tips = {{1, 1},   {1, 2},   {1, 3},   {3, 401}, {3, 402},
                                                  {3, 403}, {3, 404}, {3, 405}, {3, 406}, {3, 407}};
    // The loop stops one short of the end, so the first nine tips leave the setting on.
    for (std::size_t index = 0; index + 1 < tips.size(); ++index) {
        EXPECT_TRUE(tip(tips[index][0], tips[index][1]));
        EXPECT_TRUE(settings()->isTutorialEnabled());
    }
    // The ten tips are every valid id: 3 basic and 7 item. The tenth still shows. Then the
    // tutorial switches off, writes "false" and the player's flag "0", and forgets the learned
    // list.
    EXPECT_TRUE(tip(3, 407));
    EXPECT_EQ(hooks.shown.size(), 10u);
    EXPECT_EQ(hooks.shown.back(), (std::array<int, 3>{3, 407, 1}));
    EXPECT_FALSE(settings()->isTutorialEnabled());
    EXPECT_EQ(storedText("TutorialSetting"), "false");
    EXPECT_EQ(storedText("T_TTRLOOFST_700"), "0");
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "");
    EXPECT_TRUE(learned().empty());

    // Switched on again, every tip shows again.
    settings()->setTutorialEnabled(true, true);
    // Switching on with true as the second argument writes the player's flag back as "1". Because
    // the list was cleared, tip 1 1 shows again.
    EXPECT_EQ(storedText("T_TTRLOOFST_700"), "1");
    startRun();
    EXPECT_TRUE(tip(1, 1));
}

TEST_F(TutorialManagerTest, TheLobbyBringsTheSettingInLineWithThePlayersFlag) {
    struct Case {
        const char* what;
        int level;
        const char* storedFlag;  // null: the player has none yet
        bool settingBefore;
        bool expected;
    };
    // A player with no stored flag gets the tutorial on at level 2 and off at level 3. A stored
    // flag decides the setting whatever the level.
    for (const Case& sync : {Case{"a new player of level 3", 3, nullptr, true, false},
                             Case{"a new player of level 2", 2, nullptr, false, true},
                             Case{"a flag that is off", 1, "0", true, false},
                             Case{"a flag that is on", 9, "1", false, true}}) {
        SCOPED_TRACE(sync.what);
        // Each case uses its own player id, 800 + level, so no flag left from an earlier case can
        // be found.
        hooks.player = TWLTutorialPlayer{800 + sync.level, sync.level};
        const std::string flagKey = TWLTutorialManager::enabledKey(800 + sync.level);
        engine::GEUserDefault* store = engine::GEUserDefault::sharedUserDefault();
        if (sync.storedFlag != nullptr) {
            store->setStringForKey(flagKey.c_str(), sync.storedFlag);
        }
        settings()->setTutorialEnabled(sync.settingBefore, false);
        // One learned tip, id 2, is seeded so the check below can tell whether the sync emptied
        // the list.
        store->setStringForKey(TWLTutorialManager::learnedKey(800 + sync.level).c_str(), "2 ");
        tutorial()->loadLearnedTips();

        tutorial()->syncWithUser();
        EXPECT_EQ(settings()->isTutorialEnabled(), sync.expected);
        EXPECT_EQ(storedText(flagKey.c_str()), sync.expected ? "1" : "0");
        // A change of the setting empties the learned tips.
        EXPECT_EQ(learned().empty(), sync.settingBefore != sync.expected);
    }
}

TEST_F(TutorialManagerTest, WithoutAPlayerTheLobbyLeavesTheSettingAlone) {
    hooks.player.reset();
    settings()->setTutorialEnabled(false, false);
    tutorial()->syncWithUser();
    EXPECT_FALSE(settings()->isTutorialEnabled());
    // With no player, no flag is written; storedText reports an absent key as "<missing>".
    EXPECT_EQ(storedText("T_TTRLOOFST_0"), "<missing>");
}

TEST_F(TutorialManagerTest, AfterAnAccountSwitchEachPlayersTipsStayTheirOwn) {
    startRun();
    EXPECT_TRUE(tip(1, 1));
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "1 ");

    // Another player logs in on the same device without a restart.
    hooks.player = TWLTutorialPlayer{701, 1};
    EXPECT_TRUE(learned().empty());
    EXPECT_TRUE(tip(1, 1)) << "the new player has not seen it";
    EXPECT_TRUE(tip(1, 2));
    EXPECT_EQ(storedText("T_TTRLARDLRN_701"), "1 2 ");
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "1 ") << "the first player's record is untouched";

    // Back on player 700, the record comes from 700's key, which still holds only 1.
    hooks.player = TWLTutorialPlayer{700, 1};
    EXPECT_FALSE(tip(1, 1));
    EXPECT_TRUE(tip(1, 2));
    EXPECT_EQ(storedText("T_TTRLARDLRN_700"), "1 2 ");
}

}  // namespace
