#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/GameServerPeer.h"
#include "tests/support/TestSupport.h"
#include "tests/game/foundation/ScriptedDevicePlatform.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/core/GEString.h"
#include "engine/platform/GEUserDefault.h"
#include "engine/platform/GEFileUtils.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/net/GameServerListener.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/TWLTimeManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace nettest {

// Cleared before main, while no thread runs: a proxy from the environment
// must not stand between the client and the peer on 127.0.0.1.
inline const bool kProxiesCleared = [] {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        unsetenv(name);
    }
    return true;
}();

// A key of the right form that is not the default: the peer must read it too.
constexpr char kTestPayloadKey[] = "Peer-Test-Payload-Key-25c";

// The game's reactions as the tests script them, with every failure heard.
class ScriptedServerListener : public VRKLibrary::GameServerListener {
public:
    struct Failure {
        std::string path;
        int code = 0;
        // What was still on its way when the failure was told.
        std::size_t pendingThen = 0;
    };

    void onRequestFailed(VRKLibrary::TWLHttpRequest* request) override;
    int getFinalScore() override { return finalScore; }

    std::vector<Failure> failures;
    int finalScore = 0;
};

// What a listener saw of one answer.
struct Heard {
    std::string listener;
    std::string requestName;
    int code = 0;
    std::string dataJson;  // the response data as compact JSON, "" without any
};

// A listener that writes down every answer into a log shared by the test,
// answers as told and may act during its callback.
class RecordingListener : public VRKLibrary::VRKHttpResponseInterface {
public:
    RecordingListener(std::string name, std::vector<Heard>* log) : m_name(std::move(name)), m_log(log) {}

    bool onHttpResponse(VRKLibrary::VRKHttpRequest* request) override;

    bool answer = true;
    std::function<void(VRKLibrary::VRKHttpRequest*)> onAnswer;

private:
    std::string m_name;
    std::vector<Heard>* m_log;
};

std::string responseJson(VRKLibrary::VRKHttpRequest* request);

// Each test gets a data home of its own with the settings (key, the peer's
// address, short time-outs), a peer, a fresh scheduler and HTTP client, a
// device in Korea and a scripted listener; frames are run by hand.
class GameServerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The peer's script of GameServerPeer::wellFormedScript.
    void scriptWellFormed(std::map<std::string, std::string> answers = {}, const std::string& defaultAnswer = "") const;

    // Written to settings.ini besides the key and the address.
    virtual std::string extraSettings() const { return "http_connect_timeout = 5\nhttp_read_timeout = 10\n"; }
    void writeSettings(const std::string& serverUrl, const std::string& extra) const;

    VRKLibrary::TWLHttpRequestManager* manager() const { return VRKLibrary::TWLHttpRequestManager::getInstance(); }

    // A TWLHttpRequest for the path with the given parameters (name, value).
    static std::unique_ptr<VRKLibrary::TWLHttpRequest> gameRequest(
        const std::string& path, const std::vector<std::pair<std::string, std::string>>& params = {});
    static std::unique_ptr<VRKLibrary::VRKHttpListenerList> listeners(
        std::initializer_list<VRKLibrary::VRKHttpResponseInterface*> members);

    // Empty screens under every id, so that what the services show can be
    // read off the screen manager's stack; let go at the end of the test.
    static void registerEmptyScreens();
    // How often the connection-fail popup is on the screen manager's stack.
    static int popupsShown();

    void runFrame() {
        ++frame;
        scheduler->update(1.0f / 60.0f);
    }
    // Runs frames until the condition holds or the time is up.
    bool runFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(120));
    // True once every request sent has been answered, or dropped, and handed
    // on: nothing is on its way through the HTTP client or the offline server.
    bool requestsSettled() const;
    // To show that something does not happen: frames until the requests are
    // settled, then frames for the span of game time, so nothing sent before
    // can still arrive afterwards however busy the machine is.
    void runFramesFor(std::chrono::milliseconds span);
    bool runUntilHeard(std::size_t count) {
        return runFramesUntil([&] { return heard.size() >= count; });
    }

    testsupport::TemporaryFolder data;
    std::unique_ptr<testsupport::GameServerPeer> peer;
    engine::GEScheduler* scheduler = nullptr;
    gametest::ScriptedDevicePlatform device;
    ScriptedServerListener reactions;
    std::vector<Heard> heard;
    int frame = 0;
};

}  // namespace nettest
