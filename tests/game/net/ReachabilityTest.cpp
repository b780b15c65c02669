#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/support/GameState.h"
#include "engine/core/GEDirector.h"
#include "engine/core/GEPoolManager.h"
#include "engine/core/GEScheduler.h"
#include "engine/platform/PlatformDirectories.h"
#include "game/foundation/GameSettings.h"
#include "game/net/NetworkReachability.h"
#include "game/net/ReachabilityManager.h"
#include "game/net/VRKNetworkReachabilityDelegate.h"

namespace {

// A listening TCP port on 127.0.0.1 that can be closed and opened again.
class LoopbackPort {
public:
    // Port 0 lets the system pick any free port; SetUp fails the test if nothing was bound,
    // because port() then stays 0.
    LoopbackPort() { open(0); }
    ~LoopbackPort() { close(); }

    // Passing the number that port() returned earlier reopens the same port after close().
    // SO_REUSEADDR lets that bind succeed while earlier connections to the port may still be in
    // TIME_WAIT. If bind or listen fails, the socket is closed and m_port keeps its previous
    // value.
    bool open(int port) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 16) != 0) {
            close();
            return false;
        }
        // Reads back the port the system chose, so port() gives the real number even when 0 was
        // asked for.
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        return true;
    }
    void close() {
        if (m_socket >= 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Keeps every value it is told, in order, so a test can check both what arrived and that nothing
// extra did.
class RecordingPanel : public engine::VRKNetworkReachabilityDelegate {
public:
    void onReachabilityChanged(bool reachable) override { heard.push_back(reachable); }
    std::vector<bool> heard;
};

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(data.valid());
        ASSERT_GT(port.port(), 0);
        engine::PlatformDirectories::setDataHome(data.path());
        // Pointing the reachability host at this fixture's port means closing and reopening the
        // port changes what the watcher sees.
        data.write(GameSettings::kFileName, "reachability_host = 127.0.0.1:" + std::to_string(port.port()) + "\n");
        GameSettings::getInstance()->reload();
        auto* fresh = new engine::GEScheduler();
        // The scheduler is still used after release, so it stays alive only through the director's
        // hold.
        engine::GEDirector::sharedDirector()->setScheduler(fresh);
        fresh->release();
        scheduler = fresh;
    }
    void TearDown() override {
        // Stopping first leaves no watcher behind for the next test; unscheduleAll then drops
        // anything still scheduled on this scheduler.
        stopReachability();
        scheduler->unscheduleAll();
        testsupport::forgetGameFilesAndStores();
    }

    // Quick polls, so that a change is seen within a few frames.
    void pollQuickly() {
        // This needs a watcher to exist, so it must come after requestReachability.
        ASSERT_NE(ReachabilityManager::sharedManager()->getWatcher(), nullptr);
        ReachabilityManager::sharedManager()->getWatcher()->setPollInterval(0.05f);
    }
    // Each pass advances the scheduler by 0.1 s of game time, which is more than the 0.05 s poll
    // interval, then sleeps 5 ms of real time. It returns false after 60 real seconds, so an
    // ASSERT fails instead of the test hanging.
    bool runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            scheduler->update(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Keeps frames running for the whole span so a test can check that nothing more arrives.
    void runFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        runUntil([end] { return std::chrono::steady_clock::now() > end; });
    }

    testsupport::TemporaryFolder data;
    LoopbackPort port;
    engine::GEScheduler* scheduler = nullptr;
};

TEST_F(ReachabilityTest, ThePanelHearsThePortCloseAndOpen) {
    RecordingPanel panel;
    // The test expects true while the host's state is not yet known.
    EXPECT_TRUE(requestReachability(&panel));
    pollQuickly();
    ASSERT_TRUE(runUntil([&] { return panel.heard.size() == 1; }));
    EXPECT_TRUE(panel.heard.back());

    // Once nothing listens, the next poll cannot connect, and the panel should hear false.
    port.close();
    ASSERT_TRUE(runUntil([&] { return panel.heard.size() == 2; }));
    EXPECT_FALSE(panel.heard.back());
    // A panel that opens now is told at once.
    RecordingPanel other;
    // The state is known by now, so the return value already reports the closed port.
    EXPECT_FALSE(requestReachability(&other));

    ASSERT_TRUE(port.open(port.port()));
    ASSERT_TRUE(runUntil([&] { return other.heard.size() == 1; }));
    EXPECT_TRUE(other.heard.back());
    // Only changes are told, and only to the delegate stored last.
    runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(other.heard, std::vector<bool>{true});
    // The first panel hears nothing of the reopen, because `other` was stored after it.
    EXPECT_EQ(panel.heard, (std::vector<bool>{true, false}));
}

TEST_F(ReachabilityTest, AfterStoppingNobodyIsTold) {
    RecordingPanel panel;
    requestReachability(&panel);
    pollQuickly();
    ASSERT_TRUE(runUntil([&] { return panel.heard.size() == 1; }));
    HostReachability* watcher = ReachabilityManager::sharedManager()->getWatcher();
    // Retaining keeps the watcher alive after stopReachability drops the manager's hold, so it can
    // still be queried and passed in below; the release further down balances this.
    watcher->retain();
    stopReachability();
    EXPECT_EQ(ReachabilityManager::sharedManager()->getWatcher(), nullptr);
    EXPECT_FALSE(watcher->isNotifierRunning());
    // A notification still on its way reaches no delegate.
    ReachabilityManager::sharedManager()->reachabilityChanged(watcher);
    watcher->release();
    // With no watcher polling, closing the port must not reach the panel.
    port.close();
    runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(panel.heard, std::vector<bool>{true});
}

TEST_F(ReachabilityTest, AnotherHostGetsAWatcherOfItsOwnAndTheOldOneStops) {
    RecordingPanel panel;
    requestReachability(&panel);
    pollQuickly();
    ASSERT_TRUE(runUntil([&] { return panel.heard.size() == 1; }));
    HostReachability* first = ReachabilityManager::sharedManager()->getWatcher();
    first->retain();

    // Binds and then closes a second listener to get a port number with nothing listening on it.
    LoopbackPort closed;
    const int unused = closed.port();
    closed.close();
    data.write(GameSettings::kFileName, "reachability_host = 127.0.0.1:" + std::to_string(unused) + "\n");
    GameSettings::getInstance()->reload();
    RecordingPanel second;
    EXPECT_TRUE(requestReachability(&second));  // not known yet
    pollQuickly();
    // Asking for a different host has already stopped the old watcher's notifier.
    EXPECT_FALSE(first->isNotifierRunning());
    first->release();
    ASSERT_TRUE(runUntil([&] { return second.heard.size() == 1; }));
    EXPECT_FALSE(second.heard.back());
    EXPECT_EQ(panel.heard, std::vector<bool>{true});
}

TEST(HostReachabilityTest, OnlyAnOpenPortIsReachable) {
    // A port that is not a number never connects; the real port connects only while its listener
    // is open.
    EXPECT_FALSE(HostReachability::canConnect("127.0.0.1", "not-a-port", 500));
    LoopbackPort port;
    const std::string number = std::to_string(port.port());
    EXPECT_TRUE(HostReachability::canConnect("127.0.0.1", number, 500));
    port.close();
    EXPECT_FALSE(HostReachability::canConnect("127.0.0.1", number, 500));
}

}  // namespace
