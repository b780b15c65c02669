#include <gtest/gtest.h>

#include <string>

#include "engine/platform/BlockingHttpFetch.h"
#include "tests/engine/extensions/http/LocalHttpServer.h"

using engine::BlockingHttpFetchResult;
using engine::fetchUrlBlocking;

namespace {

std::string bodyOf(const BlockingHttpFetchResult& result) {
    return std::string(result.body.begin(), result.body.end());
}

class BlockingHttpFetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        if (!server.running()) {
            GTEST_SKIP() << "the local HTTP server did not start (python3 missing?)";
        }
    }
    enginetest::LocalHttpServer server;
};

TEST_F(BlockingHttpFetchTest, ABodyComesBackWholeOnlyWithStatus200) {
    BlockingHttpFetchResult fetched = fetchUrlBlocking(server.url("/echo/a?b=1"), 5, 5);
    EXPECT_TRUE(fetched.succeeded);
    EXPECT_EQ(fetched.responseCode, 200);
    EXPECT_EQ(bodyOf(fetched).rfind("GET /echo/a?b=1\n", 0), 0u);

    fetched = fetchUrlBlocking(server.url("/status/404"), 5, 5);
    EXPECT_FALSE(fetched.succeeded);
    EXPECT_EQ(fetched.responseCode, 404);

    fetched = fetchUrlBlocking(server.url("/redirect"), 5, 5);
    EXPECT_TRUE(fetched.succeeded);
    EXPECT_EQ(bodyOf(fetched).rfind("GET /echo/redirected\n", 0), 0u);
}

TEST_F(BlockingHttpFetchTest, OtherSchemesRedirectsToThemAndTimeOutsFail) {
    const char* refused[] = {"https://127.0.0.1/", "file:///etc/hostname"};
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        const BlockingHttpFetchResult fetched = fetchUrlBlocking(url, 5, 5);
        EXPECT_FALSE(fetched.succeeded);
        EXPECT_FALSE(fetched.errorText.empty());
        EXPECT_TRUE(fetched.body.empty());
    }
    BlockingHttpFetchResult fetched = fetchUrlBlocking(server.url("/redirect-to/file:///etc/hostname"), 5, 5);
    EXPECT_FALSE(fetched.succeeded);
    fetched = fetchUrlBlocking(server.url("/slow/3000"), 5, 1);
    EXPECT_FALSE(fetched.succeeded);
    EXPECT_FALSE(fetched.errorText.empty());
}

}  // namespace
