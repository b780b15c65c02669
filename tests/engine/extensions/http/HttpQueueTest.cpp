/*
 * Checks the HTTP client's request queue against the suite's local server. Requests are sent one
 * at a time in the order they were given. Each response reaches its handler in a frame of its own,
 * and the client's scheduled dispatcher is paused whenever nothing is pending. Frames run only by
 * hand through the fixture, so a transfer that the worker has finished waits until a frame hands
 * it on. Other tests cover clearing the queues, how long a handler's target lives, and ending the
 * client by dropping the scheduler's hold.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/extensions/http/HttpClientFixture.h"

using engine::extension::GEHttpClient;
using engine::extension::GEHttpRequest;
using enginetest::HttpClientFixture;
using enginetest::ResponseRecorder;

namespace {

using HttpQueueTest = HttpClientFixture;

TEST_F(HttpQueueTest, RequestsSentInOneFrameComeBackInOrderOnePerFrame) {
    const std::vector<std::string> tags = {"first", "second", "third", "fourth"};
    for (const std::string& tag : tags) {
        // The first is slow so that the others queue up behind it.
        const std::string path = tag == "first" ? "/slow/300/" + tag : "/echo/order-" + tag;
        sendAndForget(makeRequest(GEHttpRequest::kHttpGet, path, tag));
    }

    ASSERT_TRUE(runFramesUntilReceived(tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(received[i].tag, tags[i]);
        EXPECT_TRUE(received[i].succeeded);
        if (i > 0) {
            // Strictly rising frame numbers mean that no frame handed on two responses.
            EXPECT_GT(received[i].frame, received[i - 1].frame) << "two responses in one frame";
        }
    }
    // Transferred one after the other, in the order of sending.
    const std::string log = s_server->requestLog();
    EXPECT_LT(log.find("/slow/300/first"), log.find("/echo/order-second"));
    EXPECT_LT(log.find("/echo/order-second"), log.find("/echo/order-third"));
    EXPECT_LT(log.find("/echo/order-third"), log.find("/echo/order-fourth"));
}

TEST_F(HttpQueueTest, ClearingDropsQueuedRequestsButNotTheRunningTransfer) {
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/slow/600/running", "running"));
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/queued-a", "queued a"));
    sendAndForget(makeRequest(GEHttpRequest::kHttpPost, "/echo/queued-b", "queued b"));
    // Waiting for the server to log the slow request makes sure it is underway when the queues are
    // cleared.
    ASSERT_TRUE(runFramesUntil([&] { return s_server->received("/slow/600/running"); }));

    // Only the two queued requests are dropped; the transfer already running still finishes and is
    // delivered.
    client->clearQueues();
    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_EQ(received[0].tag, "running");
    EXPECT_TRUE(received[0].succeeded);

    // Nothing is pending any more: the dispatcher rests, and nothing else can come.
    ASSERT_TRUE(runFramesUntil([&] { return scheduler->isTargetPaused(client); }));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(s_server->received("/echo/queued-a"));
    EXPECT_FALSE(s_server->received("/echo/queued-b"));

    // The client goes on working after a clearing.
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/after-clearing", "after"));
    ASSERT_TRUE(runFramesUntilReceived(2));
    EXPECT_EQ(received[1].tag, "after");
}

TEST_F(HttpQueueTest, DispatcherRestsWhileNothingIsPending) {
    EXPECT_TRUE(scheduler->isTargetPaused(client));
    // A null request adds nothing to the pending count, so the dispatcher stays paused.
    client->send(nullptr);
    EXPECT_TRUE(scheduler->isTargetPaused(client));

    // A request with no handler is answered silently and still counts.
    auto* silent = new GEHttpRequest();
    silent->setRequestType(GEHttpRequest::kHttpGet);
    silent->setUrl(s_server->url("/echo/silent").c_str());
    sendAndForget(silent);
    // The dispatcher resumes as soon as the request is sent, before any frame runs.
    EXPECT_FALSE(scheduler->isTargetPaused(client));
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/heard", "heard"));

    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_EQ(received[0].tag, "heard");
    // The silent request went out first and was answered without a handler; the frame after the
    // last response pauses the dispatcher again.
    runFrame();
    EXPECT_TRUE(scheduler->isTargetPaused(client));
    EXPECT_TRUE(s_server->received("/echo/silent"));
}

TEST_F(HttpQueueTest, AFinishedTransferIsSeenBeforeTheFrameThatHandsItOn) {
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_FALSE(client->hasFinishedTransfer());
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/seen", "seen"));
    // A request counts as pending from the send until a frame hands its response on.
    EXPECT_EQ(client->pendingCount(), 1u);
    // No frame runs while the worker finishes the transfer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only the worker runs here, and the loop polls its flag without running any frame.
    while (!client->hasFinishedTransfer() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(client->hasFinishedTransfer());
    EXPECT_TRUE(received.empty()) << "only a frame hands it on";
    ASSERT_TRUE(runFramesUntilReceived(1));
    // Handing the response on clears the finished flag and the pending count.
    EXPECT_FALSE(client->hasFinishedTransfer());
    EXPECT_EQ(client->pendingCount(), 0u);
}

TEST_F(HttpQueueTest, TheTargetLivesUntilItsResponseIsHandled) {
    bool destroyed = false;
    auto* target = new ResponseRecorder(&received, &frame, &destroyed);
    auto* request = new GEHttpRequest();
    request->setRequestType(GEHttpRequest::kHttpGet);
    request->setUrl(s_server->url("/slow/200/owned").c_str());
    request->setResponseCallback(target, engine::extension::httpresponse_selector(&ResponseRecorder::onResponse));
    target->release();
    sendAndForget(request);

    runFrame();
    // After the test's release, only the request holds the target, and it is still alive one frame
    // in.
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(runFramesUntilReceived(1));
    // The response, its request and the request's target all go once the handler returns.
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpQueueTest, EndingTheClientReleasesPendingRequestsAndANewClientWorks) {
    bool destroyed = false;
    auto* target = new ResponseRecorder(&received, &frame, &destroyed);
    for (const char* path : {"/slow/300/cut-short", "/echo/never-sent"}) {
        auto* request = new GEHttpRequest();
        request->setRequestType(GEHttpRequest::kHttpGet);
        request->setUrl(s_server->url(path).c_str());
        request->setResponseCallback(target, engine::extension::httpresponse_selector(&ResponseRecorder::onResponse));
        sendAndForget(request);
    }
    target->release();

    // Dropping the scheduler's hold ends the client, which releases both pending requests and with
    // them the last hold on the target; no handler runs.
    scheduler->unscheduleAll();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(received.empty());

    client = GEHttpClient::getInstance();
    // getInstance has built a new client, so the 5 and 10 second timeouts from SetUp are gone.
    EXPECT_EQ(client->getReadTimeout(), GEHttpClient::kDefaultReadTimeout);
    EXPECT_EQ(client->getConnectTimeout(), GEHttpClient::kDefaultConnectTimeout);
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/new-client", "new client"));
    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_EQ(received[0].tag, "new client");
    EXPECT_TRUE(received[0].succeeded);
    // The request that was queued behind the cut transfer never reached the server.
    EXPECT_FALSE(s_server->received("/echo/never-sent"));
}

}  // namespace
