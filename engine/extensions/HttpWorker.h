#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/HttpTransferData.h"

namespace engine {
namespace extension {

// The HTTP client's one worker thread and the two queues it shares with the
// main thread. Only plain data passes through here. The thread keeps the
// worker alive, so the client may let go of it while a transfer still runs.
class HttpWorker {
public:
    HttpWorker(int connectTimeoutSeconds, int readTimeoutSeconds);

    // Starts the thread once; false (with a logged error) when it cannot start.
    static bool launch(const std::shared_ptr<HttpWorker>& worker);

    // Read by the thread at the start of every transfer.
    void setTimeouts(int connectTimeoutSeconds, int readTimeoutSeconds);

    void enqueue(HttpTransferJob job);
    // A result made without the thread (it could not start) joins the others in order.
    void postResult(HttpTransferResult result);
    // The oldest finished transfer; false when none is waiting.
    bool takeResult(HttpTransferResult& result);
    // Whether a finished transfer waits to be taken.
    bool hasResult() const;

    // Jobs not yet taken by the thread and results not yet taken by the
    // main thread are dropped; their ids are returned. A running transfer goes on.
    std::vector<std::uint64_t> dropQueuedJobs();
    std::vector<std::uint64_t> dropQueuedResults();

    // The thread ends after its current transfer; queued jobs are never run.
    void stop();

    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

private:
    static void run(std::shared_ptr<HttpWorker> self);
    bool waitForJob(HttpTransferJob& job);

    std::mutex m_requestMutex;
    std::condition_variable m_wake;
    std::deque<HttpTransferJob> m_requests;
    bool m_quit = false;

    mutable std::mutex m_responseMutex;
    std::deque<HttpTransferResult> m_responses;

    std::atomic<int> m_connectTimeout;
    std::atomic<int> m_readTimeout;
    // Main thread only.
    bool m_running = false;
};

}  // namespace extension
}  // namespace engine
