#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/EngineState.h"
#include "tests/support/TestSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/ScreenId.h"

extern char** environ;

namespace {

using Result = testsupport::CommandResult;
using Values = std::vector<std::pair<const char*, std::string>>;
using gamemoments::onTop;
using gamemoments::untilLobby;
using VRKLibrary::ScreenId;

constexpr char kDataTablesLoaded[] = "loadAllDataManagers: the game's data tables are loaded";

// The game as a player starts it, headless, with a data directory of its own
// that the test reads and changes between starts through the engine's store.
class GameLaunchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_firstStart.reset(); }
    static void TearDownTestSuite() { s_firstStart.reset(); }
    void TearDown() override { closeStore(); }

    // A start to the moment its arguments end it (by default the lobby,
    // against the offline server).
    Result startGame(const std::string& arguments = untilLobby()) {
        closeStore();
        return startGameIn(data.path(), arguments);
    }
    static Result startGameIn(const std::string& home, const std::string& arguments) {
        return testsupport::runWithStatus("SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) +
                                          " --headless --frames " + std::to_string(gamemoments::kHungRun) +
                                          " --resources " + testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                          testsupport::quoted(home) + " " + arguments);
    }

    // The first start on a new device, to the lobby, made once for the tests
    // that begin with it: its data folder is copied into this test's, and its
    // pictures are the title in its first frames and the lobby at its end.
    struct FirstStart {
        testsupport::TemporaryFolder folder;
        Result result;
        std::string home() const { return folder.file("data"); }
        std::string title() const { return folder.file("title.png"); }
        std::string lobby() const { return folder.file("lobby.png"); }
    };
    const FirstStart& firstStart() {
        if (!s_firstStart) {
            s_firstStart = std::make_unique<FirstStart>();
            s_firstStart->result =
                startGameIn(s_firstStart->home(),
                            "--screenshot-at " + testsupport::quoted(s_firstStart->title() + "@" +
                                                                     onTop(ScreenId::kLoading, 2)) +
                                " --screenshot " + testsupport::quoted(s_firstStart->lobby()) + untilLobby());
        }
        closeStore();
        std::filesystem::copy(s_firstStart->home(), data.path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return *s_firstStart;
    }

    // The data directory's store, as the next start reads it.
    engine::GEUserDefault* store() {
        engine::PlatformDirectories::setDataHome(data.path());
        return engine::GEUserDefault::sharedUserDefault();
    }

    void expectStored(const Values& values) {
        for (const auto& [key, value] : values) {
            EXPECT_EQ(store()->getStringForKey(key, "<missing>"), value) << key;
        }
    }

    // The test's store lets go before a game reads and writes its file.
    static void closeStore() { testsupport::forgetFilesAndStores(); }

    testsupport::TemporaryFolder data;

private:
    static std::unique_ptr<FirstStart> s_firstStart;
};

std::unique_ptr<GameLaunchTest::FirstStart> GameLaunchTest::s_firstStart;

// A pixel of a screenshot (from the top left) as ImageMagick gives its channels.
std::vector<int> pixelChannelsAt(const std::string& png, int x, int y) {
    const Result info = testsupport::runWithStatus("identify -format '%[fx:int(255*p{" + std::to_string(x) + "," +
                                                   std::to_string(y) + "}.r)] %[fx:int(255*p{" + std::to_string(x) +
                                                   "," + std::to_string(y) + "}.g)] %[fx:int(255*p{" +
                                                   std::to_string(x) + "," + std::to_string(y) + "}.b)]' " +
                                                   testsupport::quoted(png));
    std::istringstream fields(info.output);
    std::vector<int> channels(3, -1);
    fields >> channels[0] >> channels[1] >> channels[2];
    return channels;
}

void expectColour(const std::vector<int>& actual, const std::vector<int>& expected, const char* what) {
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 6) << what << " channel " << i;
    }
}

TEST_F(GameLaunchTest, TheFirstStartShowsTheTitleAndReachesTheLobbyWithoutAServer) {
    if (!testsupport::hasProgram("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    // The first frames at the size a player gets: the title with its status line.
    const FirstStart& start = firstStart();
    const Result& result = start.result;
    const std::string title = start.title();
    const std::string lobby = start.lobby();
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("could not be loaded"), std::string::npos) << result.output;
    expectColour(pixelChannelsAt(title, 480, 2), {143, 211, 255}, "the sky at the top");
    expectColour(pixelChannelsAt(title, 20, 634), {181, 121, 62}, "the ground at the bottom");
    expectColour(pixelChannelsAt(title, 300, 602), {64, 47, 52}, "the status panel over the ground");

    EXPECT_NE(result.output.find("no game_server_url is set"), std::string::npos) << result.output;
    EXPECT_EQ(testsupport::occurrences(result.output, kDataTablesLoaded), 1u) << result.output;
    // Every sound of the game's table is there to preload.
    EXPECT_EQ(result.output.find("cannot load"), std::string::npos) << result.output;
    // The lobby at 960 x 640: the stat bar's hearts and offline banner, the Play button.
    expectColour(pixelChannelsAt(lobby, 308, 20), {255, 93, 143}, "the first heart of the stat bar");
    expectColour(pixelChannelsAt(lobby, 436, 20), {255, 93, 143}, "the fifth heart of the stat bar");
    expectColour(pixelChannelsAt(lobby, 132, 34), {141, 153, 174}, "the offline banner over the level");
    expectColour(pixelChannelsAt(lobby, 760, 560), {251, 86, 7}, "the Play button");
    expectColour(pixelChannelsAt(lobby, 950, 630), {181, 121, 62}, "the ground under the panels");

    expectStored({{"AlreadyShowiOS7AccountNotice", "false"},
                  {"ExistSettingData", "true"},
                  {"BGMSetting", "true"},
                  {"EffectSetting", "true"},
                  {"TutorialSetting", "true"}});
    // The device's offline record starts with its first values.
    expectStored({{"lastUserId", "MyUserId"},
                  {"MyUserId_nickName", "You"},
                  {"MyUserId_lv", "1"},
                  {"MyUserId_lifeCount", "5"},
                  {"MyUserId_currentScore", "0"},
                  {"alreadyLoginUser", "<missing>"}});
}

TEST_F(GameLaunchTest, PlayInTheLobbySpendsALifeAndLeavesForTheRun) {
    if (!testsupport::hasProgram("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    // Play's middle in design points from the bottom left, pressed once the
    // lobby is up; the run comes.
    const std::string shot = data.file("run.png");
    const Result result = startGame("--click 390,34@" + onTop(ScreenId::kLobby) + " --until " +
                                    gamemoments::shown(ScreenId::kRun, 0) + " --screenshot " +
                                    testsupport::quoted(shot));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("could not be loaded"), std::string::npos) << result.output;
    // The offline server took the life and counts the next one from the run's start.
    expectStored({{"MyUserId_lifeCount", "4"}});
    EXPECT_NE(store()->getStringForKey("MyUserId_lifeRestoredTime", "0"), "0");
    const std::vector<int> play = pixelChannelsAt(shot, 760, 560);
    EXPECT_FALSE(play[0] == 251 && play[1] == 86 && play[2] == 7) << "the lobby has gone";
}

TEST_F(GameLaunchTest, ALaterStartKeepsTheChangedSettingsAndOffersTheNoticeAgain) {
    ASSERT_EQ(firstStart().result.status, 0);
    // The new player of level 1 got the tutorial: the lobby stored the player's own switch.
    EXPECT_EQ(store()->getStringForKey("T_TTRLOOFST_1", "<missing>"), "1");
    store()->setBoolForKey("BGMSetting", false);
    // The settings panel switches the tutorial off with the player's switch.
    store()->setBoolForKey("TutorialSetting", false);
    store()->setStringForKey("T_TTRLOOFST_1", "0");
    store()->setBoolForKey("AlreadyShowiOS7AccountNotice", true);
    store()->setStringForKey("MyUserId_lv", "4");
    store()->setStringForKey("MyUserId_lifeCount", "2");
    store()->flush();

    Result result = startGame();
    ASSERT_EQ(result.status, 0) << result.output;
    expectStored({{"AlreadyShowiOS7AccountNotice", "false"},
                  {"ExistSettingData", "true"},
                  {"BGMSetting", "false"},
                  {"EffectSetting", "true"},
                  {"TutorialSetting", "false"}});
    // The record is the player's, not first values again; the offline login
    // gave back the lives due since the last one was restored.
    expectStored({{"MyUserId_lv", "4"}, {"MyUserId_nickName", "You"}, {"MyUserId_lifeCount", "5"}});
}

}  // namespace

// The developer's test chain from its start option, driven by clicks (design
// points from the bottom left at 568x320), each once its screen is up: the
// logo gives way to the resource fork after 1.4 s, "Fake Resource" opens the
// test loading, "Offline" the test
// login, which waits for an id (the keyboard is up) or, with the id of the
// last test login stored, logs in at once and opens the developer title.
TEST_F(GameLaunchTest, TheTestChainRunsFromTheLogoToTheDeveloperTitle) {
    if (!testsupport::hasProgram("identify")) {
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    }
    for (const std::string& wrong : {std::to_string(ScreenId::kCount), std::string("-1"), std::string("lobby")}) {
        const Result refused = startGame("--start-screen " + wrong);
        EXPECT_NE(refused.status, 0) << wrong;
        EXPECT_NE(refused.output.find("--start-screen"), std::string::npos) << refused.output;
    }
    const std::string toLogin = "--size 568x320 --start-screen " + std::to_string(ScreenId::kTestLogo) +
                                " --click 300,215@" + onTop(ScreenId::kResourceFork) + " --click 352,115@" +
                                onTop(ScreenId::kTestLoading) + " ";
    const std::vector<int> backdrop{92, 104, 126};
    // The guide box the id field lies over.
    const std::vector<int> idBox{118, 128, 146};

    const std::string login = data.file("login.png");
    Result result =
        startGame(toLogin + "--until " + onTop(ScreenId::kTestLogin) + " --screenshot " + testsupport::quoted(login));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("could not be loaded"), std::string::npos) << result.output;
    expectColour(pixelChannelsAt(login, 5, 300), backdrop, "the test login waits for an id");
    expectColour(pixelChannelsAt(login, 330, 145), idBox, "the id field");
    expectStored({{"OfflineTest_LastLoginId", "<missing>"}});

    const std::string title = data.file("title.png");
    // With an id stored the first entry logs in by itself.
    store()->setStringForKey("OfflineTest_LastLoginId", "dev-7");
    store()->flush();
    Result again = startGame(toLogin + "--until " + onTop(ScreenId::kDeveloperTitle) + " --screenshot " +
                             testsupport::quoted(title));
    ASSERT_EQ(again.status, 0) << again.output;
    const std::vector<int> inPlaceOfTheBox = pixelChannelsAt(title, 330, 145);
    EXPECT_GT(std::abs(inPlaceOfTheBox[0] - idBox[0]) + std::abs(inPlaceOfTheBox[2] - idBox[2]), 12)
        << "the developer title, not the login";
    expectStored({{"OfflineTest_LastLoginId", "dev-7"}});
}

namespace {

// SIGTERM and SIGINT end the game at any moment as a quit does: the frame
// loop stops at the next frame, the stores are written, and the process
// exits by itself instead of dying mid-write.
TEST_F(GameLaunchTest, ATerminationSignalEndsTheGameAsAQuitDoes) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        closeStore();
        const std::string log = data.path() + "/game-" + std::to_string(signalNumber) + ".log";
        const std::string command = "exec env SDL_AUDIODRIVER=dummy " + testsupport::quoted(GAME_BINARY) +
                                    " --headless --frames 1000000 --resources " +
                                    testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " +
                                    testsupport::quoted(data.path()) + " > " + testsupport::quoted(log) + " 2>&1";
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        pid_t game = 0;
        ASSERT_EQ(posix_spawn(&game, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
        // Killed in every way out, so no game outlives a failed check.
        std::unique_ptr<pid_t, void (*)(pid_t*)> reaper(&game, [](pid_t* pid) {
            if (*pid > 0) {
                ::kill(*pid, SIGKILL);
                ::waitpid(*pid, nullptr, 0);
            }
        });
        // Asked to end once it is well into its start: past the data tables.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (testsupport::readFileText(log).find(kDataTablesLoaded) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline && ::waitpid(game, nullptr, WNOHANG) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_NE(testsupport::readFileText(log).find(kDataTablesLoaded), std::string::npos)
            << testsupport::readFileText(log);
        ASSERT_EQ(::kill(game, signalNumber), 0);
        const int status = testsupport::waitForChild(game, "the game asked to end");
        game = 0;
        ASSERT_GE(status, 0) << "the game did not end when asked:\n" << testsupport::readFileText(log);
        const std::string output = testsupport::readFileText(log);
        ASSERT_TRUE(WIFEXITED(status)) << "the game died of the signal:\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_NE(output.find(std::string("game: ended by ") + strsignal(signalNumber)), std::string::npos) << output;
        // The store is whole and holds what the start wrote.
        expectStored({{"AlreadyShowiOS7AccountNotice", "false"}});
    }
}

}  // namespace
