#pragma once

#include <cstddef>
#include <string>

namespace engine {
class GEObject;
}

namespace VRKLibrary {

// Base of every network request of the game: it knows its URL, method and
// body and reads its own answer. Requests are handed to a
// VRKHttpRequestManager, which owns them from then on and destroys them once
// their listeners were told, after their failure hook, or on cancel.
// Main thread only.
class VRKHttpRequest {
public:
    // The engine HTTP client's numbering.
    static constexpr int kRequestTypeGet = 0;
    static constexpr int kRequestTypePost = 1;

    VRKHttpRequest() = default;
    // Releases the attached object.
    virtual ~VRKHttpRequest();

    virtual int getRequestType() const { return kRequestTypePost; }
    // The full URL; the text stays valid while the request lives.
    virtual const std::string& getUrl() = 0;
    // The body and, through `length`, how many bytes to send. `length` may be
    // one more than the text's size: the text's terminating NUL is then sent
    // as the last byte.
    virtual std::string getPostData(std::size_t& length) = 0;
    // Reads the answer's body; true when it is a success.
    virtual bool onReceiveData(const std::string& data) = 0;
    // What listeners tell answers apart by (the path of a game-server request).
    virtual std::string getRequestName() const = 0;
    virtual int getResponseCode() const = 0;
    virtual void setResponseCode(int code) = 0;
    // The answer as read (a GEDictionary for server answers); null before one.
    virtual engine::GEObject* getResponseData() const { return nullptr; }
    // Called by the manager after a failure. True: the hook has disposed of
    // the request itself, and the manager must not touch it again.
    virtual bool onRequestFailed() { return false; }

    // The listeners are told also when the request failed.
    virtual bool isNotifyOnFailure() const { return m_notifyOnFailure; }
    virtual void setNotifyOnFailure(bool notify) { m_notifyOnFailure = notify; }
    // The sender has stored the result (response code and data) itself: the
    // manager completes the request on a later frame without any transfer.
    virtual bool isResolvedLocally() const { return m_resolvedLocally; }
    virtual void setResolvedLocally(bool resolved) { m_resolvedLocally = resolved; }
    // Any object the sender keeps with the request; retained.
    virtual engine::GEObject* getAttachedObject() const { return m_pAttachedObject; }
    virtual void setAttachedObject(engine::GEObject* object);

    // Set by the manager while the listeners are told; such a request cannot
    // be cancelled.
    bool isNotifying() const { return m_notifying; }
    void setNotifying(bool notifying) { m_notifying = notifying; }

    VRKHttpRequest(const VRKHttpRequest&) = delete;
    VRKHttpRequest& operator=(const VRKHttpRequest&) = delete;

private:
    bool m_notifyOnFailure = false;
    bool m_resolvedLocally = false;
    bool m_notifying = false;
    engine::GEObject* m_pAttachedObject = nullptr;
};

}  // namespace VRKLibrary
