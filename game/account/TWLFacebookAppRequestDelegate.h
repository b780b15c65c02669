#pragma once

// Hears how an app-request dialog that the app-request manager opened for it
// ended: 1 sent, 0 not completed.
class TWLFacebookAppRequestDelegate {
public:
    virtual void onAppRequestFinished(int result) = 0;
    // Leaves the manager's delegate slot when it still holds this object.
    virtual ~TWLFacebookAppRequestDelegate();
};
