#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/support/GameServerPeer.h"
#include "tests/support/TestSupport.h"

namespace {

// Ends the peer's process and reaps it, or gives up after the limit; the
// peer is this process's child or, orphaned, its grandchild taken over by
// this process as the subreaper.
bool reaped(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t done = waitpid(pid, nullptr, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// A test's Python peer ends with the test that started it: when the test
// finishes, and when the test's process dies without running a destructor.
class GameServerPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::hasProgram("python3")) {
            GTEST_SKIP() << "python3 is not installed";
        }
        ASSERT_TRUE(data.valid());
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }
    void TearDown() override { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    testsupport::TemporaryFolder data;
};

TEST_F(GameServerPeerTest, APeerEndsWithItsOwner) {
    auto peer = std::make_unique<testsupport::GameServerPeer>(data.path());
    ASSERT_TRUE(peer->running()) << peer->errors();
    const pid_t pid = peer->pid();
    ASSERT_EQ(kill(pid, 0), 0);
    peer.reset();
    EXPECT_EQ(kill(pid, 0), -1) << "ended and reaped";
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(GameServerPeerTest, APeerEndsWhenItsOwnerIsKilled) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t owner = fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        // A test process that dies at once, its peer still up.
        close(report[0]);
        auto* peer = new testsupport::GameServerPeer(data.path());
        const pid_t peerPid = peer->running() ? peer->pid() : -1;
        (void)!write(report[1], &peerPid, sizeof peerPid);
        raise(SIGKILL);
    }
    close(report[1]);
    pid_t peerPid = -1;
    ASSERT_EQ(read(report[0], &peerPid, sizeof peerPid), static_cast<ssize_t>(sizeof peerPid));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(owner, &status, 0), owner);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(peerPid, 0) << "the peer did not start";
    // Its generous ceiling only ends a peer that would never go.
    EXPECT_TRUE(reaped(peerPid, std::chrono::seconds(60))) << "the peer outlived its test";
    if (kill(peerPid, 0) == 0) {
        kill(peerPid, SIGKILL);
        reaped(peerPid, std::chrono::seconds(5));
    }
}

}  // namespace
