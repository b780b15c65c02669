#pragma once

namespace VRKLibrary {

class TWLLoadingDataConnectDelegate;

// Stands in for the login and loading flow until it is built: it logs in
// nobody and reports the failure result (6) to its delegate at once, as the
// flow does when it cannot log in, so its callers go on as after a failed
// login. The creator deletes it.
class TWLLoadingDataConnect {
public:
    TWLLoadingDataConnect() = default;
    virtual ~TWLLoadingDataConnect() = default;

    // fromTitle: started by the start-up loading screen (true) or from the lobby.
    virtual void start(TWLLoadingDataConnectDelegate* delegate, bool fromTitle);

    TWLLoadingDataConnect(const TWLLoadingDataConnect&) = delete;
    TWLLoadingDataConnect& operator=(const TWLLoadingDataConnect&) = delete;
};

}  // namespace VRKLibrary
