/*
 * Exercises the request manager against a scripted peer server, checking which listeners are told
 * about a request, in what order, and when the request is destroyed. ScriptedRequest writes its
 * received bodies, failures and destruction into the fixture's shared events list. Listeners made
 * by listener() record into heard, and through onAnswer they also add a "told" entry to events, so
 * their turns fall in line with the request's own entries. Most tests send a request and run
 * frames until "<name> destroyed" appears, then compare events or the order given by told(). The
 * peer's request log shows which transfers really reached the network.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/net/GameServerFixture.h"

using namespace VRKLibrary;
using nettest::GameServerFixture;
using nettest::RecordingListener;

namespace {

// A plain GET whose answer "ok" is a success; it writes down what happens
// to it, its end included.
class ScriptedRequest : public VRKHttpRequest {
public:
    // events is not owned; the vector has to outlive the request, and here it belongs to the
    // fixture.
    ScriptedRequest(std::string url, std::string name, std::vector<std::string>* events)
        : m_url(std::move(url)), m_name(std::move(name)), m_events(events) {}
    // Tests wait for this entry as the sign that the manager has finished with the request.
    ~ScriptedRequest() override { m_events->push_back(m_name + " destroyed"); }

    int getRequestType() const override { return kRequestTypeGet; }
    const std::string& getUrl() override { return m_url; }
    std::string getPostData(std::size_t& length) override {
        length = 0;
        return std::string();
    }
    // Only the body "ok" counts as an answer: it sets the code to 200. Any other body sets the
    // code to 0 and returns false, which the failure cases expect to see as "failed 0".
    bool onReceiveData(const std::string& data) override {
        m_events->push_back(m_name + " received " + data);
        m_code = data == "ok" ? 200 : 0;
        return data == "ok";
    }
    std::string getRequestName() const override { return m_name; }
    int getResponseCode() const override { return m_code; }
    void setResponseCode(int code) override { m_code = code; }
    // Returning true tells the manager that the hook has already disposed of the request. In that
    // case cancelAll destroys it here, and the AHookThatDisposes test checks that it is destroyed
    // only once.
    bool onRequestFailed() override {
        m_events->push_back(m_name + " failed " + std::to_string(m_code));
        if (disposeOnFailure) {
            // Like the game's policy: cancelling everything disposes of this request too.
            TWLHttpRequestManager::getInstance()->cancelAll();
            return true;
        }
        return false;
    }

    bool disposeOnFailure = false;

private:
    std::string m_url;
    std::string m_name;
    std::vector<std::string>* m_events;
    // -1 remains when no body was read, as in the broken-off routes, where the hook reports
    // "failed -1".
    int m_code = -1;
};

class RequestManagerTest : public GameServerFixture {
protected:
    void SetUp() override {
        GameServerFixture::SetUp();
        // A fixture that failed or skipped has no usable peer, so no script is set.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // /missing returns the body "ok" with status 404, which shows that a non-200 body never
        // reaches onReceiveData. The 0.4 s delay on /slow leaves time to cancel or join before the
        // answer arrives.
        peer->setScript(R"({"routes": {
            "/ok": {"kind": "raw", "body": "ok"},
            "/no": {"kind": "raw", "body": "no"},
            "/missing": {"kind": "raw", "status": 404, "body": "ok"},
            "/broken-off": {"kind": "raw", "body": "ok", "breakOffAfter": 1},
            "/reset-in-the-body": {"kind": "raw", "body": "ok", "breakOffAfter": 1, "reset": true},
            "/slow": {"kind": "raw", "body": "ok", "delay": 0.4}}})");
    }

    std::unique_ptr<ScriptedRequest> request(const std::string& route, const std::string& name) {
        // The route is appended straight to baseUrl; route "ok" reaches the peer as path "/ok".
        return std::make_unique<ScriptedRequest>(peer->baseUrl() + route, name, &events);
    }
    // A listener that also notes its turn among the request's events.
    std::unique_ptr<RecordingListener> listener(const std::string& name) {
        auto made = std::make_unique<RecordingListener>(name, &heard);
        // Writes the listener's turn with the response code it saw, such as "L told 404", between
        // the request's own entries.
        made->onAnswer = [this, name](VRKHttpRequest* answered) {
            events.push_back(name + " told " + std::to_string(answered->getResponseCode()));
        };
        return made;
    }
    bool runUntilEvent(const std::string& event) {
        return runFramesUntil([&] { return std::find(events.begin(), events.end(), event) != events.end(); });
    }
    // Returns listener names in the order they were told, with repeats.
    std::vector<std::string> told() const {
        std::vector<std::string> names;
        for (const auto& entry : heard) {
            names.push_back(entry.listener);
        }
        return names;
    }

    std::vector<std::string> events;
};

// Listeners are walked from the end of the list. With [A, B, A, C] that gives C, A, B, A. When B
// declines, the walk stops after B.
TEST_F(RequestManagerTest, ListenersAreToldFromLastToFirstUntilOneDeclines) {
    struct Case {
        bool bAnswers;
        std::vector<std::string> expected;
    };
    // The list is [A, B, A, C]: A stands twice and is told once per place.
    const Case cases[] = {
        {true, {"C", "A", "B", "A"}},
        {false, {"C", "A", "B"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.bAnswers);
        heard.clear();
        events.clear();
        auto a = listener("A");
        auto b = listener("B");
        auto c = listener("C");
        // Setting answer to false makes B decline, which ends the walk.
        b->answer = each.bAnswers;
        manager()->send(request("ok", "r"), listeners({a.get(), b.get(), a.get(), c.get()}));
        ASSERT_TRUE(runUntilEvent("r destroyed"));
        EXPECT_EQ(told(), each.expected);
        EXPECT_EQ(manager()->getPendingCount(), 0u);
        // Every listener was withdrawn from the freed list: their ends touch nothing.
    }
}

TEST_F(RequestManagerTest, ADestroyedListenerIsSkippedAndTheOthersAreTold) {
    auto a = listener("A");
    auto b = listener("B");
    auto c = listener("C");
    manager()->send(request("ok", "first"), listeners({a.get(), b.get(), c.get()}));
    // B is destroyed while the request is in flight; the walk skips it and still reaches A.
    b.reset();
    ASSERT_TRUE(runUntilEvent("first destroyed"));
    EXPECT_EQ(told(), (std::vector<std::string>{"C", "A"}));

    // During the walk: C closes B before B's turn; A closes itself in its
    // first call and stands once more in the list.
    heard.clear();
    b = listener("B");
    RecordingListener* aPlace = a.get();
    // The walk over [A, A, B, C] is: C destroys B; B is skipped; A is told and destroys itself;
    // the first A entry is then skipped. That gives C, A.
    c->onAnswer = [&](VRKHttpRequest*) { b.reset(); };
    a->onAnswer = [&](VRKHttpRequest*) { a.reset(); };
    manager()->send(request("ok", "second"), listeners({aPlace, aPlace, b.get(), c.get()}));
    ASSERT_TRUE(runUntilEvent("second destroyed"));
    EXPECT_EQ(told(), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);

    // A listener that stands once and ends itself in its call (a panel whose
    // answer takes the panel away): the list is freed without touching it.
    heard.clear();
    a = listener("A");
    c->onAnswer = nullptr;
    a->onAnswer = [&](VRKHttpRequest*) { a.reset(); };
    // Walking [C, A] from the end tells A first, which destroys itself, and then C.
    manager()->send(request("ok", "third"), listeners({c.get(), a.get()}));
    ASSERT_TRUE(runUntilEvent("third destroyed"));
    EXPECT_EQ(told(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(a, nullptr);
}

TEST_F(RequestManagerTest, LocallyResolvedRequestsCompleteOnePerFrameWithoutTransfer) {
    auto listenerOne = listener("one");
    auto listenerTwo = listener("two");
    auto listenerThree = listener("three");
    auto first = request("ok", "first");
    auto second = request("ok", "second");
    auto refused = request("ok", "refused");
    // Locally resolved requests take their code from setResponseCode and never reach onReceiveData
    // or the peer.
    for (ScriptedRequest* resolved : {first.get(), second.get()}) {
        resolved->setResolvedLocally(true);
        resolved->setResponseCode(200);
    }
    refused->setResolvedLocally(true);
    refused->setResponseCode(500);
    manager()->sendWithListener(std::move(first), listenerOne.get());
    manager()->sendWithListener(std::move(second), listenerTwo.get());
    manager()->sendWithListener(std::move(refused), listenerThree.get());
    EXPECT_TRUE(heard.empty());

    // Each frame finishes one locally resolved request: the first listener is told and its request
    // destroyed before the second is touched.
    runFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"one told 200", "first destroyed"}));
    runFrame();
    EXPECT_EQ(told(), (std::vector<std::string>{"one", "two"}));
    // Not 200 and no notify-on-failure: only the failure hook hears of it.
    runFrame();
    EXPECT_EQ(events.back(), "refused destroyed");
    EXPECT_EQ(events[events.size() - 2], "refused failed 500");
    EXPECT_EQ(told(), (std::vector<std::string>{"one", "two"}));
    // Waiting 200 ms proves no transfer was made for any of the three requests.
    runFramesFor(std::chrono::milliseconds(200));
    EXPECT_TRUE(peer->requests().empty());
}

// In every case a listener that is told hears before the failure hook. For example, "no" with
// notify gives received no, code 0, L told 0, r failed 0, destroyed.
TEST_F(RequestManagerTest, FailuresReachListenersOnlyWhenAskedAndThenTheHook) {
    struct Case {
        const char* route;
        bool notifyOnFailure;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"ok", false, {"r received ok", "L told 200", "r destroyed"}},
        {"missing", false, {"r failed 404", "r destroyed"}},
        {"missing", true, {"L told 404", "r failed 404", "r destroyed"}},
        {"no", false, {"r received no", "r failed 0", "r destroyed"}},
        {"no", true, {"r received no", "L told 0", "r failed 0", "r destroyed"}},
        // A 200 whose body broke off is no answer: nothing of it is read.
        {"broken-off", false, {"r failed -1", "r destroyed"}},
        {"reset-in-the-body", true, {"L told -1", "r failed -1", "r destroyed"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.route) + (each.notifyOnFailure ? " notify" : ""));
        events.clear();
        auto l = listener("L");
        auto sent = request(each.route, "r");
        sent->setNotifyOnFailure(each.notifyOnFailure);
        manager()->sendWithListener(std::move(sent), l.get());
        ASSERT_TRUE(runUntilEvent("r destroyed"));
        EXPECT_EQ(events, each.expected);
    }
}

TEST_F(RequestManagerTest, AHookThatDisposesOfItsRequestIsLeftToIt) {
    auto l = listener("L");
    auto failing = request("missing", "failing");
    // The hook cancels everything and returns true, so the manager must not destroy this request a
    // second time.
    failing->disposeOnFailure = true;
    failing->setNotifyOnFailure(true);
    manager()->sendWithListener(std::move(failing), l.get());
    manager()->sendWithListener(request("slow", "other"), l.get());
    ASSERT_TRUE(runUntilEvent("failing destroyed"));
    // 600 ms covers the 0.4 s /slow delay, so a late answer for "other" would have shown up.
    runFramesFor(std::chrono::milliseconds(600));
    // Destroyed once, by the hook's cancelling; the other request went with it.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], "L told 404");
    EXPECT_EQ(events[1], "failing failed 404");
    EXPECT_EQ(std::count(events.begin(), events.end(), "failing destroyed"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "other destroyed"), 1);
    EXPECT_EQ(manager()->getPendingCount(), 0u);
}

TEST_F(RequestManagerTest, CancelWithdrawsARequestAndItsLateAnswerIsDropped) {
    auto l = listener("L");
    const std::size_t before = manager()->getPendingCount();
    // An unknown key and an empty key are both ignored.
    manager()->cancel("not-a-key");
    manager()->cancel("");
    EXPECT_EQ(manager()->getPendingCount(), before);

    const std::string key = manager()->sendWithListener(request("slow", "slow"), l.get());
    ASSERT_FALSE(key.empty());
    // Keys are decimal digits only.
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(manager()->isPending(key));
    // Waiting until the peer has the request makes the cancel hit a transfer already in flight.
    ASSERT_TRUE(runFramesUntil([&] { return !peer->requests().empty(); }));
    manager()->cancel(key);
    // Cancel destroys the request at once, before any further frame.
    EXPECT_EQ(events, (std::vector<std::string>{"slow destroyed"}));
    EXPECT_FALSE(manager()->isPending(key));
    // 700 ms is past the 0.4 s delay, so the dropped answer would have been told by now.
    runFramesFor(std::chrono::milliseconds(700));
    EXPECT_TRUE(heard.empty());

    // The manager goes on as before.
    manager()->sendWithListener(request("ok", "after"), l.get());
    ASSERT_TRUE(runUntilEvent("after destroyed"));
    EXPECT_EQ(told(), (std::vector<std::string>{"L"}));
}

TEST_F(RequestManagerTest, ARequestBeingToldCannotBeCancelled) {
    auto a = listener("A");
    auto b = listener("B");
    auto other = listener("other");
    std::string key;
    // B cancels its own request and then everything: the told request lives on
    // to reach A; the other pending one goes untold.
    b->onAnswer = [&](VRKHttpRequest*) {
        events.push_back("B told");
        // Cancelling the request that is being told leaves it alone, so A is still told after B.
        manager()->cancel(key);
        manager()->cancelAll();
    };
    key = manager()->send(request("ok", "told"), listeners({a.get(), b.get()}));
    manager()->sendWithListener(request("slow", "pending"), other.get());
    ASSERT_TRUE(runUntilEvent("told destroyed"));
    // The pending /slow request is destroyed by cancelAll and never told, even after its delay.
    EXPECT_EQ(told(), (std::vector<std::string>{"B", "A"}));
    runFramesFor(std::chrono::milliseconds(600));
    EXPECT_EQ(told(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "told destroyed"), 1);
}

TEST_F(RequestManagerTest, ListenersJoinAndLeaveAPendingRequestByNameWithoutASecondTransfer) {
    auto a = listener("A");
    auto b = listener("B");
    auto c = listener("C");
    auto late = listener("late");
    // Joining returns the pending request's key, or an empty string when no pending request has
    // that name.
    EXPECT_EQ(manager()->addListenerToRequestNamed("shared", a.get()), "");
    const std::string key = manager()->sendWithListener(request("slow", "shared"), a.get());
    EXPECT_EQ(manager()->addListenerToRequestNamed("shared", b.get()), key);
    EXPECT_EQ(manager()->addListenerToRequestNamed("shared", c.get()), key);
    EXPECT_EQ(manager()->addListenerToRequestNamed("other", late.get()), "");
    // A leaves before the answer; C, told first, takes B off during the telling
    // and finds no request of the name to join any more.
    manager()->removeListener(key, a.get());
    // Removal takes effect at once, before any answer.
    EXPECT_FALSE(a->isAwaitingAnswer());
    EXPECT_TRUE(b->isAwaitingAnswer());
    std::string joinedDuringTelling = "unset";
    c->onAnswer = [&](VRKHttpRequest*) {
        manager()->removeListener(key, b.get());
        joinedDuringTelling = manager()->addListenerToRequestNamed("shared", late.get());
    };
    ASSERT_TRUE(runUntilEvent("shared destroyed"));
    // Only C is told: A left earlier and C removed B during its own turn.
    EXPECT_EQ(told(), (std::vector<std::string>{"C"}));
    // Once a request is being told, it no longer counts as pending for joining by name.
    EXPECT_EQ(joinedDuringTelling, "");
    // The listeners that joined shared the one transfer.
    EXPECT_EQ(peer->countRequests("/slow"), 1);
    for (const auto* each : {a.get(), b.get(), c.get(), late.get()}) {
        EXPECT_FALSE(each->isAwaitingAnswer());
    }

    // A request with no listener left still completes; a key no longer pending is ignored.
    heard.clear();
    const std::string alone = manager()->sendWithListener(request("ok", "alone"), a.get());
    // With its last listener removed, the request still runs to the end without telling anyone.
    manager()->removeListener(alone, a.get());
    manager()->removeListener("not-a-key", a.get());
    ASSERT_TRUE(runUntilEvent("alone destroyed"));
    EXPECT_EQ(events[events.size() - 2], "alone received ok");
    EXPECT_TRUE(heard.empty());
    // Removing from a key that is no longer pending is ignored.
    manager()->removeListener(alone, a.get());
}

TEST_F(RequestManagerTest, ARequestWithoutListenersStillCompletes) {
    manager()->send(request("ok", "alone"));
    ASSERT_TRUE(runUntilEvent("alone destroyed"));
    EXPECT_EQ(events.front(), "alone received ok");
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    // The peer saw exactly one GET for /ok.
    EXPECT_EQ(peer->requests().size(), 1u);
    EXPECT_EQ(peer->requests()[0].method, "GET");
    EXPECT_EQ(peer->requests()[0].path, "/ok");
}

TEST_F(RequestManagerTest, CancelAllDropsTheRequestsTheHttpClientStillHolds) {
    auto l = listener("L");
    manager()->sendWithListener(request("slow", "first"), l.get());
    manager()->sendWithListener(request("ok", "second"), l.get());
    manager()->sendWithListener(request("ok", "third"), l.get());
    // Cancelled before any frame, so at most the first transfer has started.
    manager()->cancelAll();
    EXPECT_EQ(manager()->getPendingCount(), 0u);
    // 800 ms is well past the /slow delay, so any answer that was not dropped would reach L.
    runFramesFor(std::chrono::milliseconds(800));
    EXPECT_TRUE(heard.empty());
    // At most the transfer already running reached the peer.
    const auto received = peer->requests();
    ASSERT_LE(received.size(), 1u);
    for (const auto& each : received) {
        EXPECT_EQ(each.path, "/slow");
    }
}

}  // namespace
