/*
 * Runs each network test against a real local peer, with a temporary data home, settings,
 * scheduler and listeners prepared and torn down around it. SetUp writes the settings file in two
 * passes: first with only the payload key, so the peer can start with it, then again with the
 * peer's address and the subclass's extra settings. Tests drive the game by calling runFrame by
 * hand on the fixture's scheduler. RecordingListener appends what it hears to the test's heard
 * log, and ScriptedServerListener keeps every failure the manager reports. TearDown first lets go
 * of any answers the peer is holding back, then stops the scheduler, and only after that forgets
 * the singletons the test touched.
 */
#include "tests/game/net/GameServerFixture.h"

#include "engine/extensions/GEHttpClient.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/foundation/VRKEventTarget.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/foundation/VRKNotificationIOS.h"
#include "game/net/FakeServer.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/net/TWLNotificationManager.h"
#include "tests/support/GameState.h"
#include "tests/support/NetworkState.h"

using namespace engine;
using namespace VRKLibrary;

namespace nettest {

// The pending count is read while the failure is being reported, so a test can tell whether the
// game heard of the failure before the other requests were cancelled or after.
void ScriptedServerListener::onRequestFailed(TWLHttpRequest* request) {
    failures.push_back({request->getRequestName(), request->getResponseCode(),
                        TWLHttpRequestManager::getInstance()->getPendingCount()});
}

bool RecordingListener::onHttpResponse(VRKHttpRequest* request) {
    // The answer is logged before the scripted action runs, so whatever the action sends or
    // destroys, this answer is already in the log.
    m_log->push_back({m_name, request->getRequestName(), request->getResponseCode(), responseJson(request)});
    // Copies: the action may destroy this listener.
    const bool result = answer;
    if (onAnswer) {
        const auto action = onAnswer;
        action(request);
    }
    return result;
}

std::string responseJson(VRKHttpRequest* request) {
    // A response whose data is missing or is not a dictionary is logged as an empty string, while
    // an empty dictionary is logged as "{}", so tests can tell the two apart.
    auto* data = dynamic_cast<GEDictionary*>(request->getResponseData());
    return data != nullptr ? dictionaryToJsonText(data) : std::string();
}

void GameServerFixture::SetUp() {
    ASSERT_TRUE(data.valid());
    if (!testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    // The data home must point at the test's folder before any settings are written or reloaded,
    // or GameSettings would read another folder's file.
    PlatformDirectories::setDataHome(data.path());
    // The peer reads its key from this file when it starts, so the key has to be written before
    // the peer is constructed; the address can only be added once the peer is up.
    writeSettings("", "");
    peer = std::make_unique<testsupport::GameServerPeer>(data.path());
    ASSERT_TRUE(peer->running()) << "the game-server peer did not start: " << peer->errors();
    writeSettings(peer->baseUrl(), extraSettings());

    // The fixture keeps only a plain pointer to the scheduler; this release balances the new
    // above. Every frame the test runs goes through this scheduler.
    auto* fresh = new GEScheduler();
    GEDirector::sharedDirector()->setScheduler(fresh);
    fresh->release();
    scheduler = fresh;
    // The device is asked afresh, in the test's country.
    testsupport::forgetSingletons<VRKDeviceInfoManager>();
    // The listener is registered after the device singleton has been forgotten, so the game's
    // reactions are attached to this test's manager state.
    manager()->setGameServerListener(&reactions);
}

void GameServerFixture::TearDown() {
    // No transfer stays blocked on an answer the test held back.
    if (peer) {
        peer->releaseAll();
    }
    // The scheduler's hold is the HTTP client's life; its requests hold the manager.
    if (scheduler != nullptr) {
        scheduler->unscheduleAll();
    }
    // The edition is set back because tests change it through TWLAppConfig::setEdition; without
    // this, the next test would start in another edition.
    testsupport::forgetScreens();
    testsupport::forgetSingletons<VRKDeviceInfoManager>();
    TWLAppConfig::setEdition(TWLAppConfig::kEditionThisGame);
    testsupport::forgetNetworkServices();
    testsupport::forgetGameFilesAndStores();
}

// The settings are written as ini text: the payload_key line always, a game_server_url line only
// when an address is given, then the extra text unchanged. For example, an address U and the
// default extras give payload_key, game_server_url = U, http_connect_timeout = 5 and
// http_read_timeout = 10. The singleton is reloaded straight away so the change takes effect in
// the current test.
void GameServerFixture::writeSettings(const std::string& serverUrl, const std::string& extra) const {
    std::string settings = std::string("payload_key = ") + kTestPayloadKey + "\n";
    if (!serverUrl.empty()) {
        settings += "game_server_url = " + serverUrl + "\n";
    }
    data.write(GameSettings::kFileName, settings + extra);
    GameSettings::getInstance()->reload();
}

void GameServerFixture::scriptWellFormed(std::map<std::string, std::string> answers,
                                         const std::string& defaultAnswer) const {
    peer->setScript(testsupport::GameServerPeer::wellFormedScript(std::move(answers), defaultAnswer));
}

void GameServerFixture::registerEmptyScreens() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // With an empty factory list, each registered target is a bare screen, so anything a service
    // shows only lands on the stack for popupsShown to count.
    screens->setTargetFactories({});
    screens->registerAllTargets();
}

int GameServerFixture::popupsShown() {
    int shown = 0;
    // Only connection-fail ids are counted; for example, a stack holding two of them and one other
    // screen gives 2.
    for (int id : testsupport::shownScreenIds()) {
        shown += id == ScreenId::kConnectionFail ? 1 : 0;
    }
    return shown;
}

std::unique_ptr<TWLHttpRequest> GameServerFixture::gameRequest(
    const std::string& path, const std::vector<std::pair<std::string, std::string>>& params) {
    GEDictionary* dictionary = GEDictionary::create();
    for (const auto& param : params) {
        dictionary->setObject(GEString::create(param.second), param.first);
    }
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, dictionary);
    return request;
}

std::unique_ptr<VRKHttpListenerList> GameServerFixture::listeners(
    std::initializer_list<VRKHttpResponseInterface*> members) {
    return std::make_unique<VRKHttpListenerList>(members);
}

// The condition is checked before each frame, so a condition that already holds returns true
// without running a frame. The deadline is checked only between frames, and the 2 ms sleep gives
// the HTTP client and the peer time to work. A false result means the limit ran out.
bool GameServerFixture::runFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// All three conditions must hold at the same time: nothing is left in the manager, nothing is
// queued in the offline server, and the client's dispatcher is paused.
bool GameServerFixture::requestsSettled() const {
    // The client's dispatcher rests once nothing it was sent is left to hand on.
    return manager()->getPendingCount() == 0 && FakeServer::getQueuedCount() == 0 &&
           scheduler->isTargetPaused(engine::extension::GEHttpClient::getInstance());
}

// The span is played in whole steps of 16 ms (1000/60 rounded down). For example, 400 ms gives the
// steps 0, 16, …, 384, which is 25 frames, each advancing the scheduler by 1/60 s. A failed settle
// is only an EXPECT failure, so the frames are still run afterwards.
void GameServerFixture::runFramesFor(std::chrono::milliseconds span) {
    EXPECT_TRUE(runFramesUntil([this] { return requestsSettled(); })) << "requests are still on their way";
    for (auto played = std::chrono::milliseconds(0); played < span; played += std::chrono::milliseconds(1000 / 60)) {
        runFrame();
    }
}

}  // namespace nettest
