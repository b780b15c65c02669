#pragma once

namespace VRKLibrary {

// A screen that starts an ask, invite or send-life flow of the app-request
// manager and wants to hear when its dialog closed.
class TWLFacebookAppRequestDelegate {
public:
    virtual void onAppRequestFinished(bool completed) = 0;
    // Leaves the manager's delegate slot when it still names this object.
    virtual ~TWLFacebookAppRequestDelegate();
};

}  // namespace VRKLibrary
