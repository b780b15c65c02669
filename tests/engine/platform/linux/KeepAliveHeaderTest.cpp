/*
 * Runs KeepAliveHeader::timeoutSeconds over a table of raw header lines and checks the seconds
 * each one yields, with -1 meaning no usable timeout. The table covers case, spacing, parameter
 * order, quoting, trailing text, lookalike names and values past the cap.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/linux/KeepAliveHeader.h"

using engine::KeepAliveHeader;

namespace {

// What a server says of its idle connections, well formed or hostile: only a
// Keep-Alive header's own timeout parameter counts.
TEST(KeepAliveHeaderTest, OnlyTheTimeoutParameterOfAKeepAliveHeaderCounts) {
    // A timeout found only inside another parameter's quoted value, or behind a longer parameter
    // name such as "notimeout", does not count. The last case is 31 bytes long, so the NUL and the
    // second timeout are part of the input, and the result is 3. Values past the cap, even ones
    // too long for a long, come back as kMaxSeconds.
    const struct {
        std::string line;
        long seconds;
    } cases[] = {
        {"Keep-Alive: timeout=5\r\n", 5},
        {"keep-alive:timeout=5", 5},
        {"KEEP-ALIVE: TIMEOUT=7, MAX=100\r\n", 7},
        {"Keep-Alive: max=100, timeout=9\r\n", 9},
        {"Keep-Alive: timeout = 4 ,max=1", 4},
        {"Keep-Alive: timeout=\"6\"", 6},
        {"Keep-Alive: timeout=0", 0},
        {"Keep-Alive: timeout=12s", 12},
        {"Keep-Alive: notimeout=5\r\n", -1},
        {"Keep-Alive: notimeout=1, timeout=30\r\n", 30},
        {"Keep-Alive: timeouts=5", -1},
        {"Keep-Alive: x-timeout=1,timeout=8", 8},
        {"Keep-Alive: max=\"a,timeout=1\", timeout=9", 9},
        {"Keep-Alive: timeout=", -1},
        {"Keep-Alive: timeout=-5", -1},
        {"Keep-Alive: timeout=x5", -1},
        {"Keep-Alive: timeout", -1},
        {"Keep-Alive: max=5", -1},
        {"Keep-Alive:", -1},
        {"Keep-Alive: timeout=99999999999999999999999999", KeepAliveHeader::kMaxSeconds},
        {"Keep-Alive: timeout=1000001", KeepAliveHeader::kMaxSeconds},
        {"Keep-Alive: timeout=999999", 999999},
        {"X-Keep-Alive: timeout=5", -1},
        {"Keep-Alive-Extra: timeout=5", -1},
        {"Connection: keep-alive, timeout=5", -1},
        {"Keep-Alive timeout=5", -1},
        {"HTTP/1.1 200 OK\r\n", -1},
        {"", -1},
        {std::string("Keep-Alive: timeout=3\0timeout=4", 31), 3},
    };
    for (const auto& c : cases) {
        // Tags any failure with the header line being checked.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(KeepAliveHeader::timeoutSeconds(c.line), c.seconds);
    }
}

}  // namespace
