/*
 * Checks the answers of the processor that handles the game's server paths locally for the offline
 * player. Each call builds a record from a path, a JSON parameter string and the final score
 * queued with it, then processes it. readAnswer decodes the result: the envelope's code and
 * message, plus the deciphered responseData flattened into member texts. The processor keeps its
 * state in user-default fields that tests seed and read with storeField and storedField, and it
 * reads the clock set by setClock. This lets life regeneration, tournament weeks and wallet
 * changes be traced case by case.
 */
#include <cstdint>
#include <map>
#include <string>

#include "tests/game/net/fakeserver/FakeServerFixture.h"
#include "game/foundation/JsonDocument.h"
#include "game/foundation/PayloadCipher.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "game/net/FakeServerRecord.h"
#include "tests/support/EngineState.h"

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

// Parses the envelope, deciphers responseData and parses that text again. Each top-level data
// member is kept as its text, so nested values such as lists are compared through dataJson
// instead.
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
        // The record's answer stays empty when the processor has no handler for the path.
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
    // One life returns per 480 s from the restore time. With 3 lives restored at 1000 s and the
    // clock at 2000 s, 1000 s holds two whole periods: 5 lives, restored at 1000 + 960 = 1960 s.
    // Full or overfull counts report 0 and keep the stored time.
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
        // In the capped case, 6000 s is ten periods past 1000 s; the count stops at 5 but the time
        // moves to 1000 + 4800 = 5800 s. Missing or non-numeric fields read as 0, so four periods
        // from 0 give 4 lives at 1920 s.
        processor.refreshLives(TWLHttpFakeServerProcessor::kUserKey, &count, &restored);
        EXPECT_EQ(count, c.expectedCount);
        EXPECT_EQ(restored, c.reportedMillis);
        // The refreshed values are written back, so the next refresh starts from them.
        EXPECT_EQ(storedField("lifeCount"), std::to_string(c.expectedCount));
        EXPECT_EQ(storedField("lifeRestoredTime"), c.storedRestored);
    }
}

TEST_F(FakeServerAnswersTest, TheDefaultUserInformationIsTheOfflinePlayersRecord) {
    storeField("lifeCount", "3");
    storeField("lifeRestoredTime", "1000000");
    storeField("lv", "7");
    // The ampersand and quotes must survive the JSON round trip unchanged.
    storeField("nickName", "Runner & \"Co\"");
    storeField("currentScore", "1500");
    storeField("allTimeHighScore", "2500");
    const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kDefaultUserInfoPath));
    EXPECT_EQ(read.codeKind, 1) << "the code is a JSON string";
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.message, "COMPLETE");
    // Members that were not seeded come out as the constants listed, and stored ones pass through.
    // The lives appear already refreshed: 3 restored at 1000 s become 5 at 1960 s, as at a clock
    // of 2000 s.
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
    // The refresh done while answering was also stored.
    EXPECT_EQ(storedField("lifeCount"), "5");
    EXPECT_EQ(storedField("lifeRestoredTime"), "1960000");
}

TEST_F(FakeServerAnswersTest, ARunStartCostsALifeAndIsRefusedWithoutOne) {
    struct Case {
        const char* name;
        const char* count;
        const char* restoredMillis;
        const char* code;
        const char* storedCount;
        const char* storedRestored;
    };
    const Case cases[] = {
        // Full lives: regeneration counts from this run's start.
        {"full", "5", "777000", "200", "4", "2000000"},
        {"three", "3", "1900000", "200", "2", "1900000"},
        {"the last one", "1", "1900000", "200", "0", "1900000"},
        // The server's own count holds, whatever the game shows.
        {"none left", "0", "1900000", "400", "0", "1900000"},
        {"none left, but two have come back since", "0", "1000000", "200", "1", "1960000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeField("lifeCount", c.count);
        storeField("lifeRestoredTime", c.restoredMillis);
        // The refresh runs before the cost. Zero lives restored at 1000 s regain two by 2000 s,
        // and spending one leaves 1 with a restore time of 1960 s. A full count restarts
        // regeneration at 2000 s, and zero with nothing regained answers 400 and changes nothing.
        const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kBeforePlayPath));
        EXPECT_EQ(read.code, c.code);
        if (std::string(c.code) == "200") {
            EXPECT_EQ(read.data,
                      (std::map<std::string, std::string>{{"vorbelKey", "vorbelKey"}, {"resultSliver", "0"}}));
        } else {
            EXPECT_EQ(read.message, "NO_LIFE");
            EXPECT_TRUE(read.data.empty());
        }
        EXPECT_EQ(storedField("lifeCount"), c.storedCount);
        EXPECT_EQ(storedField("lifeRestoredTime"), c.storedRestored);
    }
}

TEST_F(FakeServerAnswersTest, ARunEndKeepsTheBestScore) {
    storeField("currentScore", "1500");
    // What the play data says at answer time does not count: only the score queued with the record.
    reactions.finalScore = 9000;
    // 1200 is below the stored 1500, so the best stays; 1800 replaces it below.
    ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kAfterPlayPath, 1200));
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.message, "COMPLETE");
    // A run end answers with empty data.
    EXPECT_EQ(read.dataJson, "{}");
    EXPECT_EQ(storedField("currentScore"), "1500");
    read = readAnswer(answer(TWLHttpFakeServerProcessor::kAfterPlayPath, 1800));
    EXPECT_EQ(storedField("currentScore"), "1800");
    // Kept in the store's file, not only in memory.
    engine::GEUserDefault::purgeSharedUserDefault();
    EXPECT_EQ(storedField("currentScore"), "1800");
}

TEST_F(FakeServerAnswersTest, TheWeeksScoreBelongsToItsTournamentWeekAndTheBestOfAllIsKept) {
    // Wednesday 10 June 2026, noon UTC; its tournament week ends on Monday 15 June at 00:00.
    constexpr double kWednesday = 1781092800.0;
    constexpr double kMonday = 1781481600.0;
    struct Step {
        const char* name;
        double clock;
        int runScore;  // a run ends with it; -1: the record is read
        const char* weekScore;
        const char* bestScore;
    };
    // currentScore is the best score of the tournament week the clock is in, and it drops to 0
    // once a read finds that week over. allTimeHighScore only grows.
    const Step steps[] = {
        {"a run", kWednesday, 1500, "1500", "1500"},
        {"a lower run the same week", kWednesday + 3600.0, 1200, "1500", "1500"},
        {"the week's last second", kMonday - 1.0, -1, "1500", "1500"},
        {"the next week begins", kMonday, -1, "0", "1500"},
        {"a lower run in the new week is its best", kMonday + 60.0, 900, "900", "1500"},
        {"the second week's Thursday", kWednesday + 8 * 86400.0, -1, "900", "1500"},
        {"a new best of all", kWednesday + 8 * 86400.0, 2000, "2000", "2000"},
        // A clock set back finds the week of the score still running.
        {"the clock set back", kWednesday, -1, "2000", "2000"},
        {"a start two weeks on", kWednesday + 22 * 86400.0, -1, "0", "2000"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        setClock(step.clock);
        // A run score is posted at the step's clock. A step with -1 reads the record instead, and
        // that read is where an ended week is noticed.
        if (step.runScore >= 0) {
            EXPECT_EQ(readAnswer(answer(TWLHttpFakeServerProcessor::kAfterPlayPath, step.runScore)).code, "200");
        } else {
            const ReadAnswer record = readAnswer(answer(TWLHttpFakeServerProcessor::kDefaultUserInfoPath));
            EXPECT_EQ(record.data.at("currentScore"), step.weekScore);
            EXPECT_EQ(record.data.at("allTimeHighScore"), step.bestScore);
        }
        // What the next start reads from the store's file.
        engine::GEUserDefault::purgeSharedUserDefault();
        // Purging first makes these reads come from the file, so each step's outcome was stored
        // and not only held in memory.
        EXPECT_EQ(storedField("currentScore"), step.weekScore);
        EXPECT_EQ(storedField("allTimeHighScore"), step.bestScore);
    }
}

TEST_F(FakeServerAnswersTest, RewardsFillTheOfflineWalletThatTheRecordShows) {
    const ReadAnswer reward = readAnswer(answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0,
                                                R"({"amount":"30","fromWhere":"level reward"})"));
    EXPECT_EQ(reward.code, "200");
    // The answer echoes only the amount added and drops fromWhere.
    EXPECT_EQ(reward.dataJson, R"({"amount":"30"})");
    answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, R"({"amount":"12"})");
    answer(TWLHttpFakeServerProcessor::kGemRewardPath, 0, R"({"amount":"4"})");
    // Coins are 30 + 12 = 42; gems start from 4.
    EXPECT_EQ(storedField("coin"), "42");
    EXPECT_EQ(storedField("gem"), "4");
    // Nonsense amounts never take the wallet below none nor past the int
    // range, and the answer says what was really added.
    EXPECT_EQ(readAnswer(answer(TWLHttpFakeServerProcessor::kGemRewardPath, 0, R"({"amount":"-90"})")).dataJson,
              R"({"amount":"-4"})");
    // Asked for -90 with 4 gems, only 4 could go, so the answer said -4 and the wallet is now 0.
    EXPECT_EQ(storedField("gem"), "0");
    answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, R"({"amount":"99999999999999999999"})");
    // A 20-digit amount saturates the wallet at 2147483647, the int maximum.
    EXPECT_EQ(storedField("coin"), "2147483647");
    // Unparsable parameters add nothing and answer an amount of 0.
    EXPECT_EQ(readAnswer(answer(TWLHttpFakeServerProcessor::kCoinRewardPath, 0, "not json")).dataJson,
              R"({"amount":"0"})");
    EXPECT_EQ(storedField("coin"), "2147483647");

    // The record reads the wallet from the stored fields: 42 coins just stored and 0 gems left
    // from above.
    storeField("coin", "42");
    const ReadAnswer record = readAnswer(answer(TWLHttpFakeServerProcessor::kDefaultUserInfoPath));
    EXPECT_EQ(record.data.at("coin"), "42");
    EXPECT_EQ(record.data.at("gem"), "0");
}

TEST_F(FakeServerAnswersTest, ARewardedVideoIsWorthWhatTheServerGrantsForItsZone) {
    struct Case {
        const char* origin;
        const char* path;
        const char* field;
        int granted;
    };
    // The origin text picks the grant and the requested 5000 is ignored: 20 coins, 2 gems, and 10
    // coins on the coin path for the life shop.
    const Case cases[] = {
        {"AdColony - Coin Shop", TWLHttpFakeServerProcessor::kCoinRewardPath, "coin", 20},
        {"AdColony - Gem Shop", TWLHttpFakeServerProcessor::kGemRewardPath, "gem", 2},
        {"AdColony - Life Shop", TWLHttpFakeServerProcessor::kCoinRewardPath, "coin", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        storeField(c.field, "100");
        const ReadAnswer read =
            readAnswer(answer(c.path, 0, std::string(R"({"amount":"5000","fromWhere":")") + c.origin + R"("})"));
        EXPECT_EQ(read.code, "200");
        EXPECT_EQ(read.data.at("amount"), std::to_string(c.granted));
        EXPECT_EQ(storedField(c.field), std::to_string(100 + c.granted));
    }
    // Origins match case-sensitively, so a lowercase origin is worth 0.
    EXPECT_EQ(TWLHttpFakeServerProcessor::videoRewardOfOrigin("adcolony - coin shop"), 0);
}

// The offline shop over a catalogue table of the test's own.
class OfflineShopAnswersTest : public FakeServerAnswersTest {
protected:
    void SetUp() override {
        FakeServerAnswersTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The table sits under default/ in a temporary resource root. Adding "default" to the
        // directory list is what lets the processor find kStuffTableFile there.
        resources.write(std::string("default/") + TWLHttpFakeServerProcessor::kStuffTableFile, R"({
            "401": {"stuffType": "I", "buyType": 2, "price": 10, "slotPriority": 1, "qty": 1000, "stuffStatus": 1},
            "2": {"stuffType": "C", "buyType": 1, "price": 3000, "slotPriority": 1, "qty": 1, "stuffStatus": 1},
            "301": {"stuffType": "L", "buyType": 2, "price": 3, "slotPriority": 1, "qty": 2, "stuffStatus": 1},
            "902": {"stuffType": "J", "buyType": 9, "price": 1, "slotPriority": 1, "qty": 1, "stuffStatus": 0}})");
        engine::PlatformDirectories::setResourceRoot(resources.path());
        engine::ResourceDirectoryList::getInstance()->add("default");
    }
    void TearDown() override {
        testsupport::forgetFilesAndStores();
        FakeServerAnswersTest::TearDown();
    }
    // Parameters carry the item's seq and the price the game shows; both must match the catalogue.
    ReadAnswer buy(const std::string& seq, const std::string& price) {
        return readAnswer(answer(TWLHttpFakeServerProcessor::kBuyStuffPath, 0,
                                 R"({"stuffSeq":")" + seq + R"(","price":")" + price + R"("})"));
    }

    testsupport::TemporaryFolder resources;
};

TEST_F(OfflineShopAnswersTest, TheCatalogueListsEveryItemOfTheTable) {
    const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kStuffListPath));
    EXPECT_EQ(read.code, "200");
    // Items come in ascending seq order rather than the table's order, with every value as text,
    // including the item with status 0.
    EXPECT_EQ(read.dataJson,
              R"({"stuffList":[)"
              R"({"seq":"2","stuffType":"C","buyType":"1","price":"3000",)"
              R"("slotPriority":"1","qty":"1","stuffStatus":"1"},)"
              R"({"seq":"301","stuffType":"L","buyType":"2","price":"3",)"
              R"("slotPriority":"1","qty":"2","stuffStatus":"1"},)"
              R"({"seq":"401","stuffType":"I","buyType":"2","price":"10",)"
              R"("slotPriority":"1","qty":"1000","stuffStatus":"1"},)"
              R"({"seq":"902","stuffType":"J","buyType":"9","price":"1",)"
              R"("slotPriority":"1","qty":"1","stuffStatus":"0"}]})");
}

TEST_F(OfflineShopAnswersTest, ItSellsWhatTheCatalogueNamesAtItsPriceFromTheWallet) {
    storeField("gem", "13");
    storeField("coin", "500");
    storeField("lifeCount", "2");
    storeField("lifeRestoredTime", "1999000");
    ReadAnswer read = buy("401", "10");
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(read.data, (std::map<std::string, std::string>{{"remainderCoin", "1500"}, {"remainderGem", "3"}}));
    // Item 301 costs the last 3 gems and adds its qty of 2 to the 2 stored lives, making 4.
    read = buy("301", "3");
    EXPECT_EQ(read.code, "200");
    EXPECT_EQ(storedField("lifeCount"), "4");
    EXPECT_EQ(storedField("gem"), "0");

    struct Refusal {
        const char* seq;
        const char* price;
        const char* message;
    };
    // Every refusal answers 400 with empty data and leaves both currencies as they were.
    const Refusal refusals[] = {
        {"401", "10", "NOT_ENOUGH_MONEY"},  // the gems are gone
        {"2", "0", "NOT_ENOUGH_MONEY"},     // not at the catalogue's price
        {"2", "3000", "NOT_ENOUGH_MONEY"},  // 1500 coins
        {"902", "1", "NOT_ENOUGH_MONEY"},   // a currency the server does not know
        {"7", "0", "UNKNOWN_STUFF"},        // free, but not for sale
        {"", "0", "UNKNOWN_STUFF"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.seq) + " for " + r.price);
        read = buy(r.seq, r.price);
        EXPECT_EQ(read.code, "400");
        EXPECT_EQ(read.message, r.message);
        EXPECT_EQ(read.dataJson, "{}");
        EXPECT_EQ(storedField("coin"), "1500");
        EXPECT_EQ(storedField("gem"), "0");
    }
}

TEST_F(FakeServerAnswersTest, WithoutACatalogueTheOfflineShopSellsNothing) {
    storeField("coin", "500");
    // Without the table, neither a priced item nor a free unknown seq is sold; coins stay at 500
    // and the list is empty.
    for (const char* item : {R"({"stuffSeq":"103","price":"300"})", R"({"stuffSeq":"7","price":"0"})"}) {
        SCOPED_TRACE(item);
        const ReadAnswer read = readAnswer(answer(TWLHttpFakeServerProcessor::kBuyStuffPath, 0, item));
        EXPECT_EQ(read.code, "400");
        EXPECT_EQ(read.dataJson, "{}");
    }
    EXPECT_EQ(storedField("coin"), "500");
    EXPECT_EQ(readAnswer(answer(TWLHttpFakeServerProcessor::kStuffListPath)).dataJson, R"({"stuffList":[]})");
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
    // Known names without a handler, an empty path, a trailing slash and a full URL all get an
    // empty answer, so matching is exact on the path text.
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
