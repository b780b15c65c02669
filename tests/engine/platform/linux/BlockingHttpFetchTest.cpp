/*
 * Tests fetchUrlBlocking and BlockingHttpFetch against the fixture's local server, which logs each
 * request with the connection it came on. The tests cover status handling and redirects, a hang-up
 * before the answer, and reuse of one fetcher's connection. They also cover the retry of a GET
 * whose kept connection closed, refused schemes and time-outs. A separate test starts a TLS server
 * with a self-signed certificate to show that the handshake is refused before any request goes
 * out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/BlockingHttpFetch.h"
#include "tests/engine/extensions/http/LocalHttpServerFixture.h"

using engine::BlockingHttpFetchResult;
using engine::fetchUrlBlocking;

namespace {

// Turns the byte body into a string for prefix checks.
std::string bodyOf(const BlockingHttpFetchResult& result) {
    return std::string(result.body.begin(), result.body.end());
}

using BlockingHttpFetchTest = enginetest::LocalHttpServerFixture;

TEST_F(BlockingHttpFetchTest, ABodyComesBackWholeOnlyWithStatus200) {
    BlockingHttpFetchResult fetched = fetchUrlBlocking(server.url("/echo/a?b=1"), 5, 5);
    EXPECT_TRUE(fetched.succeeded);
    EXPECT_EQ(fetched.responseCode, 200);
    // The echo path answers with the request line first, so the prefix shows that the path and
    // query arrived unchanged.
    EXPECT_EQ(bodyOf(fetched).rfind("GET /echo/a?b=1\n", 0), 0u);

    // A non-200 status fails but still reports its code.
    fetched = fetchUrlBlocking(server.url("/status/404"), 5, 5);
    EXPECT_FALSE(fetched.succeeded);
    EXPECT_EQ(fetched.responseCode, 404);

    // The redirect is followed, and its target's request line shows in the body.
    fetched = fetchUrlBlocking(server.url("/redirect"), 5, 5);
    EXPECT_TRUE(fetched.succeeded);
    EXPECT_EQ(bodyOf(fetched).rfind("GET /echo/redirected\n", 0), 0u);
}

TEST_F(BlockingHttpFetchTest, AHangUpBeforeTheAnswerFailsWithItsReasonAndIsAskedOnce) {
    const BlockingHttpFetchResult fetched = fetchUrlBlocking(server.url("/close/download"), 5, 5);
    EXPECT_FALSE(fetched.succeeded);
    // With no answer there is no status, so the code is -1.
    EXPECT_EQ(fetched.responseCode, -1);
    EXPECT_EQ(fetched.errorText, "the connection closed before the answer");
    // A one-off fetch has no kept connection to retry from, so the request reaches the server only
    // once.
    EXPECT_EQ(server.connectionsOf("/close/download").size(), 1u) << server.requestLog();
}

// One fetcher's fetches share its connection. A GET changes nothing, so one
// whose kept connection closed before the answer is asked once more on a new
// connection, which is kept in turn.
TEST_F(BlockingHttpFetchTest, FetchesShareAKeptConnection) {
    engine::BlockingHttpFetch connection;
    for (const char* path : {"/echo/first", "/echo/second"}) {
        EXPECT_TRUE(connection.fetch(server.url(path), 5, 5).succeeded) << path;
    }
    // This path closes every connection it comes on, so the retry on a new connection fails as
    // well and the call reports the close.
    const BlockingHttpFetchResult closed = connection.fetch(server.url("/close/third"), 5, 5);
    EXPECT_FALSE(closed.succeeded);
    EXPECT_EQ(closed.errorText, "the connection closed before the answer");
    EXPECT_TRUE(connection.fetch(server.url("/echo/fourth"), 5, 5).succeeded);
    EXPECT_TRUE(connection.fetch(server.url("/echo/fifth"), 5, 5).succeeded);

    const std::vector<int> first = server.connectionsOf("/echo/first");
    const std::vector<int> third = server.connectionsOf("/close/third");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(server.connectionsOf("/echo/second"), first);
    // The third request arrives twice: first on the kept connection, then on a new one.
    ASSERT_EQ(third.size(), 2u) << server.requestLog();
    EXPECT_EQ(third[0], first[0]);
    EXPECT_NE(third[1], first[0]);
    // The fourth request opens yet another connection, because the retried one was closed, and the
    // fifth reuses it.
    const std::vector<int> fourth = server.connectionsOf("/echo/fourth");
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_NE(fourth[0], third[1]) << "the closed connection is not asked again";
    EXPECT_EQ(server.connectionsOf("/echo/fifth"), fourth);
}

TEST_F(BlockingHttpFetchTest, OtherSchemesRedirectsToThemAndTimeOutsFail) {
    const char* refused[] = {"file:///etc/hostname", "ftp://127.0.0.1:1/data"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        const BlockingHttpFetchResult fetched = fetchUrlBlocking(url, 5, 5);
        EXPECT_FALSE(fetched.succeeded);
        EXPECT_FALSE(fetched.errorText.empty());
        EXPECT_TRUE(fetched.body.empty());
    }
    // A redirect to a file URL fails just as a direct one does.
    BlockingHttpFetchResult fetched = fetchUrlBlocking(server.url("/redirect-to/file:///etc/hostname"), 5, 5);
    EXPECT_FALSE(fetched.succeeded);
    // With the second time-out set to 1, the slow answer does not come in time, and the failure
    // carries a reason.
    fetched = fetchUrlBlocking(server.url("/slow/3000"), 5, 1);
    EXPECT_FALSE(fetched.succeeded);
    EXPECT_FALSE(fetched.errorText.empty());
}

}  // namespace

namespace {

// HTTPS is spoken, and only to a server whose certificate the system trusts
// for that name: a self-signed one on 127.0.0.1 is refused at the handshake,
// before a request is sent.
TEST(BlockingHttpsFetchTest, AServerWithAnUntrustedCertificateIsRefused) {
    if (!testsupport::hasProgram("openssl") || !testsupport::hasProgram("python3")) {
        GTEST_SKIP() << "openssl and python3 are needed";
    }
    testsupport::TemporaryFolder folder;
    std::string output;
    ASSERT_TRUE(testsupport::runCommand("cd " + testsupport::quoted(folder.path()) +
                                            " && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out "
                                            "cert.pem -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1",
                                        &output))
        << output;
    // The server answers a single request and logs each request line to requests.log. It writes
    // its port to port.tmp before renaming it, so a reader never sees a half-written port.
    folder.write("tls.py",
                 "import http.server, ssl, sys, os\n"
                 "os.chdir(sys.argv[1])\n"
                 "class Quiet(http.server.SimpleHTTPRequestHandler):\n"
                 "    def log_message(self, *args):\n"
                 "        open('requests.log', 'a').write(self.requestline + '\\n')\n"
                 "server = http.server.HTTPServer(('127.0.0.1', 0), Quiet)\n"
                 "context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                 "context.load_cert_chain('cert.pem', 'key.pem')\n"
                 "server.socket = context.wrap_socket(server.socket, server_side=True)\n"
                 "open('port.tmp', 'w').write(str(server.server_address[1]) + '\\n')\n"
                 "os.rename('port.tmp', 'port')\n"
                 "server.handle_request()\n");
    // The content a successful fetch would have returned.
    folder.write("index.txt", "secret");
    const std::string command = "timeout 60 python3 " + testsupport::quoted(folder.file("tls.py")) + " " +
                                testsupport::quoted(folder.path()) + " 2>/dev/null &";
    // The server runs in the background under a 60-second timeout, so system returns at once and a
    // stuck server still ends.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls for the port file for up to 30 seconds while the server starts.
    while (folder.read("port").empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The file holds the port followed by a newline, which atoi drops when the URL is built.
    const std::string port = folder.read("port");
    ASSERT_FALSE(port.empty());

    // The refusal comes with the server's certificate; the time-outs only
    // bound a handshake that a loaded machine has kept waiting.
    const BlockingHttpFetchResult fetched =
        fetchUrlBlocking("https://127.0.0.1:" + std::to_string(std::atoi(port.c_str())) + "/index.txt", 30, 30);
    EXPECT_FALSE(fetched.succeeded);
    EXPECT_TRUE(fetched.body.empty());
    // The reason names the certificate. The empty request log checked next shows that no request
    // line reached the server.
    EXPECT_NE(fetched.errorText.find("certificate"), std::string::npos) << fetched.errorText;
    EXPECT_EQ(folder.read("requests.log"), "") << "a request went out over an unverified connection";
}

}  // namespace
