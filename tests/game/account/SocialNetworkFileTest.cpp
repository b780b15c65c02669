#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/GEFileUtils.h"
#include "game/account/SocialNetworkData.h"
#include "tests/game/account/SocialNetworkFixture.h"
#include "tests/support/UnprivilegedFileAccess.h"

using VRKLibrary::LocalSocialNetwork;
using VRKLibrary::SocialNetworkData;

namespace {

// What a player wrote by hand: their own name, a friend and a request waiting.
constexpr char kWritten[] =
    R"({"me": {"id": "100000000000009", "name": "Mia"},
 "friends": [{"id": "100000000000002", "name": "Ann", "installed": true}],
 "appRequests": ["500000000000001"]})";

// The local social network's own file in the data home, as the game runs it:
// the engine's file reads stay quiet, the network's lines are the only word.
class SocialNetworkFileTest : public accounttest::SocialNetworkFixture {
protected:
    void SetUp() override {
        SocialNetworkFixture::SetUp();
        engine::GEFileUtils::setPopupNotify(false);
    }
    void TearDown() override {
        SocialNetworkFixture::TearDown();
    }

    std::string path() const { return data / LocalSocialNetwork::kFileName; }

    // A posted score: the network writes its file when it may.
    static void postScore(int score) {
        bool answered = false;
        network()->graphRequest(network()->makeAccessToken(), "me/scores", {{"score", std::to_string(score)}},
                                "POST", [&answered](bool ok, const std::string&) { answered = ok; });
        deliver();
        EXPECT_TRUE(answered);
    }
};

// A file that is there but cannot be opened is no missing file: the next
// save must not put the default player over the player's friends.
TEST_F(SocialNetworkFileTest, AFileThatCannotBeOpenedIsSetAsideBeforeTheNextSave) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        // The set-aside file still holds what the player wrote (a link holds nothing).
        bool bytesKept;
    };
    const Case cases[] = {
        {"no read permission",
         [](const std::string& file) {
             std::ofstream(file) << kWritten;
             ::chmod(file.c_str(), 0);
         },
         true},
        {"a link to itself", [](const std::string& file) { ::symlink(LocalSocialNetwork::kFileName, file.c_str()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        std::filesystem::remove(path());
        std::filesystem::remove(path() + ".unreadable-1");
        c.make(path());
        testing::internal::CaptureStdout();
        {
            testsupport::UnprivilegedFileAccess asAPlayer;
            ASSERT_FALSE(std::ifstream(path()).is_open()) << "the file must not open for this test";
            EXPECT_EQ(network()->data().userId, SocialNetworkData::kDefaultUserId);
            postScore(77);
        }
        const std::string log = testing::internal::GetCapturedStdout();
        const std::string said =
            "social network: " + path() + " cannot be read; kept it as " + path() + ".unreadable-1";
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_EQ(testsupport::occurrences(log, "\n"), 1u) << "one line\n" << log;
        if (c.bytesKept) {
            EXPECT_EQ(data.read(std::string(LocalSocialNetwork::kFileName) + ".unreadable-1"), kWritten);
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(path() + ".unreadable-1"));
        }
        // The next start reads what the save wrote in its place.
        restart();
        EXPECT_EQ(network()->data().score, 77);
        EXPECT_TRUE(network()->data().friends.empty());
    }
}

TEST_F(SocialNetworkFileTest, AFileThatCanBeNeitherOpenedNorMovedIsNeverWrittenAndSaidOnce) {
    std::filesystem::create_directory(path());
    testing::internal::CaptureStdout();
    EXPECT_EQ(network()->data().userId, SocialNetworkData::kDefaultUserId);
    postScore(5);
    postScore(6);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::occurrences(log, "nothing is saved this run"), 1u) << log;
    EXPECT_EQ(testsupport::occurrences(log, "\n"), 1u) << log;
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_TRUE(std::filesystem::is_empty(path()));
}

}  // namespace
