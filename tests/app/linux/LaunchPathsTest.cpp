#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/linux/GameMoments.h"
#include "tests/support/GameServerPeer.h"
#include "tests/support/GameState.h"
#include "tests/support/TestSupport.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/ScreenId.h"
#include "game/run/TWLSimpleRestoreManager.h"

namespace fs = std::filesystem;

namespace {

using Result = testsupport::CommandResult;
using Record = VRKLibrary::TWLSimpleRestoreManager::Record;
using VRKLibrary::ScreenId;
using gamemoments::onTop;
using gamemoments::untilLobby;

constexpr char kTablesLoaded[] = "loadAllDataManagers: the game's data tables are loaded";
// The OK buttons, in design points from the bottom left: the default popup's,
// and the connection-fail popup's (the purchase report's layout).
constexpr char kPopupOk[] = "240,93";
// The notice popups' OK button, below their scrolling text.
constexpr int kNoticeOkY = 66;
constexpr char kNoticeOk[] = "240,66";
// The account notice's OK, which a guest sees on arriving at the lobby.
constexpr char kAccountNoticeOk[] = "172,94";
constexpr int kConnectionFailOkY = 111;
constexpr char kConnectionFailOk[] = "240,111";
// The other edition's guest button.
constexpr char kMessengerGuest[] = "312,115";
constexpr char kClosedPort[] = "http://127.0.0.1:1/";
// The lobby's Play button (at 480 x 320) and the stat bar's hearts.
constexpr char kLobbyPlay[] = "srgba(251,86,7,1)";
constexpr char kLobbyHeart[] = "srgba(255,93,143,1)";

// The colour of a screenshot's pixel (from the top left) as ImageMagick names it.
std::string pixelAt(const std::string& png, int x, int y) {
    const Result info = testsupport::runWithStatus("identify -format '%[pixel:p{" + std::to_string(x) + "," +
                                                   std::to_string(y) + "}]' " + testsupport::quoted(png));
    return info.status == 0 ? info.output : "identify failed: " + info.output;
}

// The channels of an "srgb(r,g,b)" or "srgba(r,g,b,a)" name.
std::vector<int> channels(const std::string& colour) {
    std::vector<int> values;
    std::smatch match;
    std::string rest = colour;
    static const std::regex number("([0-9]+)");
    while (std::regex_search(rest, match, number)) {
        values.push_back(std::stoi(match[1]));
        rest = match.suffix();
    }
    return values;
}

// The game started as a player starts it, headless, with a data folder of its
// own; the game server, notice server and file server are the test peer or a
// closed port as each path needs. Each start waits for the screens it presses
// and ends at the screen it comes to, however long the servers take.
class LaunchPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.valid());
        if (!testsupport::hasProgram("python3") || !testsupport::hasProgram("identify")) {
            GTEST_SKIP() << "python3 and ImageMagick's identify are needed";
        }
    }
    void TearDown() override { closeStore(); }

    void startPeer(const std::string& script = testsupport::GameServerPeer::wellFormedScript()) {
        peer = std::make_unique<testsupport::GameServerPeer>(data.path());
        ASSERT_TRUE(peer->running()) << peer->errors();
        peer->setScript(script);
    }
    void writeSettings(const std::string& settings) const { data.write("settings.ini", settings); }
    std::string gameServer() const { return "game_server_url = " + peer->baseUrl() + "\n"; }

    // The start's script: its touches, pictures and the moment it ends.
    Result launch(const std::string& arguments, const std::string& folder = "") {
        closeStore();
        const std::string home = folder.empty() ? data.path() : folder;
        return testsupport::runWithStatus(
            "SDL_AUDIODRIVER=dummy timeout 600 " + testsupport::quoted(GAME_BINARY) + " --headless --size 480x320" +
            " --frames " + std::to_string(gamemoments::kHungRun) + " --resources " +
            testsupport::quoted(GE_RESOURCE_ROOT) + " --data-dir " + testsupport::quoted(home) + " --screenshot " +
            testsupport::quoted(shot) + " " + arguments);
    }

    void expectLobby(const Result& result) {
        expectLobbyReached(result);
        expectLobbyShown();
    }
    void expectLobbyReached(const Result& result) {
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(testsupport::occurrences(result.output, kTablesLoaded), 1u) << "the tables are loaded exactly once\n"
                                                                   << result.output;
    }
    void expectLobbyShown() {
        EXPECT_EQ(pixelAt(shot, 380, 280), kLobbyPlay);
        EXPECT_EQ(pixelAt(shot, 154, 10), kLobbyHeart);
    }
    // A popup is up in the picture: its blue OK button, whose middle is okY
    // design points from the bottom.
    void expectPopup(int okY, const std::string& picture) {
        const std::vector<int> ok = channels(pixelAt(picture, 202, 320 - okY + 9));
        ASSERT_GE(ok.size(), 3u);
        EXPECT_LT(ok[0], 40);
        EXPECT_GT(ok[2], 200);
    }

    engine::GEUserDefault* store(const std::string& folder = "") {
        engine::PlatformDirectories::setDataHome(folder.empty() ? data.path() : folder);
        GameSettings::getInstance()->reload();
        return engine::GEUserDefault::sharedUserDefault();
    }
    // The test's stores let go before a game reads and writes their files.
    static void closeStore() { testsupport::forgetGameFilesAndStores(); }

    std::vector<std::string> peerPaths() const {
        std::vector<std::string> paths;
        for (const testsupport::PeerRequest& request : peer->requests()) {
            paths.push_back(request.path);
        }
        return paths;
    }

    // The option that writes the picture at the moment to `popup`.
    std::string popupShotAt(const std::string& moment) const {
        return " --screenshot-at " + testsupport::quoted(popup + "@" + moment);
    }
    // A press at the point once the screen is up.
    static std::string pressOn(const char* point, int screen) {
        return std::string(" --click ") + point + "@" + onTop(screen);
    }
    // What the game logged before it wrote that picture.
    static std::string before(const std::string& output, const std::string& picture) {
        return output.substr(0, output.find("wrote " + picture));
    }

    testsupport::TemporaryFolder data;
    testsupport::TemporaryFolder scratch;
    std::string shot = scratch.file("shot.png");
    std::string popup = scratch.file("popup.png");
    std::unique_ptr<testsupport::GameServerPeer> peer;
};

TEST_F(LaunchPathsTest, AReturningPlayerWithTheSessionClosedPlaysOfflineWithoutTheServers) {
    startPeer();
    writeSettings(gameServer() + "notice_server_url = " + kClosedPort + "\nnotice_storage_url = " + kClosedPort +
                  "\nfile_list_server_url = " + kClosedPort + "\nfile_server_url = " + kClosedPort + "\n");
    // The device's record of a player who logged in through the social network before.
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"lastUserId", "MyUserId"},
                                     {"alreadyLoginUser", "true"},
                                     {"MyUserId_nickName", "Earlier"},
                                     {"MyUserId_lv", "7"},
                                     {"MyUserId_lifeCount", "5"},
                                     {"MyUserId_currentScore", "1200"}}) {
        store()->setStringForKey(key, value);
    }
    store()->flush();

    const Result result = launch(untilLobby());
    expectLobby(result);
    // The notice and file servers failed at once; the game server was never asked.
    EXPECT_NE(result.output.find("brask2_notice/version.json failed"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("the list of data files could not be fetched"), std::string::npos) << result.output;
    EXPECT_TRUE(peer->requests().empty());
    // The offline server answered from the device's record.
    EXPECT_EQ(store()->getStringForKey("MyUserId_nickName"), "Earlier");
    EXPECT_EQ(store()->getStringForKey("MyUserId_lv"), "7");
}

TEST_F(LaunchPathsTest, AGuestLogsInFetchesTheServerDataAndReachesTheLobby) {
    startPeer();
    writeSettings(gameServer());
    // The guest's first arrival shows the account notice over the lobby; OK closes it.
    const Result result = launch(pressOn(kAccountNoticeOk, ScreenId::kAccountNotice) + untilLobby());
    expectLobby(result);
    EXPECT_EQ(peerPaths(), (std::vector<std::string>{"/member/guestDefaultUserInfo.vq", "/check/serverTime.vq",
                                                      "/shop/stuffList.vq", "/shop/cashItemList.vq",
                                                      "/member/myInventoryItem.vq"}));
    EXPECT_EQ(result.output.find("Req Retain Count"), std::string::npos) << "a developer's line\n" << result.output;
}

TEST_F(LaunchPathsTest, AGuestWhoseServerDataFailsGoesOfflineFromTheConnectionFailPopup) {
    // A busy server's failure comes late: the popup is waited for, however long it takes.
    startPeer(testsupport::GameServerPeer::wellFormedScript(
        {{"/shop/cashItemList.vq", R"({"code": 500, "delay": 0.5})"}}));
    writeSettings(gameServer());
    Result result = launch(" --until " + onTop(ScreenId::kConnectionFail));
    ASSERT_EQ(result.status, 0) << result.output;
    expectPopup(kConnectionFailOkY, shot);
    EXPECT_EQ(testsupport::occurrences(result.output, kTablesLoaded), 0u);

    const std::size_t asked = peer->requests().size();
    result = launch(pressOn(kConnectionFailOk, ScreenId::kConnectionFail) + untilLobby());
    expectLobby(result);
    EXPECT_EQ(peer->requests().size(), 2 * asked) << "after the popup only the offline server is asked";
}

TEST_F(LaunchPathsTest, ALoginAnswerWithoutARecordBringsTheConnectionFailPopupNotALobbyOfZeros) {
    for (const char* data : {"{}", "[1, 2, 3]"}) {
        SCOPED_TRACE(data);
        startPeer(testsupport::GameServerPeer::wellFormedScript(
            {{"/member/guestDefaultUserInfo.vq", std::string(R"({"data": )") + data + "}"}}));
        writeSettings(gameServer());
        const Result result = launch(" --until " + onTop(ScreenId::kConnectionFail));
        ASSERT_EQ(result.status, 0) << result.output;
        expectPopup(kConnectionFailOkY, shot);
        EXPECT_EQ(testsupport::occurrences(result.output, kTablesLoaded), 0u);
        EXPECT_EQ(testsupport::occurrences(result.output, "a bad answer from the server"), 1u) << result.output;
        EXPECT_EQ(peerPaths(), std::vector<std::string>{"/member/guestDefaultUserInfo.vq"});
    }
}

TEST_F(LaunchPathsTest, AServerInMaintenanceShowsItsPopupAndThenPlaysOffline) {
    startPeer(R"({"routes": {
        "/brask2_notice/version.json": {"kind": "noticeDocument", "document": {"mainVersion": "1.0"}},
        "/brask2_notice/server_notice.json": {"kind": "noticeDocument",
            "document": {"isAlive": "0", "title": "Maintenance", "message": "Back soon"}},
        "/storage/Notice/notice.json": {"kind": "noticeDocument", "document": {"isValid": "0"}}}})");
    writeSettings(gameServer() + "notice_server_url = " + peer->baseUrl() + "\nnotice_storage_url = " +
                  peer->baseUrl() + "storage/\n");
    // The popup's picture once it is up, and its OK pressed then.
    const Result result = launch(popupShotAt(onTop(ScreenId::kMaintenanceNotice)) + " --click " + kNoticeOk + "@" +
                                 onTop(ScreenId::kMaintenanceNotice, 0) + untilLobby());
    ASSERT_EQ(result.status, 0) << result.output;
    expectPopup(kNoticeOkY, popup);
    expectLobby(result);
    for (const std::string& path : peerPaths()) {
        EXPECT_EQ(path.rfind("/member/", 0), std::string::npos) << "no login reached the game server: " << path;
    }
}

TEST_F(LaunchPathsTest, TheOtherEditionsGuestButtonReachesTheLobby) {
    writeSettings("edition = 2\n");
    // The login screen's picture once it is up, then its guest button pressed.
    const Result result = launch(popupShotAt(onTop(ScreenId::kMessengerLogin)) + " --click " + kMessengerGuest + "@" +
                                 onTop(ScreenId::kMessengerLogin, 0) + untilLobby());
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(testsupport::occurrences(before(result.output, popup), kTablesLoaded), 0u)
        << "the login screen waits for a choice";
    EXPECT_EQ(result.output.find("could not be loaded"), std::string::npos) << result.output;
    // The other edition's resource folders hold no lobby art yet: the lobby is
    // reached, not drawn.
    expectLobbyReached(result);
}

// The kept result of the device's guest, read from the store's file as the
// next start reads it; empty when none is there or it does not decipher.
std::optional<Record> keptRecord(const std::string& storeText, std::string* key = nullptr) {
    static const std::regex element("<(RestoreResult_[^>]*ATX)>([^<]+)</");
    std::smatch match;
    if (!std::regex_search(storeText, match, element)) {
        return std::nullopt;
    }
    if (key != nullptr) {
        *key = match[1];
    }
    bool altered = false;
    const std::string text = decryptPayloadWithTag(match[2], &altered);
    if (altered) {
        return std::nullopt;
    }
    return VRKLibrary::TWLSimpleRestoreManager::readRecordText(text);
}

// The guest was shown the account notice lately (the platform's time of it
// lies ahead), so the lobby brings up no notice over its other popups.
void noticeSeenLately(const testsupport::TemporaryFolder& folder) {
    std::string text = testsupport::readFileText(folder.file("PlatformUserDefaults.txt"));
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    folder.write("PlatformUserDefaults.txt", text + "double LastTimeShowiOS7AccoutNoticePopup 4102444800\n");
}

// The online run of the game's code, killed with SIGKILL once it has played
// the given run time and then a little more.
void killRunAfter(const std::string& dataHome, int seconds, int extraMilliseconds) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = ONLINE_RUN_DRIVER;
    std::string home = dataHome;
    char* argv[] = {program.data(), home.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ASSERT_EQ(spawned, 0);
    const std::string wanted = "run time " + std::to_string(seconds);
    const auto saidWanted = [&wanted](const std::string& heard) {
        return heard.rfind(wanted, 0) == 0 || heard.find("\n" + wanted) != std::string::npos;
    };
    std::string heard;
    pollfd ready{out[0], POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kChildCeiling;
    char chunk[256];
    while (!saidWanted(heard)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        ssize_t got = 0;
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1 || (got = read(out[0], chunk, sizeof chunk)) <= 0) {
            break;
        }
        heard.append(chunk, static_cast<std::size_t>(got));
    }
    if (saidWanted(heard)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(extraMilliseconds));
    }
    kill(pid, SIGKILL);
    const int status = testsupport::waitForChild(pid, "the killed online run");
    // Open until the run is gone: a write to a closed pipe would end it first.
    close(out[0]);
    ASSERT_TRUE(saidWanted(heard)) << "the run did not reach " << wanted << ":\n" << heard;
    ASSERT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended by itself:\n"
                                                                                    << heard;
}

TEST_F(LaunchPathsTest, AKilledOnlineRunIsRestoredAtTheNextStartAndAnAlteredRecordIsRefused) {
    startPeer(testsupport::GameServerPeer::wellFormedScript(
        {{"/game/beforePlay.vq", R"({"data": {"lifeKey": "life-kill"}})"}}));
    writeSettings(gameServer());
    // A kill at any moment of the writes leaves a whole store with a whole record.
    std::mt19937 random(20240601u);
    std::optional<Record> kept;
    for (int kill = 0; kill < 4; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        killRunAfter(data.path(), 3, std::uniform_int_distribution<int>(0, 40)(random));
        const std::string storeText = testsupport::readFileText(data.file("UserDefault.xml"));
        ASSERT_NE(storeText.find("</userDefaultRoot>"), std::string::npos) << "a cut store file";
        kept = keptRecord(storeText);
        ASSERT_TRUE(kept.has_value()) << storeText;
        EXPECT_EQ(kept->lifeKey, "life-kill");
        EXPECT_GE(kept->playTime, 3);
        EXPECT_GT(kept->score, 0);
        for (const auto& entry : fs::directory_iterator(data.path())) {
            EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
        }
    }
    ASSERT_TRUE(kept.has_value());
    const std::size_t runRequests = peer->requests().size();

    noticeSeenLately(data);
    // Three next starts from the same kept record: accepted, already known, altered.
    testsupport::TemporaryFolder known;
    testsupport::TemporaryFolder altered;
    for (const testsupport::TemporaryFolder* copy : {&known, &altered}) {
        fs::copy(data.path(), copy->path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    std::string key;
    std::string alteredText = testsupport::readFileText(altered.file("UserDefault.xml"));
    ASSERT_TRUE(keptRecord(alteredText, &key).has_value());
    const std::size_t value = alteredText.find("<" + key + ">") + key.size() + 2;
    alteredText[value + 3] = alteredText[value + 3] == 'Q' ? 'R' : 'Q';
    altered.write("UserDefault.xml", alteredText);

    const std::string confirm = pressOn(kPopupOk, ScreenId::kRestoreConfirm);
    Result result = launch(confirm + " --until " + onTop(ScreenId::kResultRestore, 0));
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("the restored run's result reached the game server"), std::string::npos)
        << result.output;
    const std::vector<testsupport::PeerRequest> requests = peer->requests();
    std::string afterPlay;
    for (std::size_t i = runRequests; i < requests.size(); ++i) {
        if (requests[i].path == "/game/afterPlay.vq") {
            afterPlay = requests[i].params;
        }
    }
    for (const std::string& part :
         {"\"score\":\"" + std::to_string(kept->score) + "\"", "\"earnedCoin\":\"" + std::to_string(kept->coins) + "\"",
          "\"earnedExp\":\"" + std::to_string(kept->exp) + "\"",
          "\"playTime\":\"" + std::to_string(kept->playTime) + "\"", std::string("\"lifeKey\":\"life-kill\"")}) {
        EXPECT_NE(afterPlay.find(part), std::string::npos) << part << " in " << afterPlay;
    }
    EXPECT_FALSE(keptRecord(testsupport::readFileText(data.file("UserDefault.xml"))).has_value())
        << "the accepted result is cleared";

    peer->setScript(testsupport::GameServerPeer::wellFormedScript({{"/game/afterPlay.vq", R"({"code": 304})"}}));
    result = launch(confirm + untilLobby(), known.path());
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("had the restored run's result already"), std::string::npos) << result.output;
    EXPECT_FALSE(keptRecord(testsupport::readFileText(known.file("UserDefault.xml"))).has_value());
    expectLobbyShown();

    const std::size_t before = peer->countRequests("/game/afterPlay.vq");
    // The altered record is refused before anything is offered.
    result = launch(untilLobby(), altered.path());
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("the stored run checkpoint was altered"), std::string::npos) << result.output;
    EXPECT_EQ(peer->countRequests("/game/afterPlay.vq"), static_cast<int>(before)) << "nothing is restored";
    expectLobbyShown();
}

}  // namespace
