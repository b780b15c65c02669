/*
 * Checks that each fake-server answer which changes several stored fields puts all of them on disk
 * in one write. For each case the parent stores the starting fields, flushes user defaults and
 * reruns this test binary filtered to the child test, passing the path, parameters and final score
 * through environment variables. The child points its data and resource folders at the parent's,
 * fixes the clock, installs a hook that kills the process with SIGKILL once the user-default file
 * is written, and processes one record. The parent then reloads user defaults and expects every
 * changed field at its new value.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/game/net/fakeserver/FakeServerFixture.h"
#include "engine/platform/PlatformDirectories.h"
#include "engine/platform/ResourceDirectoryList.h"
#include "engine/platform/linux/AtomicFileWriter.h"
#include "game/foundation/GameSettings.h"
#include "game/net/FakeServerRecord.h"
#include "game/net/StoreReceipt.h"

using namespace VRKLibrary;
using nettest::FakeServerFixture;

namespace {

// What the child answers, and where: set by the parent test for its child.
constexpr char kHomeVariable[] = "KILLED_ANSWER_HOME";
constexpr char kPathVariable[] = "KILLED_ANSWER_PATH";
constexpr char kParametersVariable[] = "KILLED_ANSWER_PARAMETERS";
constexpr char kResourcesVariable[] = "KILLED_ANSWER_RESOURCES";
// The final score as decimal text, read back with atoi.
constexpr char kScoreVariable[] = "KILLED_ANSWER_SCORE";

// Base64 with '=' padding, three bytes to four characters; one byte left over gives two characters
// and "==", and an empty input gives an empty string.
std::string base64(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The group holds up to 24 bits, first byte highest; bytes past the end count as zero.
        unsigned int group = static_cast<unsigned char>(bytes[i]) << 16;
        group |= left > 1 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0;
        group |= left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

// The offline server answering in a process of its own, killed (SIGKILL) the
// moment the store's file is first written while it answers. Whatever the
// answer changes must be on disk then, all of it.
class KilledAnswerTest : public FakeServerFixture {
protected:
    void SetUp() override {
        FakeServerFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The offline server sells real-money packs only while no game server is set.
        writeSettings("", extraSettings());
        // Two stuff entries, 401 priced 10 with qty 1000 and 301 priced 3 with qty 2, used by the
        // purchase cases.
        resources.write(std::string("default/") + TWLHttpFakeServerProcessor::kStuffTableFile, R"({
            "401": {"stuffType": "I", "buyType": 2, "price": 10, "slotPriority": 1, "qty": 1000, "stuffStatus": 1},
            "301": {"stuffType": "L", "buyType": 2, "price": 3, "slotPriority": 1, "qty": 2, "stuffStatus": 1}})");
        // Maps the receipt's product id to an item of amount 10.
        resources.write(std::string("default/") + TWLHttpFakeServerProcessor::kCashItemTableFile,
                        R"({"701": {"productId": "runner.gems.10", "itemType": "G", "amount": 10}})");
    }

    // Runs the answer in the child, which must die by the kill.
    void answerAndKill(const std::string& path, const std::string& parameters, int finalScore) {
        // Flushing puts the parent's fields on disk for the child; purging drops the parent's
        // cached copy.
        engine::GEUserDefault::sharedUserDefault()->flush();
        engine::GEUserDefault::purgeSharedUserDefault();
        // The filter runs only the child test in the new process.
        const int status = testsupport::runThisBinary(
            "KilledAnswerChild.*", {std::string(kHomeVariable) + "=" + data.path(),
                                    std::string(kPathVariable) + "=" + path,
                                    std::string(kParametersVariable) + "=" + parameters,
                                    std::string(kResourcesVariable) + "=" + resources.path(),
                                    std::string(kScoreVariable) + "=" + std::to_string(finalScore)});
        // Only death by SIGKILL counts: any other end means the hook never fired.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child wrote nothing: " << status;
        // What the next start reads.
        engine::GEUserDefault::purgeSharedUserDefault();
    }

    // Holds the tables the child loads as its resource root.
    testsupport::TemporaryFolder resources;
};

TEST_F(KilledAnswerTest, EveryChangeOfAnAnswerReachesTheDiskInOneWrite) {
    struct Case {
        const char* name;
        std::string path;
        std::string parameters;
        int finalScore;
        std::vector<std::pair<const char*, std::string>> before;
        std::vector<std::pair<const char*, std::string>> after;
    };
    // A signed receipt for the gem product, passed base64-encoded as the purchase parameter.
    StoreReceipt receipt;
    receipt.transactionId = "555";
    receipt.productId = "runner.gems.10";
    receipt.purchaseMillis = 1000;
    // Each case stores its before values, runs one answer in a child and expects its after values;
    // for stuff 401 at price 10 that is gems 13 to 3 and coins 500 to 1500.
    const Case cases[] = {
        {"a real-money pack is credited and its transaction marked together",
         TWLHttpFakeServerProcessor::kBuyCashItemPath,
         R"({"receipt":")" + base64(receipt.sign()) + R"("})", 0,
         {{"gem", "0"}, {"creditedTransactions", ""}},
         {{"gem", "10"}, {"creditedTransactions", "555"}}},
        {"an item's gems go with the item given", TWLHttpFakeServerProcessor::kBuyStuffPath,
         R"({"stuffSeq":"401","price":"10"})", 0,
         {{"gem", "13"}, {"coin", "500"}},
         {{"gem", "3"}, {"coin", "1500"}}},
        {"a life pack's gems go with the lives given", TWLHttpFakeServerProcessor::kBuyStuffPath,
         R"({"stuffSeq":"301","price":"3"})", 0,
         {{"gem", "13"}, {"lifeCount", "5"}},
         {{"gem", "10"}, {"lifeCount", "7"}}},
        {"a run's life is taken with the restore time moved", TWLHttpFakeServerProcessor::kBeforePlayPath, "{}", 0,
         {{"lifeCount", "5"}, {"lifeRestoredTime", "0"}},
         {{"lifeCount", "4"}, {"lifeRestoredTime", "2000000"}}},
        // The clock's 2000 seconds lie in the week that ends on Monday 5 January 1970.
        {"a run's score goes into the week's and the best of all with the new week's mark",
         TWLHttpFakeServerProcessor::kAfterPlayPath, "{}", 1800,
         {{"currentScore", "2500"}, {"allTimeHighScore", "900"}, {"currentScoreWeekEnd", "1000"}},
         {{"currentScore", "1800"}, {"allTimeHighScore", "1800"}, {"currentScoreWeekEnd", "345600000"}}},
    };
    // Cases share one data folder, so each starts from what the previous child left plus its own
    // before values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [field, value] : c.before) {
            storeField(field, value);
        }
        answerAndKill(c.path, c.parameters, c.finalScore);
        // A child that did not die as expected ends the test.
        if (HasFatalFailure()) {
            return;
        }
        for (const auto& [field, value] : c.after) {
            EXPECT_EQ(storedField(field), value) << field;
        }
    }
}

// The child of the test above: skipped in a normal run.
TEST(KilledAnswerChild, AnswersAndIsKilledAtTheFirstWrite) {
    const char* home = std::getenv(kHomeVariable);
    // Without the variable this is a normal run, not a child.
    if (home == nullptr) {
        GTEST_SKIP() << "runs only as the child of KilledAnswerTest";
    }
    // The parent's data folder, so the child reads the fields the parent flushed.
    engine::PlatformDirectories::setDataHome(home);
    engine::PlatformDirectories::setResourceRoot(std::getenv(kResourcesVariable));
    engine::ResourceDirectoryList::getInstance()->add("default");
    GameSettings::getInstance()->reload();
    // The clock as the parent's: 2000 seconds.
    engine::GEDictionary* time = engine::GEDictionary::create();
    time->setObject(engine::GEString::create("2000000"), "timeMillis");
    time->setObject(engine::GEString::create("9000000000"), "nextResetTime");
    ASSERT_TRUE(TWLTimeManager::getInstance()->applyServerTime(time));
    // The hook kills the process right after the first write of the user-default file, so the disk
    // holds only what that one write contained.
    engine::AtomicFileWriter::setWrittenHook([](const char* path) {
        if (std::strstr(path, engine::GEUserDefault::kFileName) != nullptr) {
            raise(SIGKILL);
        }
    });
    TWLHttpFakeServerProcessor processor;
    // Path, parameters, key "7", an empty answer and the parent's final score.
    FakeServerRecord record{std::getenv(kPathVariable), std::getenv(kParametersVariable), "7", "",
                            std::atoi(std::getenv(kScoreVariable))};
    processor.process(&record);
    // Reached only if processing never wrote the user-default file.
    ADD_FAILURE() << "the answer wrote nothing: " << record.answer;
}

}  // namespace
