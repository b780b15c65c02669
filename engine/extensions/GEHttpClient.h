#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/GEObject.h"

namespace engine {
namespace extension {

class GEHttpRequest;
class HttpWorker;

// The engine's asynchronous HTTP client. Requests sent on the main thread are
// transferred one at a time, in order, by a worker thread; a dispatcher
// scheduled on the main thread hands at most one response per frame to the
// handler named in its request.
class GEHttpClient : public GEObject {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;

    // The single client, made on first use; the director's scheduler keeps it.
    static GEHttpClient* getInstance();

    // Seconds; a change applies from the next transfer that starts.
    void setConnectTimeout(int seconds);
    int getConnectTimeout() const { return m_timeoutForConnect; }
    // libcurl's limit for the whole transfer, in seconds.
    void setReadTimeout(int seconds);
    int getReadTimeout() const { return m_timeoutForRead; }

    // Queues the request for the worker. Every request sent reaches its
    // handler, as a failure when it could not be transferred, unless the
    // queues are cleared or the client ends first.
    void send(GEHttpRequest* request);
    // Drops every request not yet taken by the worker and every response not
    // yet handed on, without calling their handlers. A transfer already
    // running still reaches its handler.
    void clearQueues();

    // The scheduled dispatcher: one finished transfer per call.
    void dispatchResponses(float dt);
    // Requests sent whose handlers have not been called yet.
    std::size_t pendingCount() const { return m_pendingRequests.size(); }
    // Whether a finished transfer waits for the dispatcher.
    bool hasFinishedTransfer() const;

    GEHttpClient(const GEHttpClient&) = delete;
    GEHttpClient& operator=(const GEHttpClient&) = delete;

private:
    GEHttpClient();
    ~GEHttpClient() override;

    bool startWorker();
    void forgetRequest(std::uint64_t id);

    int m_timeoutForConnect;
    int m_timeoutForRead;
    std::shared_ptr<HttpWorker> m_worker;
    // Requests sent and not yet dispatched, retained, by the id their job carries.
    std::map<std::uint64_t, GEHttpRequest*> m_pendingRequests;
    std::uint64_t m_lastRequestId;
};

}  // namespace extension
}  // namespace engine
