/*
 * Tests the checkpoint that keeps an online run's result in the user defaults until the server has
 * taken it. A finished or timed run writes one enciphered text line holding the life key, the
 * masked score, coins and experience and the whole seconds played, under a key built from the
 * player's id. Loading reads that key or an older plain-key form; a run start, the lobby check and
 * clearing by life key decide when a kept result is offered, replaced or removed. Saves need an
 * online run with a life key and are spaced by a countdown that an offline run parks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "tests/game/run/RunTestSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "game/foundation/PayloadCipher.h"

using runtest::RunDataTest;
using namespace VRKLibrary;
using Record = TWLSimpleRestoreManager::Record;

namespace {

// Reads a key from the user defaults, with an empty string when it is absent.
std::string stored(const std::string& key) {
    return engine::GEUserDefault::sharedUserDefault()->getStringForKey(key.c_str(), "");
}

void store(const std::string& key, const std::string& value) {
    engine::GEUserDefault::sharedUserDefault()->setStringForKey(key.c_str(), value);
}

// Builds the stored form of a number as the record holds it: the value as an unsigned 32-bit word
// XORed with the mask, in decimal.
std::string word(int value, std::uint32_t mask) {
    return std::to_string(static_cast<std::uint32_t>(value) ^ mask);
}

// An online run of the player "fb42" that the server gave the life key.
class RestoreCheckpointTest : public RunDataTest {
protected:
    // Logs in the player "fb42" before the run starts, since the store keys are built from that
    // player's id.
    void SetUp() override {
        RunDataTest::SetUp();
        accounttest::switchPlayer(VRKSocialLoginData::kLoginTypeFacebook, "fb42");
        startOnlineRun("K1");
    }

    // Character 3 gives ability 1006 = 500, so the score in each record is one and a half times
    // the points added.
    void startOnlineRun(const std::string& lifeKey) {
        play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOnline);
        play()->setCharacterSeq(3);
        play()->startRun();
        play()->setText(MGPD_LIFE_KEY, lifeKey);
    }

    // A run of 1000 points, 40 coins and 12.9 s, finished.
    void finishRun() {
        play()->addScore(1000);
        play()->addCoins(40);
        play()->addRunTime(12.9f, true);
        play()->finishRun();
    }

    // The two store keys for "fb42": the tagged key holds the enciphered record, the plain key is
    // where the older form is read from.
    static constexpr char kTaggedKey[] = "RestoreResult_fb42ATX";
    static constexpr char kPlainKey[] = "RestoreResult_fb42";
};

TEST_F(RestoreCheckpointTest, TheEndOfARunStoresItsResultEnciphered) {
    finishRun();
    const std::string text = stored(kTaggedKey);
    ASSERT_FALSE(text.empty());
    bool tampered = true;
    const std::string clear = decryptPayloadWithTag(text, &tampered);
    EXPECT_FALSE(tampered);
    // Score 1500 (ability 1006 = 500), coins 40, experience 72, 12 whole seconds.
    EXPECT_EQ(clear, "K1 " + word(1500, TWLSimpleRestoreManager::kScoreMask) + " " +
                         word(40, TWLSimpleRestoreManager::kCoinsMask) + " " +
                         word(72, TWLSimpleRestoreManager::kExpMask) + " 12 0");
    // The life key does not appear in the stored text, so it is stored enciphered and not as plain
    // text.
    EXPECT_EQ(text.find("K1"), std::string::npos);

    // It is in the store's file, not only in memory.
    engine::GEUserDefault::purgeSharedUserDefault();
    const std::optional<Record> record = restore()->loadCheckpoint();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lifeKey, "K1");
    EXPECT_EQ(record->score, 1500);
    EXPECT_EQ(record->coins, 40);
    EXPECT_EQ(record->exp, 72);
    EXPECT_EQ(record->playTime, 12);
}

// Run time counts down to a save about every second; a save works out the rewards first and resets
// the countdown.
TEST_F(RestoreCheckpointTest, RunTimeRefreshesItAboutEverySecond) {
    play()->addScore(100);
    // Half a second has not reached the interval, so nothing is stored yet.
    play()->addRunTime(0.5f, true);
    EXPECT_EQ(stored(kTaggedKey), "");
    play()->addRunTime(0.5f, true);
    std::optional<Record> record = restore()->loadCheckpoint();
    ASSERT_TRUE(record);
    // The rewards were worked out for it.
    EXPECT_EQ(record->score, 150);
    EXPECT_EQ(record->playTime, 1);
    EXPECT_FLOAT_EQ(restore()->getCountdown(), TWLSimpleRestoreManager::kSaveInterval);

    // Within 0.2 s of a save only a forced one is written.
    play()->addScore(100);
    play()->addRunTime(0.1f, true);
    // 0.1 s after the last save an unforced save is skipped, while a forced one writes the new
    // score of 200 x 1.5 = 300.
    restore()->saveCheckpoint(false, true);
    EXPECT_EQ(restore()->loadCheckpoint()->score, 150);
    restore()->saveCheckpoint(true, true);
    EXPECT_EQ(restore()->loadCheckpoint()->score, 300);
    // Fever start and end save too once the spacing has passed.
    play()->addScore(100);
    play()->addRunTime(0.5f, true);
    // 0.6 s after the last save, starting a fever saves the score of 300 x 1.5 = 450.
    play()->beginFever();
    EXPECT_EQ(restore()->loadCheckpoint()->score, 450);
}

// A run without a life key, or an offline run, writes nothing; the offline end parks the
// countdown, so the next online run saves only at its end.
TEST_F(RestoreCheckpointTest, OnlyOnlineRunsWithALifeKeyAreKept) {
    // Without a life key nothing is stored and the countdown starts over.
    play()->setText(MGPD_LIFE_KEY, "");
    play()->addRunTime(1.0f, true);
    EXPECT_EQ(stored(kTaggedKey), "");
    EXPECT_FLOAT_EQ(restore()->getCountdown(), TWLSimpleRestoreManager::kSaveInterval);

    // An offline run parks the countdown...
    play()->setPlayMode(TWLMainGamePlayDataManager::kPlayModeOffline);
    play()->setText(MGPD_LIFE_KEY, "K1");
    finishRun();
    EXPECT_EQ(stored(kTaggedKey), "");
    EXPECT_FLOAT_EQ(restore()->getCountdown(), TWLSimpleRestoreManager::kParkedCountdown);
    // ...so a later online run writes nothing timed until its forced end.
    startOnlineRun("K2");
    play()->addRunTime(30.0f, true);
    play()->beginFever();
    EXPECT_EQ(stored(kTaggedKey), "");
    finishRun();
    ASSERT_TRUE(restore()->loadCheckpoint());
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K2");
    EXPECT_FLOAT_EQ(restore()->getCountdown(), TWLSimpleRestoreManager::kSaveInterval);
}

// Each player's store key carries its own id, so a result is seen only by the player who made it.
TEST_F(RestoreCheckpointTest, EachPlayerHasAKeyOfItsOwn) {
    finishRun();
    EXPECT_TRUE(restore()->hasUnsentResult());
    // Another player does not see it.
    accounttest::switchPlayer(VRKSocialLoginData::kLoginTypeFacebook, "fb43");
    EXPECT_FALSE(restore()->hasUnsentResult());
    EXPECT_EQ(restore()->getTaggedKey(), "RestoreResult_fb43ATX");
    // Neither does an offline player, whose key has no id.
    accounttest::switchPlayer(VRKSocialLoginData::kLoginTypeOffline, "fb42");
    EXPECT_FALSE(restore()->hasUnsentResult());
    // An offline player gets a key with no id, even with the same id string as before.
    EXPECT_EQ(restore()->getPlainKey(), "RestoreResult_");
    // An id that no store key could hold is written so that one can.
    accounttest::switchPlayer(VRKSocialLoginData::kLoginTypeFacebook, "a b@c");
    startOnlineRun("K3");
    finishRun();
    EXPECT_EQ(restore()->getTaggedKey(), "RestoreResult_a_20b_40cATX");
    EXPECT_TRUE(restore()->hasUnsentResult());
    accounttest::switchPlayer(VRKSocialLoginData::kLoginTypeFacebook, "fb42");
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K1");
}

// The lobby's check reports a kept result once per arming and never after the checkpoint is
// cleared.
TEST_F(RestoreCheckpointTest, TheLobbyChecksOncePerArming) {
    finishRun();
    EXPECT_TRUE(restore()->isPendingCheckArmed());
    // The check returns true once and disarms itself, so a second call returns false until
    // armPendingCheck().
    EXPECT_TRUE(restore()->checkPendingRestore());
    EXPECT_FALSE(restore()->checkPendingRestore());
    restore()->armPendingCheck();
    EXPECT_TRUE(restore()->checkPendingRestore());
    // Clearing removes both the tagged and the plain key.
    restore()->clearCheckpoint();
    restore()->armPendingCheck();
    EXPECT_FALSE(restore()->checkPendingRestore());
    EXPECT_EQ(stored(kTaggedKey), "");
    EXPECT_EQ(stored(kPlainKey), "");
}

// Clearing by life key removes the record only when the key matches the stored one.
TEST_F(RestoreCheckpointTest, OnlyTheRunsOwnAfterPlayClearsIt) {
    finishRun();
    restore()->clearCheckpointOf("K9");
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K1");
    restore()->clearCheckpointOf("K1");
    EXPECT_FALSE(restore()->loadCheckpoint());
    EXPECT_EQ(stored(kTaggedKey), "");
}

// A kept result is not overwritten by a later run; onNewRunRequested() reports it and arms the
// lobby check again.
TEST_F(RestoreCheckpointTest, ANewRunNeverReplacesAnUnsentResult) {
    // The after-play of K1 failed: its checkpoint is still there.
    finishRun();
    restore()->checkPendingRestore();
    // With K1 still stored, asking for a new run returns true.
    EXPECT_TRUE(restore()->onNewRunRequested());
    EXPECT_TRUE(restore()->isPendingCheckArmed());
    startOnlineRun("K2");
    play()->addScore(77);
    play()->addRunTime(3.0f, true);
    play()->finishRun();
    std::optional<Record> record = restore()->loadCheckpoint();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lifeKey, "K1");
    EXPECT_EQ(record->score, 1500);
    // K2's result reached the server; K1's still waits and is offered.
    restore()->clearCheckpointOf("K2");
    EXPECT_TRUE(restore()->checkPendingRestore());
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K1");

    // Once K1 is through, the next run starts with nothing kept.
    restore()->clearCheckpointOf("K1");
    // With nothing kept, asking for a new run returns false, and the next run stores its own
    // result.
    EXPECT_FALSE(restore()->onNewRunRequested());
    startOnlineRun("K3");
    finishRun();
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K3");
}

// A stored record that does not read as valid is removed from both keys when a new run is asked
// for.
TEST_F(RestoreCheckpointTest, ANewRunClearsWhatIsNotAValidResult) {
    // The play time of -4 is negative, which the record reader refuses.
    store(kTaggedKey, encryptPayloadWithTag("K1 1 2 3 -4 0"));
    store(kPlainKey, "left over");
    EXPECT_FALSE(restore()->onNewRunRequested());
    EXPECT_EQ(stored(kTaggedKey), "");
    EXPECT_EQ(stored(kPlainKey), "");
}

// A stored text changed by one character fails its check and counts as no record, so a later run
// may write over it.
TEST_F(RestoreCheckpointTest, AnAlteredRecordIsNoRecord) {
    finishRun();
    std::string text = stored(kTaggedKey);
    // Swaps the third character from the end between 'A' and 'B', so the text always differs from
    // what was stored.
    text[text.size() - 3] = text[text.size() - 3] == 'A' ? 'B' : 'A';
    store(kTaggedKey, text);
    EXPECT_FALSE(restore()->loadCheckpoint());
    EXPECT_FALSE(restore()->hasUnsentResult());
    // A run's save may replace it.
    startOnlineRun("K2");
    finishRun();
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K2");
}

// Reading record texts: the trailing number may be left out, while a missing field, a negative or
// too large play time, or a masked word that is not a 32-bit number or unmasks to a negative count
// makes the text invalid.
TEST_F(RestoreCheckpointTest, RecordTexts) {
    const std::string score = word(1500, TWLSimpleRestoreManager::kScoreMask);
    const std::string coins = word(40, TWLSimpleRestoreManager::kCoinsMask);
    const std::string exp = word(72, TWLSimpleRestoreManager::kExpMask);
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"K " + score + " " + coins + " " + exp + " 12 0", true},
        {"K " + score + " " + coins + " " + exp + " 12", true},
        {"K " + score + " " + coins + " " + exp + " -1 0", false},
        {"K " + score + " " + coins + " " + exp, false},
        {"", false},
        {"K x " + coins + " " + exp + " 12 0", false},
        // A masked word that unmasks to a negative count, or is no 32-bit word.
        {"K " + word(-1, TWLSimpleRestoreManager::kScoreMask) + " " + coins + " " + exp + " 12 0", false},
        {"K 99999999999 " + coins + " " + exp + " 12 0", false},
        {"K -5 " + coins + " " + exp + " 12 0", false},
        {"K " + score + " " + coins + " " + exp + " 99999999999 0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Record> record = TWLSimpleRestoreManager::readRecordText(c.text);
        EXPECT_EQ(record.has_value(), c.valid);
        if (record) {
            EXPECT_EQ(record->lifeKey, "K");
            EXPECT_EQ(record->score, 1500);
            EXPECT_EQ(record->coins, 40);
            EXPECT_EQ(record->exp, 72);
            EXPECT_EQ(record->playTime, 12);
        }
    }
    // The largest int as coins survives writing the record text and reading it back.
    Record record{"L", 0, 2147483647, 5, 0};
    EXPECT_EQ(TWLSimpleRestoreManager::readRecordText(TWLSimpleRestoreManager::makeRecordText(record))->coins,
              2147483647);
}

// The older form starts with "#", uses its own masks, is enciphered without a tag and is stored
// under the plain key.
TEST_F(RestoreCheckpointTest, TheOlderFormIsReadToo) {
    const std::string older = "#K0 " + word(900, TWLSimpleRestoreManager::kOlderScoreMask) + " " +
                              word(30, TWLSimpleRestoreManager::kOlderCoinsMask) + " " +
                              word(61, TWLSimpleRestoreManager::kOlderExpMask) + " 5 0";
    // Written under the plain key, which loadCheckpoint() also reads.
    store(kPlainKey, encryptPayload(older));
    std::optional<Record> record = restore()->loadCheckpoint();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->lifeKey, "K0");
    EXPECT_EQ(record->score, 900);
    EXPECT_EQ(record->coins, 30);
    EXPECT_EQ(record->exp, 61);
    EXPECT_EQ(record->playTime, 5);
    // It waits to be restored: the next run does not replace it. Clearing removes it.
    finishRun();
    EXPECT_EQ(restore()->loadCheckpoint()->lifeKey, "K0");
    restore()->clearCheckpoint();
    EXPECT_EQ(stored(kPlainKey), "");
    EXPECT_FALSE(restore()->loadCheckpoint());
}

}  // namespace
