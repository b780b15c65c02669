#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

pid_t startShell(const std::string& script) {
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0 ? child
                                                                                                          : -1;
}

// A child's end is handed on as it was; one that would never end is ended
// at the limit and reaped, and the wait says so instead of hanging.
TEST(WaitForChildTest, AChildThatEndsIsHandedOnAndOneThatNeverWouldIsEndedAtTheLimit) {
    const struct {
        const char* script;
        bool exits;
        int code;  // the exit status, or the signal that ended it
    } cases[] = {
        {"exit 3", true, 3},
        {"kill -TERM $$", false, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const pid_t child = startShell(c.script);
        ASSERT_GT(child, 0);
        const int status = testsupport::waitForChild(child, c.script);
        ASSERT_GE(status, 0);
        if (c.exits) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.code) << status;
        }
    }

    const pid_t forever = startShell("exec sleep 600");
    ASSERT_GT(forever, 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(testsupport::waitForChild(forever, "a sleep", std::chrono::seconds(1)), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
    EXPECT_EQ(kill(forever, 0), -1) << "ended and reaped";
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
