/*
 * One detached thread performs the HTTP client's jobs: the main thread enqueues them, the thread
 * wakes on a condition variable, performs each one and posts a result for takeResult to poll.
 * Requests and results sit behind separate mutexes, so posting a result never waits on enqueuing.
 * Jobs only run after launch.
 */
#include "engine/extensions/HttpWorker.h"

#include <system_error>
#include <thread>
#include <utility>

#include "engine/platform/GELog.h"
#include "engine/platform/HttpTransfer.h"

namespace engine {
namespace extension {

HttpWorker::HttpWorker(int connectTimeoutSeconds, int readTimeoutSeconds)
    : m_connectTimeout(connectTimeoutSeconds), m_readTimeout(readTimeoutSeconds) {}

bool HttpWorker::launch(const std::shared_ptr<HttpWorker>& worker) {
    if (worker->m_running) {
        return true;
    }
    HttpTransfer::prepareLibrary();
    try {
        // The thread holds its own copy of the shared pointer, so the worker outlives the
        // client's; std::thread throws system_error when no thread can start.
        std::thread(&HttpWorker::run, worker).detach();
    } catch (const std::system_error& error) {
        GELog("the HTTP worker thread could not start: %s", error.what());
        return false;
    }
    // Set only after the thread has started, so a failed launch can be tried again.
    worker->m_running = true;
    return true;
}

void HttpWorker::setTimeouts(int connectTimeoutSeconds, int readTimeoutSeconds) {
    m_connectTimeout.store(connectTimeoutSeconds);
    m_readTimeout.store(readTimeoutSeconds);
}

void HttpWorker::enqueue(HttpTransferJob job) {
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requests.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken thread need not block on the mutex at
    // once.
    m_wake.notify_one();
}

void HttpWorker::postResult(HttpTransferResult result) {
    std::lock_guard<std::mutex> lock(m_responseMutex);
    m_responses.push_back(std::move(result));
}

bool HttpWorker::takeResult(HttpTransferResult& result) {
    std::lock_guard<std::mutex> lock(m_responseMutex);
    if (m_responses.empty()) {
        return false;
    }
    result = std::move(m_responses.front());
    m_responses.pop_front();
    return true;
}

bool HttpWorker::hasResult() const {
    std::lock_guard<std::mutex> lock(m_responseMutex);
    return !m_responses.empty();
}

std::vector<std::uint64_t> HttpWorker::dropQueuedJobs() {
    std::deque<HttpTransferJob> dropped;
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        // Swapped under the lock and read outside it, which keeps the lock short; an empty queue
        // gives an empty list.
        dropped.swap(m_requests);
    }
    std::vector<std::uint64_t> ids;
    for (const HttpTransferJob& job : dropped) {
        ids.push_back(job.id);
    }
    return ids;
}

std::vector<std::uint64_t> HttpWorker::dropQueuedResults() {
    std::deque<HttpTransferResult> dropped;
    {
        std::lock_guard<std::mutex> lock(m_responseMutex);
        dropped.swap(m_responses);
    }
    std::vector<std::uint64_t> ids;
    for (const HttpTransferResult& result : dropped) {
        ids.push_back(result.id);
    }
    return ids;
}

void HttpWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        // Set under the wait's mutex, so the thread cannot check the predicate, miss this change
        // and then sleep forever.
        m_quit = true;
    }
    m_wake.notify_one();
}

bool HttpWorker::waitForJob(HttpTransferJob& job) {
    std::unique_lock<std::mutex> lock(m_requestMutex);
    // The predicate covers spurious wake-ups; quit is tested first, so jobs still queued are left
    // unrun.
    m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
    if (m_quit) {
        return false;
    }
    job = std::move(m_requests.front());
    m_requests.pop_front();
    return true;
}

void HttpWorker::run(std::shared_ptr<HttpWorker> self) {
    // One transfer for every GET and POST, for as long as the thread lives:
    // they share its connections.
    const std::unique_ptr<HttpTransfer> transfer = HttpTransfer::create();
    HttpTransferJob job;
    while (self->waitForJob(job)) {
        HttpTransferResult result;
        result.id = job.id;
        if (job.method == HttpTransferMethod::None) {
            // Nothing was sent, so nothing may look as if it had been.
            GELog("HTTP request has no type (GET or POST); nothing was sent");
            result.errorText = "Engine: HTTP request has no type (GET or POST); nothing was sent";
        } else {
            // The timeouts are read for each job, so setTimeouts takes effect from the next
            // transfer on.
            transfer->perform(job, self->m_connectTimeout.load(), self->m_readTimeout.load(), result);
        }
        self->postResult(std::move(result));
    }
}

}  // namespace extension
}  // namespace engine
