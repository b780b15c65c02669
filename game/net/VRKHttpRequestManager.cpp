/*
 * Holds every pending request under a random decimal key and routes it one of three ways. Requests
 * that already carry their result are queued and completed by update. Others go to the offline
 * fake server while it runs, and the rest go to the engine HTTP client with the key as tag. Every
 * answer path finds the request again by its key. Listener lists sit beside the requests under the
 * same key, and each listener's registrations are kept in step whenever a list is told, released
 * or dropped. Success ends in notifyAndReleaseListeners and then eraseRequest; failures go through
 * handleFailure.
 */
#include "game/net/VRKHttpRequestManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/GEHttpClient.h"
#include "engine/extensions/GEHttpRequest.h"
#include "engine/extensions/GEHttpResponse.h"
#include "engine/platform/GELog.h"
#include "game/net/FakeServer.h"
#include "game/net/VRKHttpGameServerRequest.h"

using engine::extension::GEHttpClient;
using engine::extension::GEHttpRequest;
using engine::extension::GEHttpResponse;

namespace VRKLibrary {

namespace {

// Only this code, with a transfer that succeeded, counts as an answer; every other code is a
// failure.
constexpr int kHttpOk = 200;

// 0 maps to GET, 1 to POST, and any other number to kHttpUnknown.
GEHttpRequest::HttpRequestType engineRequestType(int type) {
    switch (type) {
        case VRKHttpRequest::kRequestTypeGet:
            return GEHttpRequest::kHttpGet;
        case VRKHttpRequest::kRequestTypePost:
            return GEHttpRequest::kHttpPost;
        default:
            return GEHttpRequest::kHttpUnknown;
    }
}

}  // namespace

VRKHttpRequestManager::VRKHttpRequestManager() {
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority, false);
}

VRKHttpRequestManager::~VRKHttpRequestManager() {
    // Listeners outlive this manager: none may keep a list that goes now.
    for (const auto& entry : m_listenerLists) {
        VRKHttpListenerList* list = entry.second.get();
        // One deregistration per occurrence, so a listener destroyed later touches no freed list.
        for (VRKHttpResponseInterface* listener : *list) {
            if (listener != nullptr) {
                listener->removeRegistration(list);
            }
        }
    }
    // Moved into locals so both maps are already empty while the requests, then the lists, are
    // destroyed at the closing brace.
    auto lists = std::move(m_listenerLists);
    auto requests = std::move(m_pendingRequests);
}

std::string VRKHttpRequestManager::send(std::unique_ptr<VRKHttpRequest> request,
                                        std::unique_ptr<VRKHttpListenerList> listeners) {
    // The caller gets an empty key, and the listener list is dropped without registering anyone.
    if (!request) {
        engine::GELog("a null request was not sent");
        return std::string();
    }
    const std::string key = makeRequestKey();
    VRKHttpRequest* pending = request.get();
    m_pendingRequests[key] = std::move(request);
    if (listeners) {
        VRKHttpListenerList* list = listeners.get();
        m_listenerLists[key] = std::move(listeners);
        // Null entries are skipped; a listener named twice is registered twice and told twice.
        for (VRKHttpResponseInterface* listener : *list) {
            if (listener != nullptr) {
                listener->addRegistration(list);
            }
        }
    }
    // A local result wins over the fake server, which wins over the HTTP client.
    if (pending->isResolvedLocally()) {
        m_resolvedKeys.push_back(key);
    } else if (FakeServer::isRunning()) {
        sendToFakeServer(pending, key);
    } else {
        sendToHttpClient(pending, key);
    }
    return key;
}

std::string VRKHttpRequestManager::sendWithListener(std::unique_ptr<VRKHttpRequest> request,
                                                    VRKHttpResponseInterface* listener) {
    auto list = std::make_unique<VRKHttpListenerList>();
    list->push_back(listener);
    return send(std::move(request), std::move(list));
}

std::string VRKHttpRequestManager::addListenerToRequestNamed(const std::string& requestName,
                                                             VRKHttpResponseInterface* listener) {
    // Takes the first match in key order, which is string order ("12" comes before "9"); a request
    // already telling its listeners never matches.
    const std::string* key = findKeyAwaitingAnswerNamed(requestName);
    if (key == nullptr || listener == nullptr) {
        return std::string();
    }
    // A request sent without listeners has no list yet: operator[] leaves a null one, which is
    // created here.
    std::unique_ptr<VRKHttpListenerList>& list = m_listenerLists[*key];
    if (!list) {
        list = std::make_unique<VRKHttpListenerList>();
    }
    list->push_back(listener);
    listener->addRegistration(list.get());
    return *key;
}

void VRKHttpRequestManager::removeListener(const std::string& key, VRKHttpResponseInterface* listener) {
    const auto found = m_listenerLists.find(key);
    if (found != m_listenerLists.end() && listener != nullptr) {
        listener->leave(found->second.get());
    }
}

void VRKHttpRequestManager::cancel(const std::string& key) {
    VRKHttpRequest* request = findRequest(key);
    // A request being told is left alone, since notifyListeners is still walking its list.
    if (request == nullptr || request->isNotifying()) {
        return;
    }
    // Only the bookkeeping goes: a transfer already handed to the HTTP client or the fake server
    // is not stopped here.
    eraseRequest(key);
}

void VRKHttpRequestManager::cancelAll() {
    // Copied first because cancel erases from the map being walked.
    std::vector<std::string> keys;
    keys.reserve(m_pendingRequests.size());
    for (const auto& entry : m_pendingRequests) {
        keys.push_back(entry.first);
    }
    for (const std::string& key : keys) {
        cancel(key);
    }
    m_resolvedKeys.clear();
    GEHttpClient::getInstance()->clearQueues();
}

void VRKHttpRequestManager::update(float) {
    if (m_resolvedKeys.empty()) {
        return;
    }
    const std::string key = m_resolvedKeys.front();
    m_resolvedKeys.pop_front();
    completeResolvedRequest(key);
}

std::string VRKHttpRequestManager::makeRequestKey() const {
    std::string key;
    do {
        // Redrawn while the key is pending, so no two pending requests share one; e.g. rand()
        // giving 1234567 yields "1234567".
        key = std::to_string(std::rand() % kMaxKey);
    } while (isPending(key));
    return key;
}

void VRKHttpRequestManager::sendToHttpClient(VRKHttpRequest* request, const std::string& key) {
    auto* engineRequest = new GEHttpRequest();
    engineRequest->setRequestType(engineRequestType(request->getRequestType()));
    engineRequest->setUrl(request->getUrl().c_str());
    engineRequest->setResponseCallback(
        this, engine::extension::httpresponse_selector(&VRKHttpRequestManager::onHttpClientResponse));
    std::size_t length = 0;
    const std::string body = request->getPostData(length);
    // An empty body sends nothing, whatever length says; e.g. body "a=1" with length 10 is cut to
    // 4 bytes, the text and its NUL.
    if (!body.empty()) {
        // At most the text and its terminating NUL.
        length = std::min(length, body.size() + 1);
        engineRequest->setRequestData(body.c_str(), static_cast<unsigned int>(length));
    }
    engineRequest->setTag(key.c_str());
    GEHttpClient::getInstance()->send(engineRequest);
    // Gives up the reference taken by new once the client has the request.
    engineRequest->release();
}

void VRKHttpRequestManager::sendToFakeServer(VRKHttpRequest* request, const std::string& key) {
    std::string path;
    std::string parameters;
    if (auto* gameRequest = dynamic_cast<VRKHttpGameServerRequest*>(request)) {
        path = gameRequest->getRequestName();
        parameters = gameRequest->getParamsJson();
    } else {
        path = request->getUrl();
        // The length is not used: the fake server gets the text as it is.
        std::size_t length = 0;
        parameters = request->getPostData(length);
    }
    auto record = std::make_unique<FakeServerRecord>();
    record->path = path;
    record->parameters = parameters;
    record->key = key;
    // Taken before queuing, so the record reflects the game's state at send time.
    takeFakeServerSnapshot(record.get());
    FakeServer::setCompletionCallback(this, fakeserver_selector(&VRKHttpRequestManager::onFakeServerResponse));
    FakeServer::enqueue(std::move(record));
}

void VRKHttpRequestManager::takeFakeServerSnapshot(FakeServerRecord*) {}

void VRKHttpRequestManager::pollFakeServer(float) {
    FakeServer::pollDone();
}

void VRKHttpRequestManager::onFakeServerResponse(engine::GEObject*, FakeServerRecord* record) {
    if (record == nullptr) {
        return;
    }
    VRKHttpRequest* request = findRequest(record->key);
    if (request == nullptr) {
        return;  // cancelled meanwhile
    }
    if (record->answer.empty()) {
        // Same key and listeners, so the HTTP answer completes it like any other.
        sendToHttpClient(request, record->key);
        return;
    }
    request->onReceiveData(record->answer);
    notifyAndReleaseListeners(request, record->key);
    // The list is already released; this destroys the request.
    eraseRequest(record->key);
}

void VRKHttpRequestManager::failUnansweredRecords(const std::vector<std::unique_ptr<FakeServerRecord>>& records) {
    for (const auto& record : records) {
        // A failure hook may have cancelled the rest meanwhile.
        VRKHttpRequest* request = findRequest(record->key);
        // A request being told is skipped rather than failed under its own listeners.
        if (request == nullptr || request->isNotifying()) {
            continue;
        }
        engine::GELog("request %s failed: the offline server stopped before answering it",
                      request->getRequestName().c_str());
        // The same code the HTTP client path gives a transfer that broke off.
        request->setResponseCode(kTransferFailedCode);
        handleFailure(request, record->key);
    }
}

void VRKHttpRequestManager::onHttpClientResponse(GEHttpClient*, GEHttpResponse* response) {
    if (response == nullptr || response->getHttpRequest() == nullptr) {
        return;
    }
    const std::string key = response->getHttpRequest()->getTag();
    VRKHttpRequest* request = findRequest(key);
    if (request == nullptr) {
        return;  // cancelled meanwhile
    }
    const int code = response->getResponseCode();
    // A 200 whose transfer failed is no answer: its body came in part, or not
    // at all, and the transfer says why.
    const bool brokenOff = code == kHttpOk && !response->isSucceed();
    // onReceiveData decides whether the body counts. When it returns false, control falls through
    // to handleFailure with whatever response code the request holds, because this path sets none.
    if (code == kHttpOk && response->isSucceed()) {
        const std::vector<char>* body = response->getResponseData();
        if (request->onReceiveData(std::string(body->begin(), body->end()))) {
            notifyAndReleaseListeners(request, key);
            eraseRequest(key);
            return;
        }
    } else {
        // e.g. code 0 logs no connection, a 200 with a failed transfer logs an incomplete answer,
        // and 404 logs the status; the separator appears only when the error text is non-empty.
        if (code <= 0 || brokenOff) {
            engine::GELog("request %s failed: %s%s%s", request->getRequestName().c_str(),
                          brokenOff ? "its answer did not come whole" : "no connection to the server",
                          response->getErrorBuffer()[0] != '\0' ? ": " : "", response->getErrorBuffer());
        } else {
            engine::GELog("request %s failed: the server answered with HTTP status %d%s%s",
                          request->getRequestName().c_str(), code, response->getErrorBuffer()[0] != '\0' ? ", " : "",
                          response->getErrorBuffer());
        }
        // Nobody may take the 200 of a lost answer for a success.
        request->setResponseCode(brokenOff ? kTransferFailedCode : code);
    }
    handleFailure(request, key);
}

void VRKHttpRequestManager::completeResolvedRequest(const std::string& key) {
    VRKHttpRequest* request = findRequest(key);
    if (request == nullptr) {
        return;
    }
    // The sender stored the code itself; anything but 200 goes down the failure path.
    if (request->getResponseCode() == kHttpOk) {
        notifyAndReleaseListeners(request, key);
        eraseRequest(key);
        return;
    }
    handleFailure(request, key);
}

void VRKHttpRequestManager::handleFailure(VRKHttpRequest* request, const std::string& key) {
    // Listeners hear before the hook runs; when they are not to be told, their list stays until
    // eraseRequest drops it without telling them.
    if (request->isNotifyOnFailure()) {
        notifyAndReleaseListeners(request, key);
    }
    if (request->onRequestFailed()) {
        return;  // the hook has disposed of it
    }
    eraseRequest(key);
}

bool VRKHttpRequestManager::isAwaitingAnswerNamed(const std::string& requestName) const {
    return findKeyAwaitingAnswerNamed(requestName) != nullptr;
}

const std::string* VRKHttpRequestManager::findKeyAwaitingAnswerNamed(const std::string& requestName) const {
    // The returned pointer addresses the map's own key and stays valid until that entry is erased.
    for (const auto& [key, request] : m_pendingRequests) {
        if (request != nullptr && !request->isNotifying() && request->getRequestName() == requestName) {
            return &key;
        }
    }
    return nullptr;
}

void VRKHttpRequestManager::notifyAndReleaseListeners(VRKHttpRequest* request, const std::string& key) {
    const auto found = m_listenerLists.find(key);
    if (found != m_listenerLists.end()) {
        notifyListeners(request, found->second.get(), key);
    }
    releaseListenerList(key);
}

void VRKHttpRequestManager::notifyListeners(VRKHttpRequest* request, VRKHttpListenerList* list,
                                            const std::string& key) {
    // Set for the whole walk so that cancel, cancelAll, failUnansweredRecords and
    // addListenerToRequestNamed keep off this request while callbacks run.
    request->setNotifying(true);
    bool telling = true;
    // By index: a listener destroyed meanwhile leaves a null in its place.
    for (std::size_t i = list->size(); i-- > 0;) {
        VRKHttpResponseInterface* listener = (*list)[i];
        if (listener == nullptr) {
            continue;
        }
        listener->removeRegistration(list);
        // Told (or passed over): a listener that ends itself in its call leaves no stale place behind.
        (*list)[i] = nullptr;
        // After a listener returns false, the rest are still deregistered and nulled but not
        // called; e.g. with [A, B, C], C is told first, and if C returns false neither B nor A
        // hears.
        if (telling) {
            telling = listener->onHttpResponse(request);
        }
        // A callback may have released or replaced this key's list; the walk stops instead of
        // touching a list that may be freed.
        const auto found = m_listenerLists.find(key);
        if (found == m_listenerLists.end() || found->second.get() != list) {
            break;
        }
    }
    request->setNotifying(false);
}

void VRKHttpRequestManager::releaseListenerList(const std::string& key) {
    const auto found = m_listenerLists.find(key);
    if (found == m_listenerLists.end()) {
        return;
    }
    // Taken out of the map before deregistering, then destroyed when this function returns.
    std::unique_ptr<VRKHttpListenerList> list = std::move(found->second);
    m_listenerLists.erase(found);
    // Entries nulled by telling or by leave are skipped; each other entry drops one registration.
    for (VRKHttpResponseInterface* listener : *list) {
        if (listener != nullptr) {
            listener->removeRegistration(list.get());
        }
    }
}

void VRKHttpRequestManager::eraseRequest(const std::string& key) {
    // The list goes first, and its listeners are deregistered without being told.
    releaseListenerList(key);
    const auto found = m_pendingRequests.find(key);
    if (found == m_pendingRequests.end()) {
        return;
    }
    // Out of the map before it goes: its destructor may release objects that
    // come back to this manager.
    std::unique_ptr<VRKHttpRequest> request = std::move(found->second);
    m_pendingRequests.erase(found);
}

VRKHttpRequest* VRKHttpRequestManager::findRequest(const std::string& key) const {
    const auto found = m_pendingRequests.find(key);
    return found != m_pendingRequests.end() ? found->second.get() : nullptr;
}

}  // namespace VRKLibrary
