/*
 * Tests of the offline fake server as the HTTP request manager drives it. Once startProcessing
 * runs, game requests for paths the fake server serves are queued in FakeServer and answered by
 * its worker one per tick, with the answers handed to listeners on frames; other requests go to
 * the configured peer server under the same key. The tests cover the pacing and order of answers,
 * idle sleeping, scores taken at send time, forwarding, starting and stopping, failing reads,
 * cancels and the module's own registration rules.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/net/fakeserver/FakeServerFixture.h"
#include "game/net/FakeServer.h"

using namespace VRKLibrary;
using nettest::FakeServerFixture;
using nettest::RecordingListener;
using Clock = std::chrono::steady_clock;

namespace {

// A plain GET of a URL; its answer "ok" is a success.
class PlainRequest : public VRKHttpRequest {
public:
    explicit PlainRequest(std::string url) : m_url(std::move(url)) {}

    int getRequestType() const override { return kRequestTypeGet; }
    const std::string& getUrl() override { return m_url; }
    std::string getPostData(std::size_t& length) override {
        length = 0;
        return std::string();
    }
    // Success only for a body of exactly "ok": the code becomes 200 then and 0 for anything else,
    // and the return value tells the manager which.
    bool onReceiveData(const std::string& data) override {
        m_code = data == "ok" ? 200 : 0;
        return m_code == 200;
    }
    std::string getRequestName() const override { return "plain"; }
    int getResponseCode() const override { return m_code; }
    void setResponseCode(int code) override { m_code = code; }

private:
    std::string m_url;
    // Stays -1 until an answer is read or setResponseCode is called.
    int m_code = -1;
};

// A game request that refuses every answer it reads and counts its failure hooks.
class RefusingRequest : public TWLHttpRequest {
public:
    explicit RefusingRequest(int* failures) : m_failures(failures) {}
    // The base still reads the data, but the read is always reported as failed.
    bool onReceiveData(const std::string& data) override {
        TWLHttpRequest::onReceiveData(data);
        return false;
    }
    // Counts every failure hook before the base handles it, through a counter the test owns and
    // keeps alive.
    bool onRequestFailed() override {
        ++*m_failures;
        return TWLHttpRequest::onRequestFailed();
    }

private:
    int* m_failures;
};

class FakeServerTest : public FakeServerFixture {
protected:
    double secondsSince(Clock::time_point start) const {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    // JSON fragment searched for in answer data: storedLine("lifeCount", "5") gives
    // "lifeCount":"5" with the quotes.
    std::string storedLine(const std::string& name, const std::string& value) const {
        return "\"" + name + "\":\"" + value + "\"";
    }
};

TEST_F(FakeServerTest, ThreeRequestsSentInOneFrameAreAnsweredASecondApartInOrder) {
    storeField("lifeCount", "3");
    storeField("lifeRestoredTime", "1000000");
    storeField("currentScore", "1500");
    // The run end reports 1800, above the stored 1500.
    reactions.finalScore = 1800;
    manager()->startProcessing();
    // Taken after startProcessing and just before the sends, so delays count from the sends.
    const Clock::time_point sent = Clock::now();
    std::vector<double> answeredAfter;
    RecordingListener info("info", &heard);
    RecordingListener before("before", &heard);
    RecordingListener after("after", &heard);
    for (RecordingListener* listener : {&info, &before, &after}) {
        // Each listener notes the seconds since the sends when its answer reaches it.
        listener->onAnswer = [&](VRKHttpRequest*) { answeredAfter.push_back(secondsSince(sent)); };
    }
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kDefaultUserInfoPath), listeners({&info}));
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kBeforePlayPath, {{"characterSeq", "1"}}),
                    listeners({&before}));
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kAfterPlayPath), listeners({&after}));
    // All three sit in the fake server's queue before any frame runs.
    EXPECT_EQ(FakeServer::getQueuedCount(), 3u);

    ASSERT_TRUE(runUntilHeard(3));
    ASSERT_EQ(answeredAfter.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // One answer per tick: never before its tick; a loaded machine may hand it over late.
        EXPECT_GE(answeredAfter[i], static_cast<double>(i + 1) - 0.25);
        // For i = 2 this accepts the third answer from 2.75 up to 12 seconds after the sends.
        EXPECT_LT(answeredAfter[i], static_cast<double>(i + 1) + 10.0);
        EXPECT_EQ(heard[i].code, 200);
    }
    EXPECT_EQ(heard[0].listener, "info");
    EXPECT_EQ(heard[1].listener, "before");
    EXPECT_EQ(heard[2].listener, "after");
    // The user-info answer reports five lives and a new restore time rather than the stored 3 and
    // 1000000.
    EXPECT_NE(heard[0].dataJson.find(storedLine("lifeCount", "5")), std::string::npos) << heard[0].dataJson;
    EXPECT_NE(heard[0].dataJson.find(storedLine("lifeRestoredTime", "1960000")), std::string::npos);
    // The after-play answer carries empty data.
    EXPECT_EQ(heard[2].dataJson, "{}");
    // The run started with five lives, at 2000 s; it ended with a better score.
    EXPECT_EQ(storedField("lifeCount"), "4");
    // 2000000 is the fixture's fixed 2000 seconds in milliseconds.
    EXPECT_EQ(storedField("lifeRestoredTime"), "2000000");
    EXPECT_EQ(storedField("currentScore"), "1800");
    // None of the three reached the peer: all were served locally.
    EXPECT_TRUE(peer->requests().empty());
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

// A headless game ticks the server every millisecond: idle, its worker must
// not wake at all, and a request that comes still goes through at a tick.
TEST_F(FakeServerTest, AnIdleServerSleepsUntilARequestComes) {
    FakeServer::setTickInterval(std::chrono::milliseconds(1));
    manager()->startProcessing();
    // Counted after the start, so only wakes during the test are compared.
    const std::size_t wakesBefore = FakeServer::getWakeCount();
    // Real time in which a ticking worker would wake dozens of times.
    const auto idleWindow = [this] {
        const Clock::time_point start = Clock::now();
        // Frames keep running for at least 0.06 s of real time, sixty ticks at this interval.
        runFramesUntil([&] { return secondsSince(start) >= 0.06; });
    };
    idleWindow();
    EXPECT_EQ(FakeServer::getWakeCount(), wakesBefore);

    RecordingListener info("info", &heard);
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kDefaultUserInfoPath), listeners({&info}));
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 200);
    idleWindow();
    // One wake let the request through; then it slept again.
    EXPECT_EQ(FakeServer::getWakeCount(), wakesBefore + 1);
}

TEST_F(FakeServerTest, ARunEndIsAnsweredWithTheScoreOfWhenItWasSent) {
    storeField("currentScore", "1500");
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    RecordingListener after("after", &heard);
    reactions.finalScore = 1800;
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kAfterPlayPath), listeners({&after}));
    // The next run starts from 0 before the answer is computed.
    reactions.finalScore = 0;
    ASSERT_TRUE(runUntilHeard(1));
    EXPECT_EQ(heard[0].code, 200);
    // The answer used the 1800 in place at the send, not the 0 set right after.
    EXPECT_EQ(storedField("currentScore"), "1800");
    // A run end sent while the score is below the best keeps the best.
    reactions.finalScore = 1700;
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kAfterPlayPath), listeners({&after}));
    // Set after the send, 5000 must not reach the stored best.
    reactions.finalScore = 5000;
    ASSERT_TRUE(runUntilHeard(2));
    EXPECT_EQ(storedField("currentScore"), "1800");
}

TEST_F(FakeServerTest, WhatItDoesNotServeGoesToTheConfiguredServerUnderTheSameKey) {
    // The peer answers the inventory path with game data and /plain with the raw body "ok".
    peer->setScript(R"({"routes": {
        "/member/myInventoryItem.vq": {"data": {"inventoryItemList": []}},
        "/plain": {"kind": "raw", "body": "ok"}}})");
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    RecordingListener inventory("inventory", &heard);
    RecordingListener plain("plain", &heard);
    // send returns the request's key, checked again at the end.
    const std::string key =
        manager()->send(gameRequest("member/myInventoryItem.vq", {{"stuff", "all"}}), listeners({&inventory}));
    manager()->send(std::make_unique<PlainRequest>(peer->baseUrl() + "plain"), listeners({&plain}));
    // First the fake server's round trip: nothing reaches the network yet.
    EXPECT_TRUE(peer->requests().empty());
    ASSERT_TRUE(runUntilHeard(2));
    EXPECT_EQ(heard[0].listener, "inventory");
    EXPECT_EQ(heard[0].code, 200);
    // The peer's data reaches the listener as its answer data.
    EXPECT_EQ(heard[0].dataJson, R"({"inventoryItemList":[]})");
    EXPECT_EQ(heard[1].listener, "plain");
    EXPECT_EQ(heard[1].code, 200);
    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/member/myInventoryItem.vq");
    // An empty formError shows the peer read the forwarded form without error.
    EXPECT_EQ(requests[0].formError, "");
    // The forwarded form carries the request's own parameters.
    EXPECT_NE(requests[0].params.find(R"("stuff":"all")"), std::string::npos);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/plain");
    // The answer came back under the key send returned, so that key is no longer pending.
    EXPECT_FALSE(manager()->isPending(key));
}

TEST_F(FakeServerTest, StartingTwiceDoesNothingAndStoppingTwiceOnlyUnschedules) {
    manager()->startProcessing();
    manager()->startProcessing();
    // The second start changed nothing: the server is still running.
    EXPECT_TRUE(FakeServer::isRunning());
    manager()->stopProcessing();
    manager()->stopProcessing();
    // After the second stop the server and the manager are both stopped.
    EXPECT_FALSE(FakeServer::isRunning());
    EXPECT_FALSE(manager()->isProcessing());
    // Stopped: requests go to the network at once.
    RecordingListener listener("info", &heard);
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kDefaultUserInfoPath), listeners({&listener}));
    ASSERT_TRUE(runUntilHeard(1));
    // The request went straight to the peer.
    ASSERT_EQ(peer->requests().size(), 1u);
    EXPECT_EQ(peer->requests()[0].path, "/member/defaultUserInfo.vq");
}

TEST_F(FakeServerTest, RequestsStillQueuedWhenItStopsFailSoTheirListenersHear) {
    // A 30 s tick keeps both requests unanswered when the stop comes.
    FakeServer::setTickInterval(std::chrono::seconds(30));
    manager()->startProcessing();
    RecordingListener manual("manual", &heard);
    RecordingListener ordinary("ordinary", &heard);
    auto handled = gameRequest(TWLHttpFakeServerProcessor::kDefaultUserInfoPath);
    // With manual failure handling the listener itself hears the failure.
    handled->setManualFailureHandling(true);
    manager()->send(std::move(handled), listeners({&manual}));
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kBeforePlayPath), listeners({&ordinary}));
    runFrame();

    const Clock::time_point stopping = Clock::now();
    // Stopping fails every request still queued.
    manager()->stopProcessing();
    // The worker is woken and joined, not waited out.
    EXPECT_LT(secondsSince(stopping), 10.0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].listener, "manual");
    // The manual request's listener hears the transfer-failed code; the ordinary one's hears
    // nothing.
    EXPECT_EQ(heard[0].code, VRKHttpRequestManager::kTransferFailedCode);
    // The ordinary request took the game's policy: everything cancelled, one popup.
    EXPECT_EQ(popupsShown(), 1);
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    // Nothing is left queued after the stop.
    EXPECT_EQ(FakeServer::getQueuedCount(), 0u);

    // Started again at once, it answers as before.
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    RecordingListener again("again", &heard);
    manager()->send(gameRequest(TWLHttpFakeServerProcessor::kAfterPlayPath), listeners({&again}));
    ASSERT_TRUE(runUntilHeard(2));
    // Extra frames show that no late answer for the stopped requests arrives.
    runFramesFor(std::chrono::milliseconds(150));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].listener, "again");
    EXPECT_EQ(heard[1].code, 200);
}

TEST_F(FakeServerTest, AnAnswerReadAsAFailureStillReachesTheListenersWithoutTheFailureHook) {
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    int failures = 0;
    auto request = std::make_unique<RefusingRequest>(&failures);
    // An after-play request with empty parameters.
    request->setRequest(TWLHttpFakeServerProcessor::kAfterPlayPath, engine::GEDictionary::create());
    RecordingListener first("first", &heard);
    RecordingListener second("second", &heard);
    manager()->send(std::move(request), listeners({&first, &second}));
    ASSERT_TRUE(runUntilHeard(2));
    // Listeners hear in reverse of the order they were given: second before first.
    EXPECT_EQ(heard[0].listener, "second");
    EXPECT_EQ(heard[1].listener, "first");
    // A refused read is not a request failure: the hook never ran and no popup came.
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(popupsShown(), 0);
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

TEST_F(FakeServerTest, ACancelledRequestsAnswerIsDropped) {
    FakeServer::setTickInterval(std::chrono::milliseconds(50));
    manager()->startProcessing();
    RecordingListener listener("cancelled", &heard);
    const std::string key =
        manager()->send(gameRequest(TWLHttpFakeServerProcessor::kBeforePlayPath), listeners({&listener}));
    // Stored after the send but before the cancel: the answer is computed later, at a tick, from
    // these values.
    storeField("lifeCount", "3");
    storeField("lifeRestoredTime", "2000000");
    manager()->cancel(key);
    // The queue empties only when the fake server has handled the cancelled request.
    ASSERT_TRUE(runFramesUntil([] { return FakeServer::getQueuedCount() == 0; }));
    // More frames leave time for any late delivery to show.
    runFramesFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(peer->requests().empty());
    // Answered all the same, like a request the real server got before the cancel.
    EXPECT_EQ(storedField("lifeCount"), "2");
}

TEST_F(FakeServerTest, TheModuleAloneKeepsItsRules) {
    TWLHttpFakeServerProcessor first;
    TWLHttpFakeServerProcessor second;
    // Without a processor nothing starts, and nothing is queued while stopped.
    FakeServer::start();
    EXPECT_FALSE(FakeServer::isRunning());
    // Dropped: the server is stopped.
    FakeServer::enqueue("game/afterPlay.vq", "{}", "1");
    EXPECT_EQ(FakeServer::getQueuedCount(), 0u);

    EXPECT_TRUE(FakeServer::setProcessor(&first));
    // Only one processor can be registered at a time.
    EXPECT_FALSE(FakeServer::setProcessor(&second));
    FakeServer::start();
    EXPECT_TRUE(FakeServer::isRunning());
    // A record delivered while no one waits for it is freed without effect.
    FakeServer::deliver(std::make_unique<FakeServerRecord>(FakeServerRecord{"game/afterPlay.vq", "{}", "1", "x"}));
    FakeServer::enqueue("game/afterPlay.vq", "{}", "2");
    FakeServer::enqueue("game/beforePlay.vq", "{}", "3");
    // stop returns the records still waiting, in the order they were enqueued, unanswered.
    const auto unanswered = FakeServer::stop();
    ASSERT_EQ(unanswered.size(), 2u);
    EXPECT_EQ(unanswered[0]->key, "2");
    EXPECT_EQ(unanswered[1]->key, "3");
    EXPECT_EQ(unanswered[0]->answer, "");
    EXPECT_FALSE(FakeServer::isRunning());
    // Stopping unregistered the processor.
    EXPECT_TRUE(FakeServer::setProcessor(&second));
    // A stop without a start returns nothing.
    EXPECT_TRUE(FakeServer::stop().empty());
    // Started and stopped once more, the module ends stopped with no processor before the local
    // processors go away.
    FakeServer::start();
    FakeServer::stop();
}

}  // namespace
