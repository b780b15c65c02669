#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HttpTransferData.h"
#include "tests/engine/extensions/http/HttpClientFixture.h"

using engine::extension::GEHttpRequest;
using enginetest::HttpClientFixture;
using enginetest::ReceivedResponse;

namespace {

using HttpTransferTest = HttpClientFixture;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the handler heard of a request: answered with 200 when the error is
// empty, else failed with that error and no status or body.
void expectOutcome(const ReceivedResponse& response, const std::string& path, const std::string& error) {
    EXPECT_EQ(response.tag, path);
    EXPECT_EQ(response.succeeded, error.empty()) << response.error;
    EXPECT_EQ(response.error, error);
    if (!error.empty()) {
        EXPECT_EQ(response.code, -1);
        EXPECT_EQ(response.body, "");
    }
}

TEST_F(HttpTransferTest, GetSendsItsHeaderLinesInOrderAndReturnsTheBody) {
    GEHttpRequest* request = makeRequest(GEHttpRequest::kHttpGet, "/echo/get-headers", "get");
    request->setHeaders({"X-First: one", "X-Second: two words"});
    sendAndForget(request);

    ASSERT_TRUE(runFramesUntilReceived(1));
    const ReceivedResponse& response = received[0];
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.code, 200);
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body.rfind("GET /echo/get-headers\n", 0), 0u) << response.body;
    const size_t first = response.body.find("X-First: one\n");
    const size_t second = response.body.find("X-Second: two words\n");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST_F(HttpTransferTest, PostSendsEveryByteOfItsBodyWithItsLength) {
    const std::string body("key=value\0\xff\x01&data=\r\nend", 24);
    GEHttpRequest* request = makeRequest(GEHttpRequest::kHttpPost, "/echo/post-body", "post");
    request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
    sendAndForget(request);

    ASSERT_TRUE(runFramesUntilReceived(1));
    const ReceivedResponse& response = received[0];
    EXPECT_TRUE(response.succeeded);
    EXPECT_EQ(response.code, 200);
    EXPECT_EQ(response.body.rfind("POST /echo/post-body\n", 0), 0u) << response.body;
    EXPECT_TRUE(contains(response.body, "Content-Length: 24\n")) << response.body;
    // The server echoes the body after the blank line that ends the headers.
    ASSERT_GE(response.body.size(), body.size());
    EXPECT_EQ(response.body.substr(response.body.size() - body.size()), body);
}

TEST_F(HttpTransferTest, EmptyPostGoesOutWithLengthZero) {
    sendAndForget(makeRequest(GEHttpRequest::kHttpPost, "/echo/post-empty", "empty"));

    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_TRUE(received[0].succeeded);
    EXPECT_TRUE(contains(received[0].body, "Content-Length: 0\n")) << received[0].body;
    EXPECT_EQ(received[0].body.substr(received[0].body.size() - 2), "\n\n");
}

TEST_F(HttpTransferTest, HeadersOfOneRequestDoNotStayOnTheHandleForTheNext) {
    for (GEHttpRequest::HttpRequestType type : {GEHttpRequest::kHttpGet, GEHttpRequest::kHttpPost}) {
        const std::string kind = type == GEHttpRequest::kHttpGet ? "get" : "post";
        GEHttpRequest* withHeaders = makeRequest(type, "/echo/with-headers-" + kind, "with");
        withHeaders->setHeaders({"X-Carried: no"});
        sendAndForget(withHeaders);
        sendAndForget(makeRequest(type, "/echo/without-headers-" + kind, "without"));
    }

    ASSERT_TRUE(runFramesUntilReceived(4));
    for (size_t i = 0; i < received.size(); ++i) {
        const bool withHeaders = i % 2 == 0;
        EXPECT_EQ(received[i].tag, withHeaders ? "with" : "without");
        EXPECT_EQ(contains(received[i].body, "X-Carried: no\n"), withHeaders) << received[i].body;
    }
}

// Only an exact 200 counts as success; a failure still brings its status and body.
TEST_F(HttpTransferTest, StatusAndRedirectOutcomes) {
    const struct {
        GEHttpRequest::HttpRequestType type;
        const char* path;
        bool succeeded;
        int code;
        const char* bodyStart;
    } cases[] = {
        {GEHttpRequest::kHttpGet, "/status/200", true, 200, "status 200"},
        {GEHttpRequest::kHttpGet, "/status/204", false, 204, ""},
        {GEHttpRequest::kHttpGet, "/status/404", false, 404, "status 404"},
        {GEHttpRequest::kHttpPost, "/status/500", false, 500, "status 500"},
        {GEHttpRequest::kHttpGet, "/redirect/get", true, 200, "GET /echo/redirected\n"},
        {GEHttpRequest::kHttpPost, "/redirect/post", false, 302, "moved"},
    };
    for (const auto& c : cases) {
        sendAndForget(makeRequest(c.type, c.path, c.path));
    }

    // Well over a hundred megabytes through a sanitized client: a busy machine
    // takes minutes, so only a hung transfer meets this ceiling.
    ASSERT_TRUE(runFramesUntil([&] { return received.size() >= std::size(cases); }, std::chrono::minutes(5)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(received[i].tag, cases[i].path);
        EXPECT_EQ(received[i].succeeded, cases[i].succeeded);
        EXPECT_EQ(received[i].code, cases[i].code);
        EXPECT_EQ(received[i].body.rfind(cases[i].bodyStart, 0), 0u) << received[i].body;
        if (*cases[i].bodyStart == '\0') {
            EXPECT_EQ(received[i].body, "");
        }
    }
    // Only the GET went on to the place it was sent.
    const std::string log = s_server->requestLog();
    EXPECT_TRUE(contains(log, "GET /echo/redirected\n")) << log;
    EXPECT_EQ(log.find("/echo/redirected\n"), log.rfind("/echo/redirected\n")) << log;
}

// A redirect loop ends at the redirect limit with an error; a chain within
// the limit is followed to its end.
TEST_F(HttpTransferTest, RedirectsAreFollowedUpToTheLimit) {
    const std::string withinLimit = "/hops/" + std::to_string(engine::kMaxRedirects - 1);
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/loop/0", "loop"));
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, withinLimit, "chain"));

    ASSERT_TRUE(runFramesUntilReceived(2));
    EXPECT_EQ(received[0].tag, "loop");
    EXPECT_FALSE(received[0].succeeded);
    EXPECT_EQ(received[0].code, 302);
    EXPECT_TRUE(contains(received[0].error, "redirect")) << received[0].error;
    EXPECT_EQ(received[1].tag, "chain");
    EXPECT_TRUE(received[1].succeeded) << received[1].error;
    EXPECT_EQ(received[1].body.rfind("GET /echo/arrived\n", 0), 0u) << received[1].body;

    // The first request and one request per redirect allowed, not one more.
    const std::string log = s_server->requestLog();
    EXPECT_TRUE(s_server->received("/loop/" + std::to_string(engine::kMaxRedirects))) << log;
    EXPECT_FALSE(s_server->received("/loop/" + std::to_string(engine::kMaxRedirects + 1))) << log;
}

// The server may have acted on a request whose connection closed before the
// answer: the call fails with one plain reason, and nothing below the caller
// sends a POST again, whether its connection was new or had carried an
// answer before, whether it has a body or not. A GET changes nothing: one
// whose kept connection closed is asked once more on a new connection.
TEST_F(HttpTransferTest, AConnectionClosedBeforeItsAnswerFailsAndOnlyAGetIsAskedAgain) {
    const struct {
        GEHttpRequest::HttpRequestType type;
        const char* path;
        const char* body;
        bool answered;
        size_t arrivals;
    } steps[] = {
        {GEHttpRequest::kHttpPost, "/close/post-on-a-new-connection", "spend=1", false, 1},
        {GEHttpRequest::kHttpGet, "/close/get-on-a-new-connection", "", false, 1},
        {GEHttpRequest::kHttpGet, "/echo/get-before", "", true, 1},
        {GEHttpRequest::kHttpGet, "/close/get-after-an-answer", "", false, 2},
        {GEHttpRequest::kHttpPost, "/echo/post-before", "spend=1", true, 1},
        {GEHttpRequest::kHttpPost, "/close/post-after-an-answer", "spend=1", false, 1},
        {GEHttpRequest::kHttpPost, "/echo/empty-post-before", "", true, 1},
        {GEHttpRequest::kHttpPost, "/close/empty-post-after-an-answer", "", false, 1},
        {GEHttpRequest::kHttpPost, "/echo/post-after", "spend=1", true, 1},
    };
    for (const auto& step : steps) {
        sendTagged(step.type, step.path, step.body);
    }

    ASSERT_TRUE(runFramesUntilReceived(std::size(steps)));
    const std::string log = s_server->requestLog();
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].path);
        expectOutcome(received[i], steps[i].path, steps[i].answered ? "" : "the connection closed before the answer");
        const std::vector<int> arrivals = s_server->connectionsOf(steps[i].path);
        ASSERT_EQ(arrivals.size(), steps[i].arrivals) << log;
        if (arrivals.size() == 2) {
            EXPECT_NE(arrivals[0], arrivals[1]) << "asked again on a new connection";
        }
    }
    // The answered requests of each kind went out on one kept connection
    // until a close took it.
    EXPECT_EQ(s_server->connectionsOf("/echo/get-before"),
              std::vector<int>{s_server->connectionsOf("/close/get-after-an-answer")[0]});
    EXPECT_EQ(s_server->connectionsOf("/echo/post-before"), s_server->connectionsOf("/close/post-after-an-answer"));
}

// Requests of one kind go out one after another on the connection the first
// opened, and the server's own word on how long it keeps an idle connection
// is followed: while it says a second, every request takes a new connection.
TEST_F(HttpTransferTest, ConnectionsAreKeptAsLongAsTheServerKeepsThem) {
    const char* paths[] = {"/keep-alive/30/first-", "/keep-alive/30/kept-", "/keep-alive/1/says-a-second-",
                           "/keep-alive/1/new-", "/keep-alive/1/new-again-", "/keep-alive/30/new-once-more-",
                           "/echo/kept-again-"};
    for (GEHttpRequest::HttpRequestType type : {GEHttpRequest::kHttpGet, GEHttpRequest::kHttpPost}) {
        const std::string kind = type == GEHttpRequest::kHttpGet ? "get" : "post";
        for (const char* path : paths) {
            GEHttpRequest* request = makeRequest(type, path + kind, path + kind);
            if (type == GEHttpRequest::kHttpPost) {
                request->setRequestData("a=1", 3);
            }
            sendAndForget(request);
        }
    }

    ASSERT_TRUE(runFramesUntilReceived(2 * std::size(paths)));
    for (const ReceivedResponse& response : received) {
        EXPECT_TRUE(response.succeeded) << response.tag << ": " << response.error;
    }
    for (const std::string kind : {"get", "post"}) {
        SCOPED_TRACE(kind);
        std::vector<int> ports;
        for (const char* path : paths) {
            const std::vector<int> arrivals = s_server->connectionsOf(path + kind);
            ASSERT_EQ(arrivals.size(), 1u) << path + kind;
            ports.push_back(arrivals[0]);
        }
        EXPECT_EQ(ports[1], ports[0]);
        EXPECT_EQ(ports[2], ports[0]);
        const std::set<int> opened(ports.begin(), ports.begin() + 6);
        EXPECT_EQ(opened.size(), 4u) << "after the server said a second, each request took a new connection";
        EXPECT_EQ(opened.count(ports[6]), 1u) << "kept again once the server said it keeps one";
    }
}

// GETs and POSTs go out one after another on one kept connection; an empty
// POST still takes a connection of its own.
TEST_F(HttpTransferTest, GetsAndPostsShareOneConnection) {
    const struct {
        GEHttpRequest::HttpRequestType type;
        const char* path;
        const char* body;
    } steps[] = {
        {GEHttpRequest::kHttpGet, "/echo/shared-get", ""},
        {GEHttpRequest::kHttpPost, "/echo/shared-post", "a=1"},
        {GEHttpRequest::kHttpGet, "/echo/shared-get-again", ""},
        {GEHttpRequest::kHttpPost, "/echo/shared-post-again", "a=2"},
        {GEHttpRequest::kHttpPost, "/echo/shared-empty-post", ""},
        {GEHttpRequest::kHttpGet, "/echo/shared-get-after", ""},
    };
    for (const auto& step : steps) {
        sendTagged(step.type, step.path, step.body);
    }

    ASSERT_TRUE(runFramesUntilReceived(std::size(steps)));
    std::vector<int> ports;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].path);
        EXPECT_TRUE(received[i].succeeded) << received[i].error;
        const std::vector<int> arrivals = s_server->connectionsOf(steps[i].path);
        ASSERT_EQ(arrivals.size(), 1u) << s_server->requestLog();
        ports.push_back(arrivals[0]);
    }
    EXPECT_EQ(std::vector<int>(ports.begin(), ports.begin() + 4), std::vector<int>(4, ports[0]));
    EXPECT_NE(ports[4], ports[0]) << "an empty POST on a connection of its own";
    EXPECT_TRUE(ports[5] == ports[0] || ports[5] == ports[4]) << "a kept connection serves the GET after it";
}

// A server that hangs up a kept connection when its next request comes,
// without a word: the request that met the close fails and goes out no
// more; the server's next requests, POSTs and a GET, take new connections
// and are answered, each arriving once.
TEST_F(HttpTransferTest, AfterAKeptConnectionClosedBeforeTheAnswerTheServerGetsNewConnections) {
    const struct {
        GEHttpRequest::HttpRequestType type;
        const char* path;
        bool answered;
    } steps[] = {
        {GEHttpRequest::kHttpPost, "/one-answer/first", true},
        {GEHttpRequest::kHttpPost, "/one-answer/met-the-close", false},
        {GEHttpRequest::kHttpPost, "/one-answer/third", true},
        {GEHttpRequest::kHttpPost, "/one-answer/fourth", true},
        {GEHttpRequest::kHttpGet, "/one-answer/get", true},
        {GEHttpRequest::kHttpPost, "/one-answer/last", true},
    };
    for (const auto& step : steps) {
        sendTagged(step.type, step.path, step.type == GEHttpRequest::kHttpPost ? "spend=1" : "");
    }

    ASSERT_TRUE(runFramesUntilReceived(std::size(steps)));
    std::set<int> ports;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].path);
        expectOutcome(received[i], steps[i].path, steps[i].answered ? "" : "the connection closed before the answer");
        const std::vector<int> arrivals = s_server->connectionsOf(steps[i].path);
        ASSERT_EQ(arrivals.size(), 1u) << s_server->requestLog();
        ports.insert(arrivals[0]);
    }
    EXPECT_EQ(s_server->connectionsOf("/one-answer/met-the-close"), s_server->connectionsOf("/one-answer/first"))
        << "the second request went out on the first one's kept connection";
    EXPECT_EQ(ports.size(), std::size(steps) - 1) << "every request after the close on a new connection";
}

// A connection reset before the answer fails with a plain reason and nothing
// is sent again. On a kept connection a POST cannot go again and fails as
// one closed before the answer; a GET is asked once more on a new connection.
TEST_F(HttpTransferTest, AConnectionResetBeforeTheAnswerFailsWithAPlainReason) {
    const char* reset = "the connection was reset before the whole answer came";
    const char* closed = "the connection closed before the answer";
    const struct {
        GEHttpRequest::HttpRequestType type;
        const char* path;
        const char* error;
        size_t arrivals;
    } steps[] = {
        {GEHttpRequest::kHttpPost, "/reset/post", reset, 1},
        {GEHttpRequest::kHttpGet, "/reset/get", reset, 1},
        {GEHttpRequest::kHttpGet, "/echo/get-before-a-reset", "", 1},
        {GEHttpRequest::kHttpGet, "/reset/get-after-an-answer", reset, 2},
        {GEHttpRequest::kHttpPost, "/echo/post-before-a-reset", "", 1},
        {GEHttpRequest::kHttpPost, "/reset/post-after-an-answer", closed, 1},
    };
    for (const auto& step : steps) {
        sendTagged(step.type, step.path, step.type == GEHttpRequest::kHttpPost ? "spend=1" : "");
    }

    ASSERT_TRUE(runFramesUntilReceived(std::size(steps)));
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].path);
        expectOutcome(received[i], steps[i].path, steps[i].error);
        EXPECT_EQ(s_server->connectionsOf(steps[i].path).size(), steps[i].arrivals) << s_server->requestLog();
    }
    EXPECT_EQ(s_server->connectionsOf("/reset/post-after-an-answer"),
              s_server->connectionsOf("/echo/post-before-a-reset"));
}

// An answer cut short after its head fails with a plain reason, and keeps
// its status and the part of the body that came.
TEST_F(HttpTransferTest, AnAnswerCutShortFailsWithAPlainReason) {
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"/declared/2048/", "the connection closed before the whole answer came"},
        {"/reset-after-head/", "the connection was reset before the whole answer came"},
    };
    for (GEHttpRequest::HttpRequestType type : {GEHttpRequest::kHttpGet, GEHttpRequest::kHttpPost}) {
        for (const auto& c : cases) {
            const bool get = type == GEHttpRequest::kHttpGet;
            sendTagged(type, c.path + std::string(get ? "get" : "post"), get ? "" : "spend=1");
        }
    }

    ASSERT_TRUE(runFramesUntilReceived(2 * std::size(cases)));
    for (size_t i = 0; i < received.size(); ++i) {
        const auto& c = cases[i % std::size(cases)];
        SCOPED_TRACE(received[i].tag);
        EXPECT_FALSE(received[i].succeeded);
        EXPECT_EQ(received[i].code, 200);
        EXPECT_EQ(received[i].error, c.error);
        EXPECT_FALSE(received[i].body.empty());
        EXPECT_EQ(received[i].body, std::string(received[i].body.size(), 'x'));
    }
}

// How long a server keeps an idle connection is its Keep-Alive header's
// timeout parameter, and no other parameter whose name ends the same way:
// while it says a second, the next request takes a new connection.
TEST_F(HttpTransferTest, OnlyTheKeepAliveTimeoutParameterSaysHowLongAConnectionIsKept) {
    const struct {
        const char* escapedHeader;
        bool kept;
    } cases[] = {
        {"timeout%3D1", false},
        {"max%3D5%2C%20timeout%3D1", false},
        {"notimeout%3D1", true},
        {"xtimeout%3D1%2C%20timeout%3D30", true},
    };
    for (const auto& c : cases) {
        sendAndForget(makeRequest(GEHttpRequest::kHttpGet, std::string("/says-keep-alive/") + c.escapedHeader,
                                  c.escapedHeader));
        sendAndForget(makeRequest(GEHttpRequest::kHttpGet, std::string("/echo/after-") + c.escapedHeader,
                                  c.escapedHeader));
    }

    ASSERT_TRUE(runFramesUntilReceived(2 * std::size(cases)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escapedHeader);
        const std::vector<int> said = s_server->connectionsOf(std::string("/says-keep-alive/") + c.escapedHeader);
        const std::vector<int> after = s_server->connectionsOf(std::string("/echo/after-") + c.escapedHeader);
        ASSERT_EQ(said.size(), 1u);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0] == said[0], c.kept);
    }
    for (const ReceivedResponse& response : received) {
        EXPECT_TRUE(response.succeeded) << response.tag << ": " << response.error;
    }
}

TEST_F(HttpTransferTest, RequestWithoutATypeFailsWithoutTouchingTheNetwork) {
    auto* request = new GEHttpRequest();
    request->setUrl(s_server->url("/echo/never-typed").c_str());
    request->setTag("untyped");
    request->setResponseCallback(recorder, engine::extension::httpresponse_selector(
                                               &enginetest::ResponseRecorder::onResponse));
    sendAndForget(request);
    // A typed request after it shows the worker went on and kept the order.
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/echo/after-untyped", "typed"));

    ASSERT_TRUE(runFramesUntilReceived(2));
    EXPECT_EQ(received[0].tag, "untyped");
    EXPECT_FALSE(received[0].succeeded);
    EXPECT_EQ(received[0].code, -1);
    EXPECT_EQ(received[0].body, "");
    EXPECT_TRUE(contains(received[0].error, "Engine: ")) << received[0].error;
    EXPECT_EQ(received[1].tag, "typed");
    EXPECT_TRUE(received[1].succeeded);
    EXPECT_FALSE(s_server->received("/echo/never-typed"));
}

TEST_F(HttpTransferTest, RefusedConnectionFailsWithNoStatusAndAnErrorText) {
    // Port 1 on the loopback has no listener.
    auto* request = new GEHttpRequest();
    request->setRequestType(GEHttpRequest::kHttpGet);
    request->setUrl("http://127.0.0.1:1/nothing");
    request->setResponseCallback(recorder, engine::extension::httpresponse_selector(
                                               &enginetest::ResponseRecorder::onResponse));
    sendAndForget(request);

    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_FALSE(received[0].succeeded);
    EXPECT_EQ(received[0].code, -1);
    EXPECT_FALSE(received[0].error.empty());
}

TEST_F(HttpTransferTest, OnlyHttpAndHttpsAreFetched) {
    // A local file the address of a downloaded picture could point at.
    testsupport::TemporaryFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string secret = folder.write("private.txt", "not for the network");
    const std::string urls[] = {"file://" + secret, "dict://127.0.0.1:1/picture", "ftp://127.0.0.1:1/data"};
    for (const std::string& url : urls) {
        auto* request = new GEHttpRequest();
        request->setRequestType(GEHttpRequest::kHttpGet);
        request->setUrl(url.c_str());
        request->setTag(url.c_str());
        request->setResponseCallback(recorder, engine::extension::httpresponse_selector(
                                                   &enginetest::ResponseRecorder::onResponse));
        sendAndForget(request);
    }

    ASSERT_TRUE(runFramesUntilReceived(std::size(urls)));
    for (size_t i = 0; i < std::size(urls); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(received[i].tag, urls[i]);
        EXPECT_FALSE(received[i].succeeded);
        EXPECT_NE(received[i].code, 200);
        EXPECT_EQ(received[i].body, "");
        EXPECT_FALSE(received[i].error.empty());
    }
}

TEST_F(HttpTransferTest, ARedirectToAnotherSchemeIsNotFollowed) {
    testsupport::TemporaryFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string secret = folder.write("private.txt", "not for the network");
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/redirect-to/file://" + secret, "redirect"));

    ASSERT_TRUE(runFramesUntilReceived(1));
    EXPECT_FALSE(received[0].succeeded);
    EXPECT_EQ(received[0].body.find("not for the network"), std::string::npos) << received[0].body;
}

TEST_F(HttpTransferTest, ReadTimeOutEndsASlowTransferAndAChangeAppliesToTheNextOne) {
    client->setReadTimeout(1);
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/slow/6000/first", "short limit"));
    ASSERT_TRUE(runFramesUntilReceived(1));
    // Cut at the limit, not ended by the server's late answer.
    EXPECT_FALSE(received[0].succeeded);
    EXPECT_EQ(received[0].code, -1);
    EXPECT_NE(received[0].error.find("timed out"), std::string::npos) << received[0].error;

    client->setReadTimeout(10);
    EXPECT_EQ(client->getReadTimeout(), 10);
    sendAndForget(makeRequest(GEHttpRequest::kHttpGet, "/slow/1500/second", "long limit"));
    ASSERT_TRUE(runFramesUntilReceived(2));
    EXPECT_TRUE(received[1].succeeded) << received[1].error;
    EXPECT_EQ(received[1].body, "slow");
}

TEST_F(HttpTransferTest, BodiesAreCappedWhetherStreamedOrDeclared) {
    const std::string cap = std::to_string(engine::kMaxResponseBodyBytes);
    const std::string overCap = std::to_string(engine::kMaxResponseBodyBytes + 1);
    const struct {
        std::string path;
        bool succeeded;
        size_t bodySize;
    } cases[] = {
        {"/stream/" + cap, true, engine::kMaxResponseBodyBytes},
        {"/stream/" + overCap, false, 0},
        {"/declared/" + overCap, false, 0},
    };
    // Well over a hundred megabytes through a sanitized client: a busy machine
    // takes minutes, so only a hung transfer meets these limits.
    client->setReadTimeout(300);
    for (const auto& c : cases) {
        sendAndForget(makeRequest(GEHttpRequest::kHttpGet, c.path, c.path));
    }
    ASSERT_TRUE(runFramesUntil([&] { return received.size() >= std::size(cases); }, std::chrono::minutes(5)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(received[i].tag, cases[i].path);
        EXPECT_EQ(received[i].succeeded, cases[i].succeeded);
        EXPECT_EQ(received[i].body.size(), cases[i].bodySize);
        EXPECT_EQ(contains(received[i].error, "larger than " + cap), !cases[i].succeeded) << received[i].error;
    }
}

}  // namespace
