#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/linux/CurlTransfer.h"
#include "tests/engine/extensions/http/LocalHttpServerFixture.h"

using engine::CurlTransfer;
using engine::HttpTransferMethod;
using engine::HttpTransferResult;

namespace {

constexpr HttpTransferMethod kGet = HttpTransferMethod::Get;
constexpr HttpTransferMethod kPost = HttpTransferMethod::Post;

// Where the server sends these bytes as the start of its answer and then
// closes the connection, or resets it; the caller adds a name of its own.
std::string cutHeadPath(std::string_view sent, bool reset) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string path = "/cut-head/";
    for (const char c : sent) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            path += c;
        } else {
            path += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return path + (reset ? "/resetting/" : "/closing/");
}

class CurlTransferTest : public enginetest::LocalHttpServerFixture {
protected:
    void SetUp() override {
        LocalHttpServerFixture::SetUp();
        CurlTransfer::prepareLibrary();
    }

    // A transfer that knows nothing yet of any server, on the test's clock.
    void startAfresh() { transfer = std::make_unique<CurlTransfer>([this] { return now; }); }

    // A POST carries a body unless asked: an empty one takes a connection of its own.
    HttpTransferResult perform(HttpTransferMethod method, const std::string& url, bool empty = false) {
        engine::HttpTransferJob job;
        job.method = method;
        job.url = url;
        if (method == kPost && !empty) {
            job.body = {'a', '=', '1'};
        }
        HttpTransferResult result;
        transfer->perform(job, 5, 10, result);
        return result;
    }
    HttpTransferResult post(const std::string& path) { return perform(kPost, server.url(path)); }
    HttpTransferResult get(const std::string& path) { return perform(kGet, server.url(path)); }

    int portOf(const std::string& path) const {
        const std::vector<int> arrivals = server.connectionsOf(path);
        return arrivals.size() == 1 ? arrivals[0] : -1;
    }

    // The server logs a connection's end once it has read it.
    bool waitUntilEnded(int port) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!server.ended(port)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
    std::unique_ptr<CurlTransfer> transfer = std::make_unique<CurlTransfer>([this] { return now; });
};

// A server whose kept connection closed before the answer gets new
// connections for a while, each closed after its answer, and kept ones again
// after it: the second request after the while goes out on the first one's
// kept connection and meets the next close.
TEST_F(CurlTransferTest, AServerGetsNewConnectionsForAWhileAfterAKeptOneClosedBeforeTheAnswer) {
    EXPECT_TRUE(post("/one-answer/first").succeeded);
    const HttpTransferResult closed = post("/one-answer/met-the-close");
    EXPECT_FALSE(closed.succeeded);
    EXPECT_EQ(closed.errorText, CurlTransfer::kClosedBeforeAnswer);

    now += CurlTransfer::kNewConnectionsAfterAClose - std::chrono::seconds(1);
    EXPECT_TRUE(post("/one-answer/near-the-end-of-the-while").succeeded);
    EXPECT_TRUE(post("/one-answer/at-the-end-of-the-while").succeeded);
    const int nearTheEnd = portOf("/one-answer/near-the-end-of-the-while");
    const int atTheEnd = portOf("/one-answer/at-the-end-of-the-while");
    ASSERT_GT(nearTheEnd, 0) << server.requestLog();
    ASSERT_GT(atTheEnd, 0);
    EXPECT_TRUE(waitUntilEnded(nearTheEnd)) << "nothing reuses it: it is closed, not left idle";
    EXPECT_TRUE(waitUntilEnded(atTheEnd));

    now += std::chrono::seconds(1);
    EXPECT_TRUE(post("/one-answer/after-the-while").succeeded);
    const HttpTransferResult kept = post("/one-answer/kept-after-the-while");
    EXPECT_FALSE(kept.succeeded);
    EXPECT_EQ(kept.errorText, CurlTransfer::kClosedBeforeAnswer);

    const int first = portOf("/one-answer/first");
    ASSERT_GT(first, 0) << server.requestLog();
    EXPECT_EQ(portOf("/one-answer/met-the-close"), first);
    EXPECT_NE(nearTheEnd, first);
    EXPECT_NE(atTheEnd, nearTheEnd);
    const int afterTheWhile = portOf("/one-answer/after-the-while");
    ASSERT_GT(afterTheWhile, 0);
    EXPECT_TRUE(afterTheWhile != nearTheEnd && afterTheWhile != atTheEnd) << server.requestLog();
    EXPECT_EQ(portOf("/one-answer/kept-after-the-while"), afterTheWhile) << "kept again";
}

// What shows that a server does not keep its connections, and what does not:
// after two GETs, two more go out on one kept connection, or each on a new
// one while the server gets new connections.
TEST_F(CurlTransferTest, OnlyAKeptConnectionGoneWellBeforeItsIdleLimitShowsThatTheServerDoesNotKeepThem) {
    const std::chrono::seconds idleLimit(CurlTransfer::kUnannouncedIdleSeconds - CurlTransfer::kIdleMarginSeconds);
    const struct {
        const char* name;
        const char* first;
        const char* second;
        // How long the first one's connection idles before the second.
        std::chrono::seconds idle;
        bool newConnections;
    } cases[] = {
        // libcurl sends the GET again on a new connection.
        {"hangs up each kept connection at its next request", "/one-answer/", "/one-answer/", {}, true},
        // libcurl finds the connection closed, or the GET meets the close.
        {"closes each connection after its answer", "/closes-after-answer/", "/echo/", {}, true},
        {"closed a kept connection a second short of its idle limit", "/closes-after-answer/", "/echo/",
         idleLimit - std::chrono::seconds(1), true},
        // libcurl gave it up; had it not, it would have sent the GET again.
        {"closed a kept connection that had idled to its limit", "/closes-after-answer/", "/echo/", idleLimit, false},
        // Not kept: nothing was lost.
        {"said it closes each connection", "/says-close/", "/says-close/", {}, false},
        // The request closes every connection it comes on, a new one too.
        {"closed the connections of a GET asked again", "/echo/", "/close/", {}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        startAfresh();
        const std::string tag = std::to_string(i) + "-";
        const HttpTransferResult first = get(c.first + tag + "first");
        EXPECT_TRUE(first.succeeded) << first.errorText;
        now += c.idle;
        get(c.second + tag + "second");
        EXPECT_TRUE(get("/echo/" + tag + "third").succeeded);
        EXPECT_TRUE(get("/echo/" + tag + "fourth").succeeded);

        const int third = portOf("/echo/" + tag + "third");
        const int fourth = portOf("/echo/" + tag + "fourth");
        ASSERT_GT(third, 0) << server.requestLog();
        ASSERT_GT(fourth, 0);
        EXPECT_EQ(third != fourth, c.newConnections) << third << " " << fourth;
    }
}

// An answer whose head never ended is no answer, whatever its status line
// said: the connection was lost before the answer, and nothing of it is
// handed on. An answer whose head ended stands, its body whole or cut.
TEST_F(CurlTransferTest, AnAnswerWhoseHeadNeverEndedIsALostConnection) {
    const struct {
        const char* name;
        const char* sent;
        bool reset;
        bool succeeded;
        int responseCode;
        const char* errorText;
        const char* body;
    } cases[] = {
        {"cut after the status line", "HTTP/1.1 200 OK\r\n", false, false, -1, CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut after a whole header line", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", false, false, -1,
         CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut in a header line", "HTTP/1.1 200 OK\r\nContent-Type: text/pl", false, false, -1,
         CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut before the blank line after a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", false, false, -1,
         CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut in a head of lines ended by LF alone", "HTTP/1.1 200 OK\nContent-Type: text/plain\n", false, false,
         -1, CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut after an interim answer", "HTTP/1.1 100 Continue\r\n\r\n", false, false, -1,
         CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut in the head after an interim answer",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", false, false, -1,
         CurlTransfer::kClosedBeforeAnswer, ""},
        {"cut in the status line", "HTTP/1.1 200", false, false, -1, CurlTransfer::kClosedBeforeAnswer, ""},
        {"reset after a whole header line", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", true, false, -1,
         CurlTransfer::kResetBeforeAnswer, ""},
        {"reset in a header line", "HTTP/1.1 200 OK\r\nContent-Type: text/pl", true, false, -1,
         CurlTransfer::kResetBeforeAnswer, ""},
        {"a body cut after the head", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nab", false, false, 200,
         CurlTransfer::kClosedBeforeWholeAnswer, "ab"},
        {"a body up to the close after a head of lines ended by LF alone",
         "HTTP/1.1 200 OK\nContent-Type: text/plain\n\nabc", false, true, 200, "", "abc"},
        {"a whole answer after an interim one",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false, true, 200, "", "ok"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        for (const HttpTransferMethod method : {kGet, kPost}) {
            const std::string path =
                cutHeadPath(c.sent, c.reset) + std::to_string(i) + (method == kGet ? "-get" : "-post");
            SCOPED_TRACE(std::string(c.name) + " " + path);
            startAfresh();
            const HttpTransferResult result = perform(method, server.url(path));
            EXPECT_EQ(result.succeeded, c.succeeded);
            EXPECT_EQ(result.responseCode, c.responseCode);
            EXPECT_EQ(result.errorText, c.errorText);
            EXPECT_EQ(std::string(result.body.begin(), result.body.end()), c.body);
            EXPECT_EQ(server.connectionsOf(path).size(), 1u) << server.requestLog();
        }
    }

    // A redirect's next answer has a head of its own.
    const std::string cutTarget = cutHeadPath("HTTP/1.1 200 OK\r\nContent-Type: text/pl", false) + "redirected";
    startAfresh();
    const HttpTransferResult cut = get("/redirect-to/" + cutTarget);
    EXPECT_FALSE(cut.succeeded);
    EXPECT_EQ(cut.responseCode, -1);
    EXPECT_EQ(cut.errorText, CurlTransfer::kClosedBeforeAnswer);
    EXPECT_TRUE(cut.body.empty());
    EXPECT_EQ(server.connectionsOf(cutTarget).size(), 1u) << server.requestLog();
    const HttpTransferResult whole = get("/redirect-to/" + cutHeadPath("HTTP/1.1 200 OK\r\n\r\nwhole", false) + "x");
    EXPECT_TRUE(whole.succeeded) << whole.errorText;
    EXPECT_EQ(whole.responseCode, 200);
    EXPECT_EQ(std::string(whole.body.begin(), whole.body.end()), "whole");
}

// A head cut on a kept connection shows, as a close before the answer does,
// that the server does not keep its connections: libcurl does not send the
// request again, as a part of an answer came, and the next request takes a
// new connection, closed after its answer.
TEST_F(CurlTransferTest, AHeadCutOnAKeptConnectionShowsThatTheServerDoesNotKeepItsConnections) {
    const std::string cut = cutHeadPath("HTTP/1.1 200 OK\r\nContent-Type: text/pl", false);
    for (const HttpTransferMethod method : {kGet, kPost}) {
        const std::string kind = method == kGet ? "get" : "post";
        SCOPED_TRACE(kind);
        startAfresh();
        EXPECT_TRUE(perform(method, server.url("/echo/first-" + kind)).succeeded);
        const HttpTransferResult lost = perform(method, server.url(cut + kind));
        EXPECT_FALSE(lost.succeeded);
        EXPECT_EQ(lost.responseCode, -1);
        EXPECT_EQ(lost.errorText, CurlTransfer::kClosedBeforeAnswer);
        EXPECT_TRUE(perform(method, server.url("/echo/next-" + kind)).succeeded);

        const int first = portOf("/echo/first-" + kind);
        const int next = portOf("/echo/next-" + kind);
        ASSERT_GT(first, 0) << server.requestLog();
        ASSERT_GT(next, 0) << server.requestLog();
        EXPECT_EQ(server.connectionsOf(cut + kind), std::vector<int>{first}) << server.requestLog();
        EXPECT_NE(next, first);
        EXPECT_TRUE(waitUntilEnded(next)) << "closed after its answer";
    }
}

// A start against a server that does not keep its connections: the second
// GET shows it, and every request after it takes a new connection, closed
// after its answer. Every request is answered; a POST arrives once, a GET
// that met a close at most twice.
TEST_F(CurlTransferTest, AServerThatDoesNotKeepItsConnectionsAnswersEveryRequestOfAStart) {
    const struct {
        const char* name;
        const char* path;
    } servers[] = {
        {"hangs up each kept connection at its next request", "/one-answer/"},
        {"closes each connection after its answer", "/closes-after-answer/"},
    };
    const struct {
        HttpTransferMethod method;
        const char* name;
    } steps[] = {{kGet, "get"}, {kGet, "get-again"}, {kPost, "post"}, {kPost, "next-post"}, {kPost, "last-post"}};
    for (const auto& s : servers) {
        SCOPED_TRACE(s.name);
        startAfresh();
        std::vector<int> postPorts;
        for (const auto& step : steps) {
            const std::string path = s.path + std::string(step.name);
            SCOPED_TRACE(path);
            const HttpTransferResult result = perform(step.method, server.url(path));
            EXPECT_TRUE(result.succeeded) << result.errorText;
            const std::vector<int> arrivals = server.connectionsOf(path);
            ASSERT_FALSE(arrivals.empty()) << server.requestLog();
            ASSERT_LE(arrivals.size(), step.method == kPost ? 1u : 2u) << server.requestLog();
            if (step.method == kPost) {
                postPorts.push_back(arrivals[0]);
                EXPECT_TRUE(waitUntilEnded(arrivals[0])) << "closed after its answer";
            }
        }
        EXPECT_EQ(std::set<int>(postPorts.begin(), postPorts.end()).size(), postPorts.size())
            << "each POST on a new connection";
    }
}

// libcurl sends a GET that met a close again on each idle connection to its
// server in turn: the connection of an empty POST, which nothing reuses, is
// closed after its answer, and the GET goes out once more, on a new connection.
TEST_F(CurlTransferTest, AGetThatMetACloseIsAskedOnceMoreOnANewConnection) {
    EXPECT_TRUE(get("/one-answer/first").succeeded);
    EXPECT_TRUE(perform(kPost, server.url("/one-answer/empty-post"), true).succeeded);
    EXPECT_TRUE(get("/one-answer/met-the-close").succeeded);

    const int first = portOf("/one-answer/first");
    const int emptyPost = portOf("/one-answer/empty-post");
    ASSERT_GT(emptyPost, 0) << server.requestLog();
    const std::vector<int> arrivals = server.connectionsOf("/one-answer/met-the-close");
    ASSERT_EQ(arrivals.size(), 2u) << server.requestLog();
    EXPECT_EQ(arrivals[0], first);
    EXPECT_NE(arrivals[1], first);
    EXPECT_NE(arrivals[1], emptyPost);
    EXPECT_TRUE(waitUntilEnded(emptyPost));
}

// A server killed with a GET on a kept connection: libcurl sends the GET
// again, and the new connection is refused. The call fails with what became
// of the GET on the kept connection, not with the refused connect.
TEST_F(CurlTransferTest, AServerKilledUnderAGetOnAKeptConnectionFailsWithWhatBecameOfTheGet) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/dies/resetting", CurlTransfer::kResetBeforeAnswer},
        {"/dies/closing", CurlTransfer::kClosedBeforeAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        enginetest::LocalHttpServer dying;
        ASSERT_TRUE(dying.running());
        startAfresh();
        EXPECT_TRUE(perform(kGet, dying.url("/echo/kept")).succeeded);
        const HttpTransferResult killed = perform(kGet, dying.url(c.path));
        EXPECT_FALSE(killed.succeeded);
        EXPECT_EQ(killed.responseCode, -1);
        EXPECT_EQ(killed.errorText, c.error);
        EXPECT_EQ(dying.connectionsOf(c.path), dying.connectionsOf("/echo/kept")) << dying.requestLog();
    }
}

}  // namespace
