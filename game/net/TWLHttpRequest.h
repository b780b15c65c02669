#pragma once

#include "game/net/VRKHttpGameServerRequest.h"

namespace VRKLibrary {

// The game's server request: the common parameters every request carries and
// the game's failure policy. It belongs to TWLHttpRequestManager, whose
// pending requests its failure policy cancels.
class TWLHttpRequest : public VRKHttpGameServerRequest {
public:
    static constexpr double kGameVersion = 1.32;
    static constexpr char kSendLifePath[] = "game/sendLife.vq";
    // The store answer that means the purchase is over at the store.
    static constexpr int kPurchaseFinishedCode = 312;

    TWLHttpRequest() = default;
    ~TWLHttpRequest() override = default;

    // Manual handling: no popup and no cancelling, the listeners (told also
    // on failure) handle it. Otherwise a failure cancels every pending
    // request and shows the connection-fail popup; a failing
    // "game/sendLife.vq" passes silently, and a failing purchase answered
    // with 312 first finishes the pending store purchase.
    bool onRequestFailed() override;
    // "memberSeq" (unless the caller set one), "currentLv", the game version
    // under "gameVer" ("ver" in the other edition) and "cc".
    void addCommonParams() override;

    // True also turns on notify-on-failure; false leaves it as it is.
    virtual void setManualFailureHandling(bool manual);
    virtual bool isManualFailureHandling() const { return m_manualFailureHandling; }

private:
    bool m_manualFailureHandling = false;
};

}  // namespace VRKLibrary
