#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/platform/HttpTransfer.h"

namespace engine {

// The transfer on Linux: a libcurl easy handle for GETs and one for POSTs,
// each made on its first transfer and kept, sharing one pool of connections,
// so a POST goes out on the connection a GET left open and the reverse. A
// kept connection is reused while it has been idle for at most N less
// kIdleMarginSeconds whole seconds, N being what its server's last answer
// said ("Keep-Alive: timeout=N") or kUnannouncedIdleSeconds when it said
// nothing; where N is less than the margin, every request takes a new
// connection. A server that shows it does not keep its connections gets new
// ones for kNewConnectionsAfterAClose. Used by one thread at a time.
class CurlTransfer : public HttpTransfer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    CurlTransfer();
    // The clock times how long a server's requests take new connections.
    explicit CurlTransfer(Clock clock);
    ~CurlTransfer() override;

    // libcurl's process-wide set-up; call on the main thread before any worker runs.
    static void prepareLibrary();

    void perform(const HttpTransferJob& job, int connectTimeoutSeconds, int readTimeoutSeconds,
                 HttpTransferResult& result) override;

    // What a failed transfer says when its connection closed before any answer,
    // or before the head of its answer ended.
    static constexpr const char* kClosedBeforeAnswer = "the connection closed before the answer";
    // What it says when its connection was reset before the whole answer came.
    static constexpr const char* kResetBeforeAnswer = "the connection was reset before the whole answer came";
    // What it says when its connection closed after a part of the answer.
    static constexpr const char* kClosedBeforeWholeAnswer = "the connection closed before the whole answer came";
    // How long a server keeps an idle connection when its answer does not say.
    static constexpr long kUnannouncedIdleSeconds = 30;
    // libcurl counts idleness in whole seconds, and a server that closes as a
    // request goes out fails that request: a connection is given up this much
    // before its server would close it.
    static constexpr long kIdleMarginSeconds = 2;
    // A server shows that it does not keep its connections when a request
    // fails because its kept connection closed before the answer, or when
    // the connection its last answer left open is found closed (or closes
    // under a GET, which libcurl sends again on a new one) well before the
    // idle limit. Its requests then take new connections for this long, each
    // closed after its answer: such a server mostly closes after every
    // answer, and each close met costs a POST, and with it the game's online
    // state, where a new connection costs a round trip. Half an hour covers a
    // start, a log-in and many runs, and a server mended meanwhile gets kept
    // connections again.
    static constexpr std::chrono::seconds kNewConnectionsAfterAClose{30 * 60};

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

private:
    struct Handle;
    struct ConnectionPool;

    Clock m_clock;
    // Destroyed after the handles that share it.
    std::unique_ptr<ConnectionPool> m_pool;
    std::unique_ptr<Handle> m_getHandle;
    std::unique_ptr<Handle> m_postHandle;
};

}  // namespace engine
