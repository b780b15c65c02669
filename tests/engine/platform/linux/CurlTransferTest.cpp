#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/linux/CurlTransfer.h"
#include "tests/engine/extensions/http/LocalHttpServerFixture.h"

using engine::CurlTransfer;

namespace {

class CurlTransferTest : public enginetest::LocalHttpServerFixture {
protected:
    void SetUp() override {
        LocalHttpServerFixture::SetUp();
        CurlTransfer::prepareLibrary();
    }

    engine::HttpTransferResult post(const std::string& path) {
        engine::HttpTransferJob job;
        job.method = engine::HttpTransferMethod::Post;
        job.url = server.url(path);
        job.body = {'a', '=', '1'};
        engine::HttpTransferResult result;
        transfer.perform(job, 5, 10, result);
        return result;
    }

    int portOf(const std::string& path) const {
        const std::vector<int> arrivals = server.connectionsOf(path);
        return arrivals.size() == 1 ? arrivals[0] : -1;
    }

    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + std::chrono::hours(1);
    CurlTransfer transfer{[this] { return now; }};
};

// A server whose kept connection closed before the answer gets new
// connections for a while, and kept ones again after it: the first request
// after the while goes out on a kept connection and meets the next close.
TEST_F(CurlTransferTest, AServerGetsNewConnectionsForAWhileAfterAKeptOneClosedBeforeTheAnswer) {
    EXPECT_TRUE(post("/one-answer/first").succeeded);
    const engine::HttpTransferResult closed = post("/one-answer/met-the-close");
    EXPECT_FALSE(closed.succeeded);
    EXPECT_EQ(closed.errorText, CurlTransfer::kClosedBeforeAnswer);

    now += CurlTransfer::kNewConnectionsAfterAClose - std::chrono::seconds(1);
    EXPECT_TRUE(post("/one-answer/near-the-end-of-the-while").succeeded);
    EXPECT_TRUE(post("/one-answer/at-the-end-of-the-while").succeeded);
    now += std::chrono::seconds(1);
    const engine::HttpTransferResult kept = post("/one-answer/after-the-while");
    EXPECT_FALSE(kept.succeeded);
    EXPECT_EQ(kept.errorText, CurlTransfer::kClosedBeforeAnswer);

    const int first = portOf("/one-answer/first");
    ASSERT_GT(first, 0) << server.requestLog();
    EXPECT_EQ(portOf("/one-answer/met-the-close"), first);
    const int nearTheEnd = portOf("/one-answer/near-the-end-of-the-while");
    const int atTheEnd = portOf("/one-answer/at-the-end-of-the-while");
    ASSERT_GT(nearTheEnd, 0);
    ASSERT_GT(atTheEnd, 0);
    EXPECT_NE(nearTheEnd, first);
    EXPECT_NE(atTheEnd, nearTheEnd);
    const int afterTheWhile = portOf("/one-answer/after-the-while");
    EXPECT_TRUE(afterTheWhile == nearTheEnd || afterTheWhile == atTheEnd)
        << "on a kept connection: " << afterTheWhile << " " << server.requestLog();
}

}  // namespace
