#include <cstdint>
#include <map>
#include <string>

#include "tests/game/net/fakeserver/FakeServerFixture.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "game/net/FakeServerRecord.h"

using namespace VRKLibrary;
using nettest::FakeServerFixture;

namespace {

// An answer as the game reads it: the envelope's members and the deciphered data.
struct ReadAnswer {
    int codeKind = -1;  // the JSON kind of "responseCode"
    std::string code;
    std::string message;
    std::string dataJson;
    std::map<std::string, std::string> data;
};

ReadAnswer readAnswer(const std::string& answer) {
    ReadAnswer read;
    JsonDocument envelope = JsonDocument::parse(answer.c_str());
    JsonHandle* code = jsonChildNamed(envelope.get(), "responseCode");
    read.codeKind = jsonNodeKind(code);
    read.code = jsonNodeText(code);
    read.message = jsonNodeText(jsonChildNamed(envelope.get(), "responseMessage"));
    read.dataJson = decryptPayload(jsonNodeText(jsonChildNamed(envelope.get(), "responseData")));
    JsonDocument data = JsonDocument::parse(read.dataJson.c_str());
    for (int i = 0; i < jsonChildCount(data.get()); ++i) {
        JsonHandle* member = jsonChildAt(data.get(), i);
        read.data[jsonNodeName(member)] = jsonNodeText(member);
    }
    return read;
}

class FakeServerAnswersTest : public FakeServerFixture {
protected:
    // The final score is the one the record was queued with.
    std::string answer(const std::string& path, int finalScore = 0, const std::string& parameters = "{}") {
        FakeServerRecord record{path, parameters, "7", "", finalScore};
        processor.process(&record);
        return record.answer;
    }

    TWLHttpFakeServerProcessor processor;
};

TEST_F(FakeServerAnswersTest, LivesComeBackOneEvery480SecondsUpToFive) {
    struct Case {
        const char* name;
        const char* count;
        const char* restoredMillis;
        double now;
        int expectedCount;
        std::int64_t reportedMillis;  // 0 when the lives were full
        const char* storedRestored;
    };
    const Case cases[] = {
        {"two periods", "3", "1000000", 2000.0, 5, 1960000, "1960000"},
        {"full lives leave the time alone", "5", "777000", 2000.0, 5, 0, "777000"},
        {"more than five", "9", "777000", 2000.0, 5, 0, "777000"},
        {"capped, the time still moves by whole periods", "4", "1000000", 6000.0, 5, 5800000, "5800000"},
        {"part of a period gives nothing", "2", "1000000", 1479.0, 2, 1000000, "1000000"},
        // A restore time ahead of the clock counts from now: no life is taken.
        {"restore time in the future", "2", "3000000", 2000.0, 2, 2000000, "2000000"},
        // A count below zero on the device is no count at all.
        {"negative stored count", "-3", "1100000", 2000.0, 1, 1580000, "1580000"},
        {"nothing stored yet", "", "", 2000.0, 4, 1920000, "1920000"},
        {"not numbers", "abc", "x", 2000.0, 4, 1920000, "1920000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setClock(c.now);
        storeField("lifeCount", c.count);
        storeField("lifeRestoredTime", c.restoredMillis);
        int count = -1;
        std::int64_t restored = -1;
        processor.refreshLives(TWLHttpFakeServerProcessor::kUserKey, &count, &restored);
        EXPECT_EQ(count, c.expectedCount);
        EXPECT_EQ(restored, c.reportedMillis);
        EXPECT_EQ(storedField("lifeCount"), std::to_string(c.expectedCount));
        EXPECT_EQ(storedField("lifeRestoredTime"), c.storedRestored);
    }
}

TEST_F(FakeServerAnswersTest, TheDefaultUserInformationIsTheOfflinePlayersRecord) {
    storeField("lifeCount", "3");
    storeField("lifeRestoredTime", "1000000");
    storeField("lv", "7");
    storeField("nickName", "Runner & \"Co\"");
    storeField("currentScore", "1500");
    storeField("allTimeHighScore", "2500");
    const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kDefaultUserInfoPath));
    EXPECT_EQ(read.codeKind, 1) << "the code is a JSON string";
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.message, "COMPLETE");
    const std::map<std::string, std::string> expected = {
        {"memberSeq", "1"},
        {"gem", "0"},
        {"coin", "0"},
        {"exp", "0"},
        {"currentRank", "1"},
        {"mailBoxCount", "0"},
        {"lastUsedCharacterSeq", "1"},
        {"lastUsedPetSeq", "101"},
        {"lastUsedMagicItemSeq1", "0"},
        {"lastUsedMagicItemSeq2", "0"},
        {"lastUsedMagicItemSeq3", "0"},
        {"lastGetGameRewardTime", "0"},
        {"receiveFriendPassedNotification", "0"},
        {"lv", "7"},
        {"nickName", "Runner & \"Co\""},
        {"currentScore", "1500"},
        {"allTimeHighScore", "2500"},
        {"picture", ""},
        {"lifeCount", "5"},
        {"lifeRestoredTime", "1960000"},
    };
    EXPECT_EQ(read.data, expected);
    EXPECT_EQ(storedField("lifeCount"), "5");
    EXPECT_EQ(storedField("lifeRestoredTime"), "1960000");
}

TEST_F(FakeServerAnswersTest, ARunStartCostsALifeAndNeverStoresLessThanNone) {
    struct Case {
        const char* name;
        const char* count;
        const char* restoredMillis;
        const char* storedCount;
        const char* storedRestored;
    };
    const Case cases[] = {
        // Full lives: regeneration counts from this run's start.
        {"full", "5", "777000", "4", "2000000"},
        {"three", "3", "1900000", "2", "1900000"},
        {"none left", "0", "1900000", "0", "1900000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeField("lifeCount", c.count);
        storeField("lifeRestoredTime", c.restoredMillis);
        const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kBeforePlayPath));
        EXPECT_EQ(read.code, "200");
        EXPECT_EQ(read.data, (std::map<std::string, std::string>{{"vorbelKey", "vorbelKey"}, {"resultSliver", "0"}}));
        EXPECT_EQ(storedField("lifeCount"), c.storedCount);
        EXPECT_EQ(storedField("lifeRestoredTime"), c.storedRestored);
    }
}

TEST_F(FakeServerAnswersTest, ARunEndKeepsTheBestScore) {
    storeField("currentScore", "1500");
    // What the play data says at answer time does not count: only the score queued with the record.
    hooks.finalScore = 9000;
    ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kAfterPlayPath, 1200));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.message, "COMPLETE");
    EXPECT_EQ(read.dataJson, "{}");
    EXPECT_EQ(storedField("currentScore"), "1500");
    read = readAnswer(answer(TWLHttpFakeServerProcessor::kAfterPlayPath, 1800));
    EXPECT_EQ(storedField("currentScore"), "1800");
    // Kept in the store's file, not only in memory.
    engine::GEUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(storedField("currentScore"), "1800");
}

TEST_F(FakeServerAnswersTest, RewardsFillTheOfflineWalletThatTheRecordShows) {
    const ReadAnswer reward = readAnswer(answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0,
                                                R"({"amount":"30","fromWhere":"video"})"));
    EXPECT_EQ(reward.code, "200");
    EXPECT_EQ(reward.dataJson, "{}");
    answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, R"({"amount":"12"})");
    answer(TWLHttpFakeServerProcessor::kGemRewardPath, 0, R"({"amount":"4"})");
    EXPECT_EQ(storedField("coin"), "42");
    EXPECT_EQ(storedField("gem"), "4");
    // Nonsense amounts never take the wallet below none nor past the int range.
    answer(TWLHttpFakeServerProcessor::kGemRewardPath, 0, R"({"amount":"-90"})");
    EXPECT_EQ(storedField("gem"), "0");
    answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, R"({"amount":"99999999999999999999"})");
    EXPECT_EQ(storedField("coin"), "2147483647");
    answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, "not json");
    EXPECT_EQ(storedField("coin"), "2147483647");

    storeField("coin", "42");
    const ReadAnswer record = readAnswer(answer(TWLHttpFakeServerProcessor::kDefaultUserInfoPath));
    EXPECT_EQ(record.data.at("coin"), "42");
    EXPECT_EQ(record.data.at("gem"), "0");
}

TEST_F(FakeServerAnswersTest, TheOfflineShopSellsOnlyWhatIsFree) {
    storeField("coin", "500");
    ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kBuyStuffPath, 0,
                                        R"({"stuffSeq":"103","price":"300"})"));
    EXPECT_EQ(read.code, "400");
    EXPECT_EQ(read.dataJson, "{}");
    EXPECT_EQ(storedField("coin"), "500");
    read = readAnswer(answer(TWLHttpFakeServerProcessor::kBuyStuffPath, 0, R"({"stuffSeq":"7","price":"0"})"));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.data, (std::map<std::string, std::string>{{"remainderCoin", "500"}, {"remainderGem", "0"}}));
}

TEST_F(FakeServerAnswersTest, TheOfflinePlayerHasNoMailAndNoWinners) {
    ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kMailListPath));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.dataJson, R"({"mailList":[]})");
    read = readAnswer(answer(TWLHttpFakeServerProcessor::kLastWeekWinnersPath));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.dataJson, "{}");
}

TEST_F(FakeServerAnswersTest, OtherPathsGetNoAnswer) {
    for (const char* path : {"member/myInventoryItem.vq", "game/sendLife.vq", "game/acceptLife.vq",
                             "member/migrationCheck.vq", "member/migrationToFacebook.vq",
                             "member/guestDefaultUserInfo.vq", "check/serverTime.vq", "",
                             "member/defaultUserInfo.vq/", "http://127.0.0.1:1/member/defaultUserInfo.vq"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(answer(path), "");
    }
    // Only the slash-led form reaches the inventory handler.
    const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kInventoryPath));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.dataJson, R"({"stuffSeq":["1","2","3","4","5","101","102","103","104","105"]})");
}

}  // namespace
