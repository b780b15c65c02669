#pragma once

#include <vector>

namespace VRKLibrary {

class VRKHttpRequest;
class VRKHttpRequestManager;
class VRKHttpResponseInterface;

// The listeners of one request, told from the last to the first. A listener
// may stand in it more than once and is then told once per occurrence.
using VRKHttpListenerList = std::vector<VRKHttpResponseInterface*>;

// The mix-in of every object that listens for answers. A listener may be
// destroyed while requests that name it are pending: it withdraws itself
// from their lists, and they complete without it. Main thread only.
class VRKHttpResponseInterface {
public:
    VRKHttpResponseInterface() = default;
    // A copy listens to nothing yet.
    VRKHttpResponseInterface(const VRKHttpResponseInterface&) {}
    VRKHttpResponseInterface& operator=(const VRKHttpResponseInterface&) { return *this; }
    virtual ~VRKHttpResponseInterface();

    // The answer of a request this listener was named for; read what is
    // needed from the request. False stops the telling of the listeners
    // that come after this one.
    virtual bool onHttpResponse(VRKHttpRequest* request) = 0;

    // A pending request names this listener: until its telling begins, or
    // until it is cancelled.
    bool isAwaitingAnswer() const { return !m_registrations.empty(); }

private:
    friend class VRKHttpRequestManager;

    void addRegistration(VRKHttpListenerList* list) { m_registrations.push_back(list); }
    // One occurrence, the one a single list element stands for.
    void removeRegistration(const VRKHttpListenerList* list);
    // Every occurrence in the list becomes null, so the list's request goes on without this listener.
    void leave(VRKHttpListenerList* list);

    // The listener lists of pending requests this listener stands in, once
    // per occurrence.
    std::vector<VRKHttpListenerList*> m_registrations;
};

// Appends a listener to a list the caller made; nothing for a null list or listener.
inline void responseListenerListPushBack(VRKHttpListenerList* list, VRKHttpResponseInterface* listener) {
    if (list != nullptr && listener != nullptr) {
        list->push_back(listener);
    }
}

}  // namespace VRKLibrary
