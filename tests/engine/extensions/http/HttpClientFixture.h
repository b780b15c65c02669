#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/extensions/GEHttpRequest.h"
#include "engine/extensions/GEHttpResponse.h"
#include "tests/engine/extensions/http/LocalHttpServer.h"

namespace enginetest {

// Cleared before main, while no thread runs: a proxy from the environment
// must not stand between the client and the server on 127.0.0.1.
inline const bool kProxiesCleared = [] {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
        unsetenv(name);
    }
    return true;
}();

// What a handler saw of one response, and in which frame.
struct ReceivedResponse {
    std::string tag;
    bool succeeded = false;
    int code = 0;
    std::string body;
    std::string error;
    int frame = 0;
};

// A handler's target that writes down every response; it notes its own end.
class ResponseRecorder : public engine::GEObject {
public:
    ResponseRecorder(std::vector<ReceivedResponse>* received, const int* frame, bool* destroyed = nullptr)
        : m_received(received), m_frame(frame), m_destroyed(destroyed) {}
    ~ResponseRecorder() override {
        if (m_destroyed != nullptr) {
            *m_destroyed = true;
        }
    }

    void onResponse(engine::extension::GEHttpClient*, engine::extension::GEHttpResponse* response) {
        ReceivedResponse entry;
        entry.tag = response->getHttpRequest()->getTag();
        entry.succeeded = response->isSucceed();
        entry.code = response->getResponseCode();
        entry.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        entry.error = response->getErrorBuffer();
        entry.frame = *m_frame;
        m_received->push_back(entry);
    }

private:
    std::vector<ReceivedResponse>* m_received;
    const int* m_frame;
    bool* m_destroyed;
};

// One server for the suite; a fresh scheduler (and so a fresh client) per test,
// with frames run by hand.
class HttpClientFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<LocalHttpServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        if (!testsupport::hasProgram("python3")) {
            GTEST_SKIP() << "python3 is not installed";
        }
        ASSERT_TRUE(s_server->running()) << "the test HTTP server did not start";
        auto* fresh = new engine::GEScheduler();
        engine::GEDirector::sharedDirector()->setScheduler(fresh);
        fresh->release();
        scheduler = fresh;
        recorder = new ResponseRecorder(&received, &frame);
        client = engine::extension::GEHttpClient::getInstance();
        // No test may wait on the defaults of 30 and 60 seconds.
        client->setConnectTimeout(5);
        client->setReadTimeout(10);
    }

    void TearDown() override {
        // Dropping the scheduler's hold ends the client and lets its worker go.
        if (scheduler != nullptr) {
            scheduler->unscheduleAll();
        }
        if (recorder != nullptr) {
            recorder->release();
        }
    }

    // A request answered through the recorder; the caller releases it.
    engine::extension::GEHttpRequest* makeRequest(engine::extension::GEHttpRequest::HttpRequestType type,
                                                  const std::string& path, const std::string& tag) {
        auto* request = new engine::extension::GEHttpRequest();
        request->setRequestType(type);
        request->setUrl(s_server->url(path).c_str());
        request->setTag(tag.c_str());
        request->setResponseCallback(recorder, engine::extension::httpresponse_selector(&ResponseRecorder::onResponse));
        return request;
    }

    // Sends the request and gives up the caller's reference at once.
    void sendAndForget(engine::extension::GEHttpRequest* request) {
        client->send(request);
        request->release();
    }

    // Sends a request tagged with its path, carrying the body when there is one.
    void sendTagged(engine::extension::GEHttpRequest::HttpRequestType type, const std::string& path,
                    const std::string& body = std::string()) {
        engine::extension::GEHttpRequest* request = makeRequest(type, path, path);
        if (!body.empty()) {
            request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        }
        sendAndForget(request);
    }

    void runFrame() {
        ++frame;
        scheduler->update(1.0f / 60.0f);
    }

    // Runs frames until the condition holds or the time is up.
    template <typename Condition>
    bool runFramesUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(120)) {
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

    bool runFramesUntilReceived(size_t count) {
        return runFramesUntil([&] { return received.size() >= count; });
    }

    static std::unique_ptr<LocalHttpServer> s_server;
    engine::GEScheduler* scheduler = nullptr;
    engine::extension::GEHttpClient* client = nullptr;
    ResponseRecorder* recorder = nullptr;
    std::vector<ReceivedResponse> received;
    int frame = 0;
};

inline std::unique_ptr<LocalHttpServer> HttpClientFixture::s_server;

}  // namespace enginetest
