/*
 * The main-thread side of the HTTP client. send gives each request an increasing id, keeps it
 * retained in the pending map, copies its fields into a job for the worker, and resumes the
 * scheduled dispatcher. On each call, dispatchResponses takes at most one result, matches it by
 * id, builds a response, calls the handler, and pauses itself once nothing is pending. After
 * getInstance, the scheduler's reference is the one that keeps the singleton alive.
 */
#include "engine/extensions/GEHttpClient.h"

#include <utility>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/GEHttpRequest.h"
#include "engine/extensions/GEHttpResponse.h"
#include "engine/extensions/HttpWorker.h"

namespace engine {
namespace extension {

namespace {

// The destructor clears this, so a later getInstance builds a new client.
GEHttpClient* s_pHttpClient = nullptr;

GEScheduler* scheduler() { return GEDirector::sharedDirector()->getScheduler(); }

// kHttpUnknown and any other value map to None.
HttpTransferMethod methodOf(const GEHttpRequest& request) {
    switch (request.getRequestType()) {
        case GEHttpRequest::kHttpGet:
            return HttpTransferMethod::Get;
        case GEHttpRequest::kHttpPost:
            return HttpTransferMethod::Post;
        default:
            return HttpTransferMethod::None;
    }
}

}  // namespace

GEHttpClient* GEHttpClient::getInstance() {
    if (s_pHttpClient == nullptr) {
        s_pHttpClient = new GEHttpClient();
        // The dispatcher is scheduled every frame and paused at once, so it does not run until
        // send resumes it.
        scheduler()->scheduleSelector(schedule_selector(&GEHttpClient::dispatchResponses), s_pHttpClient, 0.0f,
                                      false);
        scheduler()->pauseTarget(s_pHttpClient);
        // From here on the scheduler's reference is the only one.
        s_pHttpClient->release();
    }
    return s_pHttpClient;
}

GEHttpClient::GEHttpClient()
    : m_timeoutForConnect(kDefaultConnectTimeout), m_timeoutForRead(kDefaultReadTimeout), m_lastRequestId(0) {}

GEHttpClient::~GEHttpClient() {
    if (m_worker) {
        m_worker->stop();
    }
    // Nothing is left to dispatch them: the requests go without their handlers.
    std::map<std::uint64_t, GEHttpRequest*> pending;
    // Swapping into a local empties the member before any release runs.
    pending.swap(m_pendingRequests);
    for (auto& entry : pending) {
        entry.second->release();
    }
    if (s_pHttpClient == this) {
        s_pHttpClient = nullptr;
    }
}

void GEHttpClient::setConnectTimeout(int seconds) {
    m_timeoutForConnect = seconds;
    // The new value goes to a running worker. Before one exists, startWorker hands both values to
    // the new worker.
    if (m_worker) {
        m_worker->setTimeouts(m_timeoutForConnect, m_timeoutForRead);
    }
}

void GEHttpClient::setReadTimeout(int seconds) {
    m_timeoutForRead = seconds;
    if (m_worker) {
        m_worker->setTimeouts(m_timeoutForConnect, m_timeoutForRead);
    }
}

bool GEHttpClient::startWorker() {
    if (!m_worker) {
        m_worker = std::make_shared<HttpWorker>(m_timeoutForConnect, m_timeoutForRead);
    }
    return HttpWorker::launch(m_worker);
}

void GEHttpClient::send(GEHttpRequest* request) {
    // The worker is started before the null check, so even a null request starts it.
    const bool started = startWorker();
    if (request == nullptr) {
        return;
    }

    // Ids start at 1 and only grow, so a late result for a forgotten request can never match a
    // newer one.
    const std::uint64_t id = ++m_lastRequestId;
    request->retain();
    m_pendingRequests[id] = request;
    // The dispatcher polls while anything is pending; the worker never touches the scheduler.
    scheduler()->resumeTarget(this);

    // The request stays pending and its failure goes through the worker's result queue. The
    // handler therefore runs later from dispatchResponses, never inside send.
    if (!started) {
        HttpTransferResult failure;
        failure.id = id;
        failure.errorText = "Engine: the HTTP worker thread could not start; nothing was sent";
        m_worker->postResult(std::move(failure));
        return;
    }

    HttpTransferJob job;
    job.id = id;
    job.method = methodOf(*request);
    job.url = request->getUrl();
    // The body and the headers are copied, so the worker never reads the request itself.
    job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job.headers = request->getHeaders();
    m_worker->enqueue(std::move(job));
}

void GEHttpClient::clearQueues() {
    if (!m_worker) {
        return;
    }
    // Each id the worker drops is released here without a call to its handler.
    for (std::uint64_t id : m_worker->dropQueuedJobs()) {
        forgetRequest(id);
    }
    for (std::uint64_t id : m_worker->dropQueuedResults()) {
        forgetRequest(id);
    }
}

void GEHttpClient::forgetRequest(std::uint64_t id) {
    auto found = m_pendingRequests.find(id);
    if (found == m_pendingRequests.end()) {
        return;
    }
    GEHttpRequest* request = found->second;
    m_pendingRequests.erase(found);
    request->release();
}

bool GEHttpClient::hasFinishedTransfer() const {
    return m_worker && m_worker->hasResult();
}

void GEHttpClient::dispatchResponses(float) {
    // A handler may drop the scheduler's reference to this client.
    retain();
    // Only one result is taken per call.
    HttpTransferResult result;
    if (m_worker && m_worker->takeResult(result)) {
        auto found = m_pendingRequests.find(result.id);
        // A result whose id has already been forgotten is thrown away.
        if (found != m_pendingRequests.end()) {
            GEHttpRequest* request = found->second;
            m_pendingRequests.erase(found);
            // The response retains the request before the client releases its own reference, so
            // the request survives the handler call.
            auto* response = new GEHttpResponse(request);
            request->release();
            response->setResponseCode(result.responseCode);
            response->setSucceed(result.succeeded);
            response->setResponseData(std::move(result.body));
            response->setErrorBuffer(std::move(result.errorText));
            GEObject* target = request->getTarget();
            SEL_HttpResponse selector = request->getSelector();
            if (target != nullptr && selector != nullptr) {
                (target->*selector)(this, response);
            }
            response->release();
        }
    }
    // While any transfer is still pending, the dispatcher keeps polling every frame.
    if (m_pendingRequests.empty()) {
        scheduler()->pauseTarget(this);
    }
    release();
}

}  // namespace extension
}  // namespace engine
