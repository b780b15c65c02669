#pragma once

#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "game/net/FakeServerRecord.h"
#include "game/net/VRKHttpRequest.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace engine::extension {
class GEHttpClient;
class GEHttpResponse;
}  // namespace engine::extension

namespace VRKLibrary {

// Sends requests under random decimal keys and tells their listeners when
// the answers are back: through the engine's HTTP client, through the offline
// fake server while it runs (what that does not serve then goes to the HTTP
// client under the same key), or on a later frame for requests that already
// carry their result. It never retries; a request
// whose answer never comes stays pending until it is cancelled (the HTTP
// client's time-outs end every transfer). Main thread only.
class VRKHttpRequestManager : public engine::GEObject {
public:
    // Runs after the clock and the action manager (INT_MIN) and before
    // everything of priority 0 and above.
    static constexpr int kUpdatePriority = INT_MIN + 1;
    static constexpr int kMaxKey = 0x7FFFFFFF;
    // Seconds between two polls of the fake server's finished records.
    static constexpr float kFakeServerPollInterval = 0.01f;
    // The response code of a request whose fake-server record was dropped
    // unanswered: a failed transfer, like the HTTP client's.
    static constexpr int kTransferFailedCode = -1;

    // Schedules its per-frame update with the director's scheduler.
    VRKHttpRequestManager();
    // Requests still pending go without telling anyone.
    ~VRKHttpRequestManager() override;

    // Takes ownership of the request and the list (which may be null) and
    // sends the request; returns its key. The sender must not touch the
    // request afterwards except through its listeners' callback.
    std::string send(std::unique_ptr<VRKHttpRequest> request, std::unique_ptr<VRKHttpListenerList> listeners = nullptr);
    std::string sendWithListener(std::unique_ptr<VRKHttpRequest> request, VRKHttpResponseInterface* listener);
    // Adds the listener to the pending request of the name whose listeners
    // are not yet being told, so that one transfer serves everyone who wants
    // its answer; the request's key, or empty when there is none.
    std::string addListenerToRequestNamed(const std::string& requestName, VRKHttpResponseInterface* listener);
    // Takes the listener off a pending request without cancelling it: the
    // request goes on for its other listeners, or for none. Nothing for an
    // unknown key.
    void removeListener(const std::string& key, VRKHttpResponseInterface* listener);
    // Withdraws a pending request without telling its listeners. Nothing for
    // an unknown key or a request whose listeners are being told.
    void cancel(const std::string& key);
    // Cancels every pending request (except one being told), forgets the
    // locally resolved ones and drops what the HTTP client still holds.
    void cancelAll();

    // Completes at most one locally resolved request per frame.
    void update(float dt) override;

    bool isPending(const std::string& key) const { return m_pendingRequests.count(key) != 0; }
    // A request of the name is sent and its listeners not yet told.
    bool isAwaitingAnswerNamed(const std::string& requestName) const;
    std::size_t getPendingCount() const { return m_pendingRequests.size(); }

    // One finished record of the fake server (FakeServer::pollDone); scheduled
    // every 0.01 s while the fake server runs.
    void pollFakeServer(float dt);

protected:
    std::string makeRequestKey() const;
    void sendToHttpClient(VRKHttpRequest* request, const std::string& key);
    // Queues the request with the fake server: a game-server request by its
    // path and parameters' JSON, any other by its URL and body.
    void sendToFakeServer(VRKHttpRequest* request, const std::string& key);
    // Copies into a record being queued with the fake server what its answer
    // will read of the game's state; nothing here.
    virtual void takeFakeServerSnapshot(FakeServerRecord* record);
    void onHttpClientResponse(engine::extension::GEHttpClient* client, engine::extension::GEHttpResponse* response);
    // An answer is read and its listeners told (whatever the reading gave,
    // and without a failure hook); an empty answer sends the request to the
    // HTTP client under the same key.
    void onFakeServerResponse(engine::GEObject* sender, FakeServerRecord* record);
    // The fake server stopped before answering these: each request still
    // pending fails like a failed transfer, so its listeners and its failure
    // hook hear of it.
    void failUnansweredRecords(const std::vector<std::unique_ptr<FakeServerRecord>>& records);
    void completeResolvedRequest(const std::string& key);
    void notifyAndReleaseListeners(VRKHttpRequest* request, const std::string& key);
    void notifyListeners(VRKHttpRequest* request, VRKHttpListenerList* list, const std::string& key);

private:
    // After a failure: the listeners when the request asks for them, then the
    // request's hook, then the disposal the hook left to the manager.
    void handleFailure(VRKHttpRequest* request, const std::string& key);
    void eraseRequest(const std::string& key);
    void releaseListenerList(const std::string& key);
    VRKHttpRequest* findRequest(const std::string& key) const;
    // The key of a pending request of the name whose listeners are not being told, or null.
    const std::string* findKeyAwaitingAnswerNamed(const std::string& requestName) const;

    std::map<std::string, std::unique_ptr<VRKHttpRequest>> m_pendingRequests;
    // Held by pointer: listeners keep the addresses of the lists they stand in.
    std::map<std::string, std::unique_ptr<VRKHttpListenerList>> m_listenerLists;
    std::deque<std::string> m_resolvedKeys;
};

}  // namespace VRKLibrary
